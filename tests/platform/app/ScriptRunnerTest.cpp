/*
 * Checks the script language in two stages: ScriptRunner::Parse turns text into a flat list of
 * steps or names the first bad line, and ScriptRunner::Run plays the steps against a ScriptHost. A
 * fake host stands in for the game and writes each request down as a short string, so a test
 * compares the list of strings with the one it expects. Step numbers, which restarts use, count
 * the parsed steps from 1 and differ from the line numbers used in error messages. The last test
 * covers the command line flags.
 */
#include <gtest/gtest.h>

#include "platform/app/CommandLine.h"
#include "platform/app/ScriptRunner.h"

using namespace kh;

namespace {

// Records what the runner asked for; `failOn` makes one command fail.
struct FakeHost : ScriptHost {
    std::vector<std::string> calls;
    // Compared with the start of the recorded string, so "click" also matches a "click-text"
    // request. While it is empty no call fails.
    std::string failOn;
    bool Note(std::string c, std::string& error) {
        // Decided before the string is moved into the list. A failing call is recorded too, so the
        // tests see the request that ended a run.
        bool fail = !failOn.empty() && c.rfind(failOn, 0) == 0;
        calls.push_back(std::move(c));
        if (fail) error = "asked to fail";
        return !fail;
    }
    bool RunFrames(int n, std::string& e) override { return Note("frames " + std::to_string(n), e); }
    // Kept in tenths to have a whole number in the string: "seconds 2" is recorded as "seconds
    // 20". The joystick axes are handled the same way, so a full push of 1 reads 10.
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
    bool LookAtPoint(float x, float y, float z, std::string& e) override {
        return Note("lookat " + Num(x) + " " + Num(y) + " " + Num(z), e);
    }
    bool ExpectPrefMatch(const std::string& k, const std::string& p, std::string& e) override {
        return Note("match " + k + "~" + p, e);
    }
    bool RememberPref(const std::string& k, const std::string& n, std::string& e) override {
        return Note("remember " + k + " as " + n, e);
    }
    bool ExpectText(const std::string& t, bool p, std::string& e) override { return Note((p ? "text " : "notext ") + t, e); }
    bool ExpectPref(const std::string& k, const std::string& v, std::string& e) override { return Note("epref " + k + "=" + v, e); }
    // The position and tolerance are left out of the record; only the name can be checked through
    // this fake.
    bool ExpectNear(const std::string& n, float, float, float, float, std::string& e) override { return Note("near " + n, e); }
    bool ExpectFile(const std::string& n, const std::string& t, std::string& e) override { return Note("file " + n + "=" + t, e); }
    bool Pref(const std::string& k, const std::string& t, const std::string& v, std::string& e) override {
        return Note("pref " + k + ":" + t + "=" + v, e);
    }
    bool Dump(const std::string& f, std::string& e) override { return Note("dump " + f, e); }
    bool Screenshot(const std::string& f, std::string& e) override { return Note("shot " + f, e); }
    bool ResetContext(std::string& e) override { return Note("context-reset", e); }
    // `next` is the number of the step at which the run goes on after the restart, the value a
    // later Run takes as its third argument.
    bool Restart(int next, std::string& e) override { return Note("restart " + std::to_string(next), e); }
    bool ClickText(const std::string& t, std::string& e) override { return Note("click-text " + t, e); }
    bool Slide(const std::string& n, float v, std::string& e) override { return Note("slide " + n + " " + Num(v), e); }
    bool Drag(const std::string& a, const std::string& b, std::string& e) override { return Note("drag " + a + " " + b, e); }
    bool TeleportToPlace(const std::string& p, std::string& e) override { return Note("teleport " + p, e); }
    bool TeleportTo(float x, float z, float yaw, bool keep, std::string& e) override {
        // With `keep` set the script gave no yaw, so the record leaves it out; this tells
        // "teleport 250 244" from the form with an angle.
        return Note("teleport " + Num(x) + " " + Num(z) + (keep ? "" : " " + Num(yaw)), e);
    }
    bool WalkTo(const std::string& p, float s, std::string& e) override { return Note("walkto " + p + " " + Num(s), e); }
    bool DriveTo(const std::string& p, float k, std::string& e) override { return Note("driveto " + p + " " + Num(k), e); }
    bool ExpectTextPrefix(const std::string& t, std::string& e) override { return Note("prefix " + t, e); }
    bool ExpectTextSuffix(const std::string& t, std::string& e) override { return Note("suffix " + t, e); }
    bool WaitText(const std::string& t, bool p, float s, std::string& e) override {
        return Note((p ? "wait " : "wait-no ") + t + " " + Num(s), e);
    }
    bool ExpectActive(const std::string& n, bool a, std::string& e) override { return Note("active " + n + (a ? " yes" : " no"), e); }
    bool ExpectMoving(const std::string& n, bool m, std::string& e) override { return Note("moving " + n + (m ? " yes" : " no"), e); }
    bool ExpectChildren(const std::string& n, int lo, int hi, std::string& e) override {
        return Note("children " + n + " " + std::to_string(lo) + " " + std::to_string(hi), e);
    }
    bool ExpectLight(const std::string& n, float i, float t, std::string& e) override {
        return Note("light " + n + " " + Num(i) + " " + Num(t), e);
    }
    bool ExpectPlaying(const std::string& n, const std::string& c, std::string& e) override { return Note("playing " + n + " " + c, e); }
    bool LogExpect(const std::string& t, std::string& e) override { return Note("log " + t, e); }
    bool File(const std::string& n, const std::string& t, std::string& e) override { return Note("write " + n + "=" + t, e); }
    bool Scene(const std::string& n, std::string& e) override { return Note("scene " + n, e); }
    bool Dev(std::string& e) override { return Note("dev", e); }
    bool Advert(const std::string& a, std::string& e) override { return Note("advert " + a, e); }
    bool MoveClock(double s, std::string& e) override { return Note("clock " + Num(float(s)), e); }
    bool LedgerDump(const std::string& f, std::string& e) override { return Note("ledger-dump " + f, e); }
    bool ExpectLedgerBalanced(std::string& e) override { return Note("balanced", e); }
    bool Monkey(float s, unsigned seed, std::string& e) override {
        return Note("monkey " + Num(s) + " " + std::to_string(seed), e);
    }
    std::string StateSummary() override { return "player at (1, 2, 3)\nvisible texts: none\n"; }
    static std::string Num(float v) {
        char b[32];
        // %g drops trailing zeros, so 250 is recorded as "250" and 0.05 as "0.05", the way the
        // scripts write them.
        std::snprintf(b, sizeof b, "%g", v);
        return b;
    }
};

// Parses and runs a script that is expected to succeed, on a fresh host, and returns what the host
// was asked. It uses EXPECT because gtest's ASSERT macros return without a value and cannot stand
// in a function that returns one.
std::vector<std::string> Play(const std::string& script, int firstLine = 1) {
    std::vector<ScriptLine> lines;
    std::string error;
    EXPECT_TRUE(ScriptRunner::Parse(script, lines, error)) << error;
    FakeHost host;
    EXPECT_EQ(ScriptRunner::Run(lines, host, firstLine), 0);
    return host.calls;
}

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
    // The fake restart returns like any other command, so this one call also plays the dump behind
    // it. The restart is step 11, as the comment line is not counted, and so it hands over 12.
    EXPECT_EQ(ScriptRunner::Run(lines, host), 0);
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{
                  "pref Note:string=два слова", "pref Paint:int=5", "frames 3", "joystick 0 10", "seconds 20",
                  "touch down 1 1500 500", "click World/Plot/Gate", "text 5000 ₽", "epref Balance=5000",
                  "file DataInventory.json={\"items\":[]}", "restart 12", "dump out.json"}));
    // After a restart the runner goes on at the next step (the comment line is no step).
    FakeHost again;
    // Step 12 is the last one, so the new host sees only the dump and none of the fixtures again.
    EXPECT_EQ(ScriptRunner::Run(lines, again, 12), 0);
    EXPECT_EQ(again.calls, (std::vector<std::string>{"dump out.json"}));
}

