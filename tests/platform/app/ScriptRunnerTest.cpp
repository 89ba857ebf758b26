#include <gtest/gtest.h>

#include "platform/app/CommandLine.h"
#include "platform/app/ScriptRunner.h"

using namespace kh;

namespace {

// Records what the runner asked for; `failOn` makes one command fail.
struct FakeHost : ScriptHost {
    std::vector<std::string> calls;
    std::string failOn;
    bool Note(std::string c, std::string& error) {
        bool fail = !failOn.empty() && c.rfind(failOn, 0) == 0;
        calls.push_back(std::move(c));
        if (fail) error = "asked to fail";
        return !fail;
    }
    bool RunFrames(int n, std::string& e) override { return Note("frames " + std::to_string(n), e); }
    bool RunSeconds(float s, std::string& e) override { return Note("seconds " + std::to_string(int(s * 10)), e); }
    bool Joystick(float x, float y, std::string& e) override {
        return Note("joystick " + std::to_string(int(x * 10)) + " " + std::to_string(int(y * 10)), e);
    }
    bool Touch(const std::string& p, int id, float x, float y, std::string& e) override {
        return Note("touch " + p + " " + std::to_string(id) + " " + std::to_string(int(x)) + " " + std::to_string(int(y)), e);
    }
    bool Key(const std::string& p, const std::string& n, std::string& e) override { return Note("key " + p + " " + n, e); }
    bool Click(const std::string& n, std::string& e) override { return Note("click " + n, e); }
    bool Press(const std::string& n, bool d, std::string& e) override { return Note((d ? "press " : "release ") + n, e); }
    bool LookAt(const std::string& n, std::string& e) override { return Note("lookat " + n, e); }
    bool ExpectText(const std::string& t, bool p, std::string& e) override { return Note((p ? "text " : "notext ") + t, e); }
    bool ExpectPref(const std::string& k, const std::string& v, std::string& e) override { return Note("epref " + k + "=" + v, e); }
    bool ExpectNear(const std::string& n, float, float, float, float, std::string& e) override { return Note("near " + n, e); }
    bool ExpectFile(const std::string& n, const std::string& t, std::string& e) override { return Note("file " + n + "=" + t, e); }
    bool Pref(const std::string& k, const std::string& t, const std::string& v, std::string& e) override {
        return Note("pref " + k + ":" + t + "=" + v, e);
    }
    bool Dump(const std::string& f, std::string& e) override { return Note("dump " + f, e); }
    bool Screenshot(const std::string& f, std::string& e) override { return Note("shot " + f, e); }
    bool Restart(int next, std::string& e) override { return Note("restart " + std::to_string(next), e); }
};

TEST(ScriptRunner, ParsesAndRunsEveryCommandInOrder) {
    const char* script =
        "# walk and look\n"
        "pref Note string два слова\n"
        "pref Paint int 5\n"
        "frames 3\n"
        "  joystick 0 1\n"
        "seconds 2\n"
        "touch down 1 1500 500\n"
        "click World/Plot/Gate\n"
        "expect-text 5000 ₽\n"
        "expect-pref Balance 5000\n"
        "expect-file DataInventory.json {\"items\":[]}\n"
        "restart\n"
        "dump out.json\n";
    std::vector<ScriptLine> lines;
    std::string error;
    ASSERT_TRUE(ScriptRunner::Parse(script, lines, error)) << error;
    FakeHost host;
    EXPECT_EQ(ScriptRunner::Run(lines, host), 0);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"pref Note:string=два слова", "pref Paint:int=5", "frames 3",
                                                    "joystick 0 10", "seconds 20", "touch down 1 1500 500",
                                                    "click World/Plot/Gate", "text 5000 ₽", "epref Balance=5000",
                                                    "file DataInventory.json={\"items\":[]}", "restart 13",
                                                    "dump out.json"}));
    // After a restart the runner goes on at the next line.
    FakeHost again;
    EXPECT_EQ(ScriptRunner::Run(lines, again, 13), 0);
    EXPECT_EQ(again.calls, (std::vector<std::string>{"dump out.json"}));
}

TEST(ScriptRunner, RejectsBadLinesAndLatePrefs) {
    struct Case {
        const char* script;
        bool parses;
        const char* message;
    };
    const Case cases[] = {
        {"jump 3\n", false, "line 1: unknown command 'jump'"},
        {"frames\n", false, "line 1: 'frames' takes 1 argument(s)"},
        {"\nexpect-text\n", false, "line 2: 'expect-text' needs a text"},
        {"frames 1\npref A int 1\n", true, nullptr},
        {"frames x\n", true, nullptr},
    };
    for (const Case& c : cases) {
        std::vector<ScriptLine> lines;
        std::string error;
        EXPECT_EQ(ScriptRunner::Parse(c.script, lines, error), c.parses) << c.script;
        if (c.message) {
            EXPECT_EQ(error, c.message);
        }
        if (c.parses) {
            FakeHost host;
            EXPECT_EQ(ScriptRunner::Run(lines, host), 1) << c.script;
        }
    }
}

TEST(ScriptRunner, StopsAtTheFirstFailingCommand) {
    std::vector<ScriptLine> lines;
    std::string error;
    ASSERT_TRUE(ScriptRunner::Parse("frames 1\nclick Missing\nframes 2\n", lines, error));
    FakeHost host;
    host.failOn = "click";
    EXPECT_EQ(ScriptRunner::Run(lines, host), 1);
    EXPECT_EQ(host.calls.size(), 2u);
}

TEST(CommandLine, ParsesFlagsAndRejectsBadOnes) {
    CommandLine cl;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse({"--headless", "--frames", "10", "--window", "800x600", "--data-dir", "/tmp/x",
                                    "--ads-fill", "no"},
                                   cl, error));
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.frames, 10);
    EXPECT_EQ(cl.windowWidth, 800);
    EXPECT_EQ(cl.dataDir, "/tmp/x");
    EXPECT_EQ(cl.adsFill, false);
    for (std::vector<std::string> bad : {std::vector<std::string>{"--frames"}, {"--frames", "-1"}, {"--window", "big"},
                                         {"--bogus"}, {"--ads-fail", "maybe"}}) {
        CommandLine c;
        EXPECT_FALSE(CommandLine::Parse(bad, c, error)) << bad[0];
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
