/*
 * Checks which addresses the browser call accepts, using an opener that records each address
 * instead of launching anything. OpenUrl applies the check, hands an accepted address to the
 * opener, and logs a warning for a refused one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/services/Browser.h"

using namespace kh;

namespace {

struct BrowserTest : ::testing::Test {
    std::vector<std::string> opened;
    void SetUp() override {
        Browser::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // The opener captures the fixture, so it is removed before the fixture is destroyed.
    void TearDown() override { Browser::SetOpener(nullptr); }
};

TEST_F(BrowserTest, OnlyAbsoluteWebAddressesAreOpened) {
    struct Case {
        const char* url;
        bool opens;
    };
    // Accepted addresses have http or https in either letter case, two slashes and a host. A user
    // part with nothing after the @ is no host, and a space or line break refuses the address,
    // even at its ends.
    const Case cases[] = {
        {"https://example.org", true},
        {"http://example.org/page?q=1#top", true},
        {"HTTPS://Example.org/", true},
        {"https://example.org:8443/x", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"JavaScript://example.org/%0Aalert(1)", false},
        {"/relative/page", false},
        {"example.org", false},
        {"www.example.org/page", false},
        {"", false},
        {"https://", false},
        {"https:///path", false},
        {"https://user@", false},
        {"https:example.org", false},
        {"ftp://example.org", false},
        {"mailto:someone@example.org", false},
        {" https://example.org", false},
        {"https://exa mple.org", false},
        {"https://example.org\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        opened.clear();
        LogCapture log;
        EXPECT_EQ(Browser::OpenUrl(c.url), c.opens);
        EXPECT_EQ(Browser::IsOpenable(c.url), c.opens);
        if (c.opens) {
            EXPECT_EQ(opened, std::vector<std::string>{c.url});
            EXPECT_TRUE(log.Entries().empty());
        } else {
            EXPECT_TRUE(opened.empty());
            // One entry after two calls shows that OpenUrl warns and IsOpenable stays quiet.
            ASSERT_EQ(log.Entries().size(), 1u);
            EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
            EXPECT_TRUE(log.ContainsSubstring("was not opened"));
        }
    }
}

TEST_F(BrowserTest, AFailingOpenerIsReported) {
    Browser::SetOpener([](const std::string&) { return false; });
    EXPECT_FALSE(Browser::OpenUrl("https://example.org"));
}

}  // namespace