TEST(ScriptRunner, RejectsBadLinesAndLatePrefs) {
    struct Case {
        const char* script;
        bool parses;
        const char* message;
    };
    // A null message marks a script that parses and must then fail in Run: whether a pref comes
    // too late is found out only while playing. Blank lines count in the numbering, so the second
    // line is the one named for "\nexpect-text\n". In the last two cases the odd blank does split
    // the words, which leaves "pref" with a key and a type but no value.
    const Case cases[] = {
        {"jump 3\n", false, "line 1: unknown command 'jump'"},
        {"frames\n", false, "line 1: 'frames' needs more arguments"},
        {"\nexpect-text\n", false, "line 2: 'expect-text' needs a text"},
        {"frames 1\npref A int 1\n", true, nullptr},
        {"frames x\n", false, "line 1: 'frames' 'x' is not a whole number"},
        // The blanks a tab key, a form feed or a stray carriage return put in a line split
        // words like spaces and never leave a value out of reach.
        {"pref A\fstring\r\n", false, "line 1: 'pref' needs a text"},
        {"pref A\rint\r\n", false, "line 1: 'pref' needs a text"},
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
            // Run returns 1 when a step fails or is refused, and 0 when the script plays to its
            // end.
            EXPECT_EQ(ScriptRunner::Run(lines, host), 1) << c.script;
        }
    }
}

