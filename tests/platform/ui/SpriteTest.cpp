/*
 * Checks sprites made in code by reading back single pixels, for a text mask, two shapes and raw
 * bytes of the wrong length.
 */
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/ui/Sprite.h"

using namespace kh;

namespace {

TEST(Sprites, MaskRowsAreTopFirstAndScaled) {
    // Scale 2 turns each character into a 2 x 2 block: the first '#' fills x and y 0 to 1, the
    // second fills 2 to 3.
    auto s = Sprite::FromMask("arrow", {"#.", " #"}, Color::Red(), Color::Clear(), 2);
    ASSERT_EQ(s->Width(), 4);
    ASSERT_EQ(s->Height(), 4);
    EXPECT_EQ(s->PixelAt(0, 0), Color::Red());
    EXPECT_EQ(s->PixelAt(1, 1), Color::Red());
    EXPECT_EQ(s->PixelAt(2, 0), Color::Clear());
    EXPECT_EQ(s->PixelAt(3, 3), Color::Red());
    EXPECT_EQ(s->PixelAt(0, 3), Color::Clear());
}

TEST(Sprites, ShapesCoverTheirInsideAndLeaveCornersClear) {
    auto disc = Sprite::Circle("disc", 32, Color::White());
    EXPECT_EQ(disc->PixelAt(16, 16).a, 1.0f);
    EXPECT_EQ(disc->PixelAt(0, 0).a, 0.0f);
    auto panel = Sprite::RoundedRect("panel", 64, 32, 8, Color::White());
    EXPECT_EQ(panel->PixelAt(32, 0).a, 1.0f);  // edge middle is solid
    EXPECT_EQ(panel->PixelAt(0, 0).a, 0.0f);   // corner is cut
    EXPECT_EQ(panel->Border(), (Vec4{8, 8, 8, 8}));
    EXPECT_NE(disc->Id(), panel->Id());
}

TEST(Sprites, WrongPixelCountIsLoggedAndGivesAClearPicture) {
    LogCapture log;
    // A 2 x 2 picture needs 2 * 2 * 4 = 16 bytes; the 3 given are replaced by 16 clear ones.
    Sprite s("bad", 2, 2, std::vector<uint8_t>(3, 255));
    EXPECT_TRUE(log.ContainsSubstring("Sprite 'bad'"));
    EXPECT_EQ(s.Pixels().size(), 16u);
    EXPECT_EQ(s.PixelAt(1, 1), Color::Clear());
}

}  // namespace
