// The art kit: signs carry their text, models are shared, houses differ.
#include <gtest/gtest.h>

#include <set>

#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "scenes/ArtKit.h"
#include "scenes/ArtMaterials.h"

using namespace kh;

namespace {

int InkPixels(const Texture& t) {
    int ink = 0;
    for (size_t i = 0; i + 3 < t.Pixels().size(); i += 4) ink += t.Pixels()[i] < 100 ? 1 : 0;
    return ink;
}

TEST(ArtKit, SignTextIsDrawnIntoTheTexture) {
    auto blank = ArtMaterials::TextTexture("", 256, 128, {0.9f, 0.9f, 0.8f, 1}, {0.1f, 0.1f, 0.1f, 1});
    auto word = ArtMaterials::TextTexture("Продукты", 256, 128, {0.9f, 0.9f, 0.8f, 1}, {0.1f, 0.1f, 0.1f, 1});
    EXPECT_EQ(InkPixels(*blank), 0);
    EXPECT_GT(InkPixels(*word), 256 * 128 / 40);
}

}  // namespace