// One long script goes through the parser's finer rules for arguments, and a single comparison
// covers them all. Numbers lose a leading plus, as in "clock +30", and left-out values get a
// default: 10 for the waits, 120 for walkto and 30 for driveto.
TEST(ScriptRunner, ParsesTheJourneyCommands) {
    // C++ takes one level of backslashes away first, so "\\n" here reaches the parser as a
    // backslash and an n, which it turns into a line break, and "\\\\" ends as a single backslash.
    // An unquoted text runs to the end of the line, so the 3 after "Дом." belongs to the text and
    // the wait keeps its default. A quoted text may be followed by a time, as with 160. Blanks at
    // the ends of an unquoted text are dropped, as the prefix and suffix lines show.
    EXPECT_EQ(Play("pref\vA\vint\v1\n"
                   "dev\n"
                   "scene Village\n"
                   "file DataInventory.json {\"a\":\"x\\\\y\"}\\n\n"
                   "clock +30\n"
                   "clock -5.5\n"
                   "click-text ОСМОТРЕТЬ\n"
                   "wait-text Ваш участок.\\nДом. 3\n"
                   "wait-text \"23:00 Вс\" 160\n"
                   "wait-no-text \"a \\\"quoted\\\" word\"\n"
                   "expect-text-prefix Осталось \n"
                   "expect-text-suffix  Вт\n"
                   "teleport Market\n"
                   "teleport 250 244\n"
                   "teleport 250 244 -90\n"
                   "walkto Spawn\n"
                   "walkto Dump 300\n"
                   "driveto RaceT1\n"
                   "driveto RaceT2 40\n"
                   "expect-moving Pickup no\n"
                   "slide Volume 0.25\n"
                   "drag Slot0 HandArea\n"
                   "expect-active Pump_P1 no\n"
                   "expect-children Grid 0 3\n"
                   "expect-light PorchLight 1 0.05\n"
                   "expect-playing Ambience_Centre <none>\n"
                   "advert reward\n"
                   "log-expect Новый час!\n"
                   "lookat 311 1.45 188.3\n"
                   "remember-pref Furniture_Keys five\n"
                   "expect-pref-match Furniture_Keys (?!.*{=table})F.{3}\n"
                   "monkey 180 7\n"
                   "expect-ledger-balanced\n"
                   "ledger-dump ledger.json\n"),
              (std::vector<std::string>{"pref A:int=1", "dev", "scene Village", "write DataInventory.json={\"a\":\"x\\y\"}\n",
                                        "clock 30", "clock -5.5", "click-text ОСМОТРЕТЬ", "wait Ваш участок.\nДом. 3 10",
                                        "wait 23:00 Вс 160", "wait-no a \"quoted\" word 10", "prefix Осталось", "suffix Вт",
                                        "teleport Market", "teleport 250 244", "teleport 250 244 -90",
                                        "walkto Spawn 120", "walkto Dump 300", "driveto RaceT1 30",
                                        "driveto RaceT2 40", "moving Pickup no", "slide Volume 0.25", "drag Slot0 HandArea",
                                        "active Pump_P1 no", "children Grid 0 3", "light PorchLight 1 0.05",
                                        "playing Ambience_Centre <none>", "advert reward",
                                        "log Новый час!", "lookat 311 1.45 188.3",
                                        "remember Furniture_Keys as five",
                                        "match Furniture_Keys~(?!.*{=table})F.{3}", "monkey 180 7",
                                        "balanced", "ledger-dump ledger.json"}));
}

