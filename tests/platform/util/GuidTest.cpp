/*
 * Checks the layout and uniqueness of a thousand generated identifiers, and that seeding the
 * game's random numbers does not repeat them.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/util/Guid.h"
#include "platform/util/Random.h"

namespace kh {
namespace {

TEST(GuidTest, TextIsLowerCaseVersionFourAndUnique) {
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        std::string g = Guid::NewGuidText();
        ASSERT_EQ(g.size(), 36u);
        for (size_t k = 0; k < g.size(); ++k) {
            // Groups of 8, 4, 4, 4 and 12 digits: the second hyphen is at 8 + 1 + 4 = 13.
            bool hyphen = k == 8 || k == 13 || k == 18 || k == 23;
            ASSERT_TRUE(hyphen ? g[k] == '-'
                               : std::string_view("0123456789abcdef").find(g[k]) != std::string::npos)
                << g;
        }
        EXPECT_EQ(g[14], '4') << g;
        // The variant's top two bits are 10, which leaves 8, 9, a or b.
        EXPECT_NE(std::string_view("89ab").find(g[19]), std::string::npos) << g;
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 1000u);

    // Replaying the game's random sequence must not replay identities.
    Random::Seed(1);
    std::string a = Guid::NewGuidText();
    Random::Seed(1);
    EXPECT_NE(Guid::NewGuidText(), a);
}

}  // namespace
}  // namespace kh
