// Font loading and text decoding (no GPU needed).
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "platform/base/Log.h"
#include "platform/render/Font.h"
#include "platform/render/Texture.h"
#include "platform/storage/Assets.h"

namespace kh {
namespace {

// NextCodepoint takes i by reference and moves it past what it read, so the loop has no step of
// its own and would hang if a broken byte were not consumed. The cut-off three-byte sequence gives
// one U+FFFD for each of its two bytes, and the 'a' after the bad 0xFF still comes through.
TEST(Font, DecodesUtf8AndReplacesBrokenBytes) {
    struct Case {
        std::string_view text;
        std::vector<uint32_t> codepoints;
    };
    const Case cases[] = {
        {"A", {'A'}},
        {"Ёж", {0x0401, 0x0436}},
        {"100 ₽", {'1', '0', '0', ' ', 0x20BD}},
        {"—", {0x2014}},
        {"\xE2\x82", {0xFFFD, 0xFFFD}},  // cut short
        {"\xFF" "a", {0xFFFD, 'a'}},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> got;
        for (size_t i = 0; i < c.text.size();) got.push_back(Font::NextCodepoint(c.text, i));
        EXPECT_EQ(got, c.codepoints) << c.text;
    }
}

TEST(Font, TheDefaultPathCanBeChangedAndAMissingFileIsLogged) {
    Font& dejavu = Font::Default();
    ASSERT_TRUE(dejavu.IsLoaded());
    // "Ху" is a prefix of "Хутор", so the longer text must measure wider.
    EXPECT_GT(dejavu.MeasureWidth("Хутор", 32), dejavu.MeasureWidth("Ху", 32));
    EXPECT_GT(Font::Default(true).MeasureWidth("Хутор", 32), 0);

    // The capture must exist before the path changes, because the failed load behind the next
    // Default() call is what writes the message.
    LogCapture log;
    Font::SetDefaultPath("/nonexistent/font.ttf");
    EXPECT_FALSE(Font::Default().IsLoaded());
    EXPECT_TRUE(log.ContainsSubstring("/nonexistent/font.ttf"));
    EXPECT_EQ(Font::Default().MeasureWidth("abc", 32), 0);
    // The default path belongs to the whole process, so it is put back for later tests. The
    // address check shows that the first face was kept and not loaded again.
    Font::SetDefaultPath(Font::kDebianPath);
    EXPECT_EQ(&Font::Default(), &dejavu) << "faces stay loaded";
}

// A phone build has no font file: the face comes from bytes the program carries.
TEST(Font, AFaceLoadsFromEmbeddedBytes) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Assets::Read(Font::kDebianPath, bytes));
    Assets::Embed("embedded/DejaVuSans.ttf", std::move(bytes));
    Font face("embedded/DejaVuSans.ttf");
    // The entry is overwritten with empty bytes once the face is built, so the checks below must
    // work from what the face took in its constructor.
    Assets::Embed("embedded/DejaVuSans.ttf", {});
    ASSERT_TRUE(face.IsLoaded());
    EXPECT_TRUE(face.HasGlyph(U'Ж'));
    EXPECT_GT(face.MeasureWidth("Хутор", 32), 0);
}

}  // namespace
}  // namespace kh

namespace kh {
namespace {

// Name plates: the letters in the colour asked for on a ground that is clear all round.
TEST(Font, TextTextureHasInkOnAClearGround) {
    const Color ink{1.0f, 0.8f, 0.2f, 1};
    auto plate = Texture::FromText("Степан", 32, ink);
    ASSERT_GT(plate->Width(), plate->Height());
    const auto& px = plate->Pixels();
    int inked = 0;
    for (size_t i = 0; i < px.size(); i += 4) {
        // Colour is the same in every pixel, clear ones included (0.8 * 255 = 204 for green), and
        // alpha alone carries the letter shapes.
        EXPECT_EQ(px[i], 255);
        EXPECT_EQ(px[i + 1], 204);
        if (px[i + 3] > 128) ++inked;
    }
    EXPECT_GT(inked, 50);
    for (int x = 0; x < plate->Width(); ++x) {  // the margin rows stay clear
        EXPECT_EQ(px[size_t(x) * 4 + 3], 0);
        // The last row starts at pixel (height - 1) * width, and + 3 picks the alpha byte of four.
        EXPECT_EQ(px[(size_t(plate->Height() - 1) * size_t(plate->Width()) + size_t(x)) * 4 + 3], 0);
    }
    EXPECT_GT(Texture::FromText("Маляр Степан", 32, ink)->Width(), plate->Width());
    EXPECT_GT(Texture::FromText("А\nБ", 32, ink)->Height(), Texture::FromText("А", 32, ink)->Height());
}

}  // namespace
}  // namespace kh