TEST(ScriptRunner, RejectsMalformedJourneyLinesNamingTheLine) {
    // Number checks refuse more than stray words: "1e999" is too large for a number, and "+nan"
    // does not pass as one. Ranges are checked at this stage as well, such as a minimum above the
    // maximum, a negative tolerance or a walking time of 0. The last script has a good first line
    // and shows that the message names the faulty one.
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"teleport 250\n", "line 1: 'teleport' needs X and Z, or a place"},
        {"teleport 250 north\n", "line 1: 'teleport' 'north' is not a number (teleport X Z [YAW])"},
        {"teleport 1 2 3 4\n", "line 1: 'teleport' has more arguments than it takes: '4'"},
        {"lookat 311 188\n", "line 1: 'lookat' needs X, Y and Z, or a name"},
        {"lookat 311 up 188\n", "line 1: 'lookat' 'up' is not a number (lookat X Y Z)"},
        {"walkto Spawn soon\n", "line 1: 'walkto' 'soon' is not a number"},
        {"walkto Spawn 0\n", "line 1: 'walkto' needs a time above zero"},
        {"driveto RaceT1 -20\n", "line 1: 'driveto' needs a speed above zero"},
        {"expect-moving Pickup fast\n", "line 1: 'expect-moving' 'fast' is not one of no yes"},
        {"wait-text \"open 5\n", "line 1: 'wait-text' a quoted text has no closing quote"},
        {"wait-text \"a\" 1e999\n", "line 1: 'wait-text' '1e999' is not a number"},
        {"clock +nan\n", "line 1: 'clock' '+nan' is not a number"},
        {"clock\n", "line 1: 'clock' needs more arguments"},
        {"advert later\n", "line 1: 'advert' 'later' is not one of close fail ready reward"},
        {"expect-active Gate maybe\n", "line 1: 'expect-active' 'maybe' is not one of no yes"},
        {"expect-children Grid 3 1\n", "line 1: 'expect-children' needs 0 <= MIN <= MAX"},
        {"expect-light Lamp 1 -1\n", "line 1: 'expect-light' needs a tolerance of zero or more"},
        {"dev now\n", "line 1: 'dev' has more arguments than it takes: 'now'"},
        {"monkey -1 7\n", "line 1: 'monkey' cannot run backwards"},
        {"monkey 60 seven\n", "line 1: 'monkey' 'seven' is not a whole number"},
        {"drag Slot0\n", "line 1: 'drag' needs more arguments"},
        {"frames 2\nfile\n", "line 2: 'file' needs more arguments"},
    };
    for (const auto& c : cases) {
        std::vector<ScriptLine> lines;
        std::string error;
        // The whole script is refused by Parse, so a mistake on the last line comes to light
        // before the first step is played.
        EXPECT_FALSE(ScriptRunner::Parse(c.script, lines, error)) << c.script;
        EXPECT_EQ(error, c.message);
    }
}

// Fixtures set up what a scene will find when it starts, so Run refuses them once a step has
// started it. Each of the four fixtures is tried after each of the four starters, a restart among
// them.
TEST(ScriptRunner, FixturesAfterTheSceneStartedFailBeforeWritingAnything) {
    for (const char* late : {"file a.json {}", "pref A int 1", "scene Menu", "dev"}) {
        for (const char* starter : {"frames 1", "click-text OK", "teleport 1 2", "restart"}) {
            // The clock step and the early pref are both accepted, which shows that moving the
            // clock does not count as starting the scene. They and the starter are the three calls
            // expected below; the fourth step is the one refused.
            std::string script = std::string("clock +5\npref Early int 1\n") + starter + "\n" + late + "\n";
            std::vector<ScriptLine> lines;
            std::string error;
            ASSERT_TRUE(ScriptRunner::Parse(script, lines, error)) << error;
            FakeHost host;
            EXPECT_EQ(ScriptRunner::Run(lines, host), 1) << script;
            ASSERT_EQ(host.calls.size(), 3u) << script;  // the late fixture never reached the host
        }
    }
    // Checks of stored values and the clock leave the scene unstarted.
    EXPECT_EQ(Play("expect-pref A <none>\nclock +1\nlog-expect x\nexpect-file f t\nfile f t\n").back(), "write f=t");
}

