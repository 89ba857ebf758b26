/*
 * Runs the analytics log through start, event reporting and start failures against a temporary
 * data folder, then checks the build's ids. Initialize opens the session and writes its first
 * event, ReportEvent appends, and the tests read the file back as one JSON object per line. The
 * analytics state is shared by the process, so the fixture resets it before and after each of its
 * tests.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/BuildSettings.h"
#include "platform/storage/Files.h"
#include "platform/storage/TempDir.h"

using namespace kh;

namespace {

struct AnalyticsTest : ::testing::Test {
    test::TempDir dir;
    void SetUp() override {
        Files::SetDataDirectory(dir.Path());
        Analytics::Reset();
    }
    void TearDown() override {
        Analytics::Reset();
        Files::SetDataDirectory("");
    }
    // A line that fails to parse is reported but still kept, so the indexes match the file's
    // lines.
    std::vector<Json> Lines() {
        std::string text;
        Files::ReadAllText(dir.Path(Analytics::kFileName), text);
        std::vector<Json> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            Json j;
            EXPECT_TRUE(TryParseJson(line, j)) << line;
            out.push_back(j);
        }
        return out;
    }
};

TEST_F(AnalyticsTest, EventsGoToTheLogFileAfterStartAndTheKeyNeverDoes) {
    LogCapture log;
    Analytics::ReportEvent("too_early");
    EXPECT_FALSE(Analytics::IsInitialized());

    const std::string key = "secret-key-1234";
    std::string error;
    ASSERT_TRUE(Analytics::Initialize(key, error)) << error;
    // The repeat must not write a second session_start: only that and the reward are expected, two
    // lines.
    EXPECT_TRUE(Analytics::Initialize(key, error));  // once is enough; a repeat changes nothing
    Analytics::ReportEvent("advert_reward", {{"button", 2}});

    std::vector<Json> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "session_start");
    EXPECT_EQ(lines[1]["event"], "advert_reward");
    EXPECT_EQ(lines[1]["params"]["button"], 2);
    EXPECT_TRUE(lines[1]["time"].is_string());

    std::string file;
    Files::ReadAllText(dir.Path(Analytics::kFileName), file);
    EXPECT_EQ(file.find(key), std::string::npos);
    for (const LogEntry& e : log.Entries()) EXPECT_EQ(e.message.find(key), std::string::npos);
    EXPECT_EQ(log.Entries().size(), 1u);  // the early event
}

TEST_F(AnalyticsTest, StartFailuresComeBackAsErrors) {
    std::string error;
    EXPECT_FALSE(Analytics::Initialize("", error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Analytics::IsInitialized());

    ASSERT_TRUE(Analytics::Initialize("one", error));
    // Cleared so that the message checked next can come only from the second call. A different key
    // after a start is an error, unlike repeating the same one.
    error.clear();
    EXPECT_FALSE(Analytics::Initialize("two", error));
    EXPECT_FALSE(error.empty());

    Analytics::Reset();
    std::string path = dir.Path("blocker");
    Files::WriteAllTextAtomic(path, "x");
    Files::SetDataDirectory(path);  // a file where the folder should be
    EXPECT_FALSE(Analytics::Initialize("one", error));
}

TEST(BuildSettings, IdsComeFromTheBuildAndRedactToTheirTail) {
    EXPECT_FALSE(BuildSettings::InterstitialAdUnit().empty());
    EXPECT_FALSE(BuildSettings::RewardedAdUnit().empty());
    EXPECT_FALSE(BuildSettings::AnalyticsKey().empty());
    EXPECT_NE(BuildSettings::InterstitialAdUnit(), BuildSettings::RewardedAdUnit());
    // Just the last four characters survive. An id of four would be shown whole that way, so it
    // becomes stars alone.
    EXPECT_EQ(BuildSettings::Redacted("interstitial-placeholder"), "****lder");
    EXPECT_EQ(BuildSettings::Redacted("abcd"), "****");
    EXPECT_EQ(BuildSettings::Redacted(""), "****");
}

}  // namespace
