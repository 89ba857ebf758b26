// The art kit: signs carry their text, models are shared, houses differ.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "scenes/ArtKit.h"
#include "scenes/ArtMaterials.h"
#include "scenes/NatureKit.h"

using namespace kh;

namespace {

// Counts the pixels whose first channel is below 100, stepping four bytes to a pixel. The signs
// below use 0.9 for the background and 0.1 for the ink, so the threshold separates the two.
int InkPixels(const Texture& t) {
    int ink = 0;
    for (size_t i = 0; i + 3 < t.Pixels().size(); i += 4) ink += t.Pixels()[i] < 100 ? 1 : 0;
    return ink;
}

TEST(ArtKit, SignTextIsDrawnIntoTheTexture) {
    auto blank = ArtMaterials::TextTexture("", 256, 128, {0.9f, 0.9f, 0.8f, 1}, {0.1f, 0.1f, 0.1f, 1});
    auto word = ArtMaterials::TextTexture("Продукты", 256, 128, {0.9f, 0.9f, 0.8f, 1}, {0.1f, 0.1f, 0.1f, 1});
    EXPECT_EQ(InkPixels(*blank), 0);
    // Integer division gives 819 of the 32768 pixels, about 2.5 %, so a few stray dots would not
    // pass for a word.
    EXPECT_GT(InkPixels(*word), 256 * 128 / 40);
}

TEST(ArtKit, HouseLooksAreDistinctAndDropTheirDetailFarAway) {
    const auto& looks = ArtKit::HouseLooks();
    std::set<std::tuple<int, int, uint32_t>> kinds;
    for (const HouseLook& look : looks) {
        // The set drops repeated combinations, so its size is the number of looks that differ in
        // walls, roof or wall colour.
        kinds.insert({int(look.walls), int(look.roof), PackColor(look.wallColor)});
        const KitModel house = ArtKit::House(look);
        ASSERT_TRUE(house.mesh && house.farMesh);
        EXPECT_EQ(house.mesh->SubMeshCount(), int(house.materials.size()));
        EXPECT_EQ(house.farMesh->SubMeshCount(), house.mesh->SubMeshCount());  // the same materials far away
        // The far mesh needs less than half the triangles: with 1000 near ones, 499 pass and 500
        // fail.
        EXPECT_LT(house.farMesh->TriangleCount() * 2, house.mesh->TriangleCount());
        EXPECT_EQ(ArtKit::House(look).mesh, house.mesh);  // one mesh per look: the street instances
    }
    EXPECT_GE(kinds.size(), 6u);
}

TEST(ArtKit, RepeatedPropsShareOneMesh) {
    using Make = KitModel (*)();
    const Make props[] = {ArtKit::Bench, ArtKit::LampPostModel, ArtKit::Mailbox, ArtKit::RubbishBin, ArtKit::Dumpster,
                          ArtKit::Woodpile, ArtKit::Stump, ArtKit::Barrel, ArtKit::Crate, ArtKit::Shed, ArtKit::Well, ArtKit::Carrot, ArtKit::Potato, ArtKit::Cabbage, ArtKit::Tomato,
                          NatureKit::Bush, NatureKit::Flowers};
    for (Make make : props) {
        // Each maker is called twice and the mesh pointers are compared, so a maker that builds a
        // new mesh for each call fails even if the shapes are equal.
        const KitModel a = make(), b = make();
        ASSERT_TRUE(a.mesh);
        EXPECT_EQ(a.mesh, b.mesh) << a.mesh->Name();
        EXPECT_GT(a.mesh->TriangleCount(), 0);
    }
}

TEST(ArtKit, FencesKeepTheirLengthAndPostsFarAway) {
    for (FenceKind kind : {FenceKind::Picket, FenceKind::Wattle, FenceKind::Wire}) {
        const KitModel fence = ArtKit::Fence(kind, 12);
        const Bounds& b = fence.mesh->LocalBounds();
        // The bounds may reach 0.11 past either end of the 12 long run but fall at most 0.01 short
        // of it.
        EXPECT_NEAR(b.min.x, -0.05f, 0.06f);
        EXPECT_NEAR(b.max.x, 12.05f, 0.06f);
        // A kind may come without a far mesh; the triangle comparison then does not apply.
        if (fence.farMesh) {
            EXPECT_LT(fence.farMesh->TriangleCount(), fence.mesh->TriangleCount());
        }
    }
}

}  // namespace