// Parse writes a repeated block out as copies, so the steps here are frames 1, then click A, click
// B, click B and restart as 2 to 5, the same four as 6 to 9, and click C as 10. The two restarts
// therefore hand over 6 and 10, and each number belongs to one pass alone.
TEST(ScriptRunner, RepeatPlaysItsBlockNTimesAndARestartGoesOnInTheSamePass) {
    const char* script =
        "frames 1\n"
        "repeat 2\n"
        "  click A\n"
        "  repeat 2\n"
        "    click B\n"
        "  end\n"
        "  restart\n"
        "end\n"
        "click C\n";
    std::vector<ScriptLine> lines;
    std::string error;
    ASSERT_TRUE(ScriptRunner::Parse(script, lines, error)) << error;
    FakeHost host;
    EXPECT_EQ(ScriptRunner::Run(lines, host), 0);
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"frames 1", "click A", "click B", "click B", "restart 6", "click A",
                                        "click B", "click B", "restart 10", "click C"}));
    // The second pass's restart goes on after it, not after the first pass's.
    FakeHost again;
    EXPECT_EQ(ScriptRunner::Run(lines, again, 10), 0);
    EXPECT_EQ(again.calls, (std::vector<std::string>{"click C"}));
    // A failure in a copy names the file's line and the innermost pass.
    ScriptLine second = lines[7];
    // Index 7 is step 8, the second click B of the second outer pass. Each copy keeps the number
    // of the line it was written on, here 5, so a message still points into the file.
    EXPECT_EQ(second.number, 5);
    EXPECT_EQ(ScriptRunner::FailureMessage(second, "no", ""), "script line 5, pass 2 (click B): no\n");
    // A fixture inside a block after the scene started is refused in its first pass too.
    std::vector<ScriptLine> fixture;
    ASSERT_TRUE(ScriptRunner::Parse("repeat 2\nframes 1\npref A int 1\nend\n", fixture, error)) << error;
    FakeHost late;
    EXPECT_EQ(ScriptRunner::Run(fixture, late), 1);
    // The refused pref stops the run in the first pass, so the frames of the second are not asked
    // for.
    EXPECT_EQ(late.calls, (std::vector<std::string>{"frames 1"}));
}

// The check is put to the host as an ordinary ExpectActive call, and a false answer skips the
// block instead of ending the run. It is asked again in each pass of the repeat, so the answer may
// change between passes.
TEST(ScriptRunner, IfActivePlaysItsBlockOnlyWhenTheCheckHolds) {
    // The fake host answers every check but the one named in failOn.
    const char* script =
        "repeat 2\n"
        "  if-active Marker_A yes\n"
        "    click A\n"
        "    if-active Marker_B no\n"
        "      click B\n"
        "    end\n"
        "  end\n"
        "  click C\n"
        "end\n";
    std::vector<ScriptLine> lines;
    std::string error;
    ASSERT_TRUE(ScriptRunner::Parse(script, lines, error)) << error;
    FakeHost host;
    EXPECT_EQ(ScriptRunner::Run(lines, host), 0);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"active Marker_A yes", "click A", "active Marker_B no",
                                                    "click B", "click C", "active Marker_A yes", "click A",
                                                    "active Marker_B no", "click B", "click C"}));
    // A skipped block takes the blocks inside it along: Marker_B is not even asked about, and the
    // run goes on at click C.
    FakeHost outerFails;
    outerFails.failOn = "active Marker_A";
    EXPECT_EQ(ScriptRunner::Run(lines, outerFails), 0);
    EXPECT_EQ(outerFails.calls,
              (std::vector<std::string>{"active Marker_A yes", "click C", "active Marker_A yes", "click C"}));
    // When only the inner check fails, click A has been played already and just click B is left
    // out.
    FakeHost innerFails;
    innerFails.failOn = "active Marker_B";
    // The result is still 0, whereas a failing step outside such a check ends the run with 1.
    EXPECT_EQ(ScriptRunner::Run(lines, innerFails), 0);
    EXPECT_EQ(innerFails.calls,
              (std::vector<std::string>{"active Marker_A yes", "click A", "active Marker_B no", "click C",
                                        "active Marker_A yes", "click A", "active Marker_B no", "click C"}));
}

TEST(ScriptRunner, RejectsBadBlocks) {
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"repeat 2\nframes 1\n", "line 1: 'repeat' has no 'end'"},
        {"frames 1\nend\n", "line 2: 'end' has no 'repeat' or 'if-active'"},
        {"repeat 2\nif-active Gate yes\nend\n", "line 1: 'repeat' has no 'end'"},
        {"if-active Gate yes\nrepeat 2\nend\n", "line 1: 'if-active' has no 'end'"},
        {"if-active Gate maybe\nend\n", "line 1: 'if-active' 'maybe' is not one of no yes"},
        {"repeat 0\nend\n", "line 1: 'repeat' needs a count of one or more"},
        {"repeat\nend\n", "line 1: 'repeat' needs more arguments"},
        {"repeat two\nend\n", "line 1: 'repeat' 'two' is not a whole number"},
        {"end 2\n", "line 1: 'end' has more arguments than it takes: '2'"},
        {"repeat 1000\nrepeat 1000\nframes 1\nend\nend\n",
         "line 1: 'repeat' makes the script longer than 100000 steps"},
    };
    for (const auto& c : cases) {
        std::vector<ScriptLine> lines;
        std::string error;
        EXPECT_FALSE(ScriptRunner::Parse(c.script, lines, error)) << c.script;
        EXPECT_EQ(error, c.message);
    }
}

// The message is put together from the line number, the command with its arguments, the text in
// quotes and the reason. Each line of the state follows on its own, indented by two spaces; with
// an empty state, as in the repeat test, only the first line remains.
TEST(ScriptRunner, AFailureNamesTheLineTheCommandTheReasonAndTheState) {
    ScriptLine line;
    line.number = 7;
    line.command = "wait-text";
    line.args = {"5"};
    line.text = "Готово";
    EXPECT_EQ(ScriptRunner::FailureMessage(line, "no visible label showed it", "player at (1, 2, 3)\nvisible texts: none\n"),
              "script line 7 (wait-text 5 \"Готово\"): no visible label showed it\n"
              "  player at (1, 2, 3)\n"
              "  visible texts: none\n");
}

TEST(ScriptRunner, StopsAtTheFirstFailingCommand) {
    std::vector<ScriptLine> lines;
    std::string error;
    ASSERT_TRUE(ScriptRunner::Parse("frames 1\nclick Missing\nframes 2\n", lines, error));
    FakeHost host;
    host.failOn = "click";
    EXPECT_EQ(ScriptRunner::Run(lines, host), 1);
    // The failing click is recorded and the frames after it are not, which gives two calls.
    EXPECT_EQ(host.calls.size(), 2u);
}

// One good command line has its values read back, then several bad ones must each be refused with
// a message.
TEST(CommandLine, ParsesFlagsAndRejectsBadOnes) {
    CommandLine cl;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse({"--headless", "--frames", "10", "--window", "800x600", "--data-dir", "/tmp/x",
                                    "--ads-fill", "no", "--dev", "--clock-offset", "20.5"},
                                   cl, error));
    EXPECT_TRUE(cl.dev);
    EXPECT_EQ(cl.clockOffset, 20.5);
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.frames, 10);
    EXPECT_EQ(cl.windowWidth, 800);
    EXPECT_EQ(cl.dataDir, "/tmp/x");
    EXPECT_EQ(cl.adsFill, false);
    // The first list is spelled out as a vector because the element type is taken from it; bare
    // inner braces give the compiler nothing to deduce from. The lists cover a missing value,
    // values of the wrong form, an unknown flag, and clock offsets that are negative or not
    // finite.
    for (std::vector<std::string> bad : {std::vector<std::string>{"--frames"}, {"--frames", "-1"}, {"--window", "big"},
                                         {"--bogus"}, {"--ads-fail", "maybe"},
                                         {"--clock-offset", "-1"}, {"--clock-offset", "inf"}}) {
        // A fresh object for each list keeps values set by an earlier attempt out of the next.
        CommandLine c;
        EXPECT_FALSE(CommandLine::Parse(bad, c, error)) << bad[0];
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
