// Materials and renderers without any GPU: identity, per-object copies, shaders by name.
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Texture.h"

namespace kh {
namespace {

// Generated pictures are made when first drawn; a short result is padded to the size.
TEST(Texture, DeferredPixelsAreMadeOnceOnFirstUse) {
    // Counts runs of the generator. It is captured by reference, so the generator must not be run
    // after this test returns.
    int made = 0;
    Texture t("deferred", 2, 2, std::function<std::vector<uint8_t>()>([&made] {
                  ++made;
                  // Four bytes are one pixel, while 2 x 2 pixels of four bytes need 16. The twelve
                  // missing bytes are filled with 255, which the check of byte 15 sees.
                  return std::vector<uint8_t>{1, 2, 3, 4};
              }));
    EXPECT_EQ(t.Width(), 2);
    // Asking for the size must not run the generator, since the size was given up front.
    EXPECT_EQ(made, 0);
    ASSERT_EQ(t.Pixels().size(), 16u);
    EXPECT_EQ(t.Pixels()[0], 1);
    EXPECT_EQ(t.Pixels()[15], 255);
    // Pixels() was called three times above, yet the generator ran once.
    EXPECT_EQ(made, 1);
}

TEST(Material, PerObjectCopyKeepsTheNameAndSharedMaterialKeepsItsIdentity) {
    World world;
    auto ghost = Material::Create("Ghost", "Standard", {0, 1, 0, 0.4f});
    Object& a = world.CreateObject("A");
    Object& b = world.CreateObject("B");
    auto& ra = a.AddComponent<MeshRenderer>(Primitives::Box(), ghost);
    auto& rb = b.AddComponent<MeshRenderer>(Primitives::Box(), ghost);
    EXPECT_EQ(ra.SharedMaterial(), ghost);
    EXPECT_EQ(rb.SharedMaterial(), ghost);

    // GetMaterial is the call that splits a renderer from its shared material: the first call
    // clones it and puts the clone in its place, later calls return that same clone. Reading
    // through SharedMaterial never splits, as the two checks above show.
    std::shared_ptr<Material> own = ra.GetMaterial();
    EXPECT_NE(own, ghost);
    EXPECT_EQ(own->Name(), "Ghost");
    EXPECT_EQ(ra.SharedMaterial(), own) << "after the copy the renderer's material is the copy";
    EXPECT_EQ(ra.GetMaterial(), own) << "the copy is made once";
    own->SetColor("_Color", Color::Red());
    EXPECT_EQ(ghost->GetColor("_Color"), (Color{0, 1, 0, 0.4f})) << "the shared material is untouched";
    // The other renderer was given the same material and must not notice that its neighbour made a
    // copy.
    EXPECT_EQ(rb.SharedMaterial(), ghost);

    // Setting a shared material again drops the copy.
    ra.SetSharedMaterial(ghost);
    EXPECT_EQ(ra.SharedMaterial(), ghost);
}

TEST(Material, CopiedObjectsShareMaterialsUntilTheyAskForTheirOwn) {
    World world;
    auto paint = Material::Create("Fence paint");
    Object& original = world.CreateObject("Fence");
    auto& r = original.AddComponent<MeshRenderer>(Primitives::Box(), paint);
    // The original already owns a private material before it is copied, which is the hard case:
    // the copy starts with the same pointer but must not inherit the right to write through it.
    std::shared_ptr<Material> originalsOwn = r.GetMaterial();
    Object& copy = world.Instantiate(original);
    auto* rc = copy.GetComponent<MeshRenderer>();
    EXPECT_EQ(rc->SharedMaterial(), originalsOwn);
    // Asking through the copy must clone again. If ownership were copied along with the pointer,
    // this would return the original's material and a colour change would show on both objects.
    std::shared_ptr<Material> copysOwn = rc->GetMaterial();
    EXPECT_NE(copysOwn, originalsOwn) << "the copy must not write into the original's material";
    EXPECT_EQ(copysOwn->Name(), "Fence paint");
}

TEST(Material, UnknownShaderNameWarnsAndKeepsTheShader) {
    auto m = Material::Create("Wall", "Mobile/Bumped Diffuse");
    // Started after Create, so the captured warning can come only from the calls below.
    LogCapture log;
    m->SetShader("Legacy/Nothing");
    EXPECT_EQ(m->GetShader().Name(), "Mobile/Bumped Diffuse");
    EXPECT_TRUE(log.ContainsSubstring("Legacy/Nothing"));
    // A refused name must not leave the material stuck: a known shader is still accepted
    // afterwards.
    m->SetShader("Standard");
    EXPECT_EQ(m->GetShader().Name(), "Standard");
    EXPECT_EQ(Shader::Find("Legacy/Nothing"), nullptr);
}

TEST(Material, PropertiesAndKeywordsByName) {
    Material sky("Sky", "Skybox/Procedural");
    EXPECT_EQ(sky.GetColor("_Tint"), (Color{0.5f, 0.5f, 0.5f, 1})) << "usual default";
    EXPECT_EQ(sky.GetFloat("_Rotation"), 0);
    sky.SetFloat("_Rotation", 123);
    sky.SetColor("_Tint", {0.1f, 0.2f, 0.3f, 1});
    EXPECT_EQ(sky.GetFloat("_Rotation"), 123);
    EXPECT_EQ(sky.GetColor("_Tint"), (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_FALSE(sky.IsKeywordEnabled("_EMISSION"));
    sky.EnableKeyword("_EMISSION");
    // Enabled twice on purpose. One DisableKeyword must switch it off, so keywords act as a set
    // and not as a counter.
    sky.EnableKeyword("_EMISSION");
    EXPECT_TRUE(sky.IsKeywordEnabled("_EMISSION"));
    sky.DisableKeyword("_EMISSION");
    EXPECT_FALSE(sky.IsKeywordEnabled("_EMISSION"));
}

TEST(MeshRenderer, BoundsFollowTheObjectAndTheOverride) {
    World world;
    Object& o = world.CreateObject("Crate");
    o.SetPosition({10, 0, 0});
    auto& r = o.AddComponent<MeshRenderer>(Primitives::Box({2, 2, 2}), Material::Create("Wood"));
    // A box 2 wide centred on x = 10 reaches from 9 to 11.
    Bounds b = o.WorldBounds();
    EXPECT_NEAR(b.min.x, 9, 1e-4);
    EXPECT_NEAR(b.max.x, 11, 1e-4);
    Bounds over;
    over.min = {-5, 0, -5};
    over.max = {5, 1, 5};
    // The override is in the object's own space, so it still moves with the object: min x becomes
    // 10 - 5 = 5.
    r.SetLocalBoundsOverride(over);
    b = o.WorldBounds();
    EXPECT_NEAR(b.min.x, 5, 1e-4);
    EXPECT_NEAR(b.max.y, 1, 1e-4);
    o.SetPosition({0, 0, 0});
    // The object now stands at the origin, so min x is -5. A cache that missed the move would
    // still say 5.
    EXPECT_NEAR(r.CachedWorldBounds().min.x, -5, 1e-4) << "the cached bounds follow a move";
}

TEST(Primitives, FacesWindOutwards) {
    // The renderer culls by winding: every primitive's triangles must face where their
    // normals point.
    for (auto mesh : {Primitives::Box(), Primitives::Plane({2, 2}, 3), Primitives::Cylinder(), Primitives::Cone(),
                      Primitives::Sphere(), Primitives::Capsule(), Primitives::Quad()}) {
        const auto& v = mesh->Vertices();
        const auto& idx = mesh->Indices();
        ASSERT_FALSE(idx.empty()) << mesh->Name();
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            const MeshVertex &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
            // The cross product of two edges gives the direction the winding faces, with a length
            // of twice the triangle's area.
            Vec3 face = Cross(b.position - a.position, c.position - a.position);
            // A triangle with almost no area has no usable direction, so it is passed over.
            if (face.Length() < 1e-6f) continue;
            // The three normals are summed because on a curved surface each vertex normal leans
            // its own way; the sum must lie on the same side as the face.
            ASSERT_GT(Dot(face, a.normal + b.normal + c.normal), 0) << mesh->Name() << " triangle " << i / 3;
        }
    }
    // Compares the pointers and not the contents: two calls with equal arguments must hand out one
    // mesh, which lets renderers share a draw.
    EXPECT_EQ(Primitives::Box(), Primitives::Box()) << "shared, not rebuilt";
}

}  // namespace
}  // namespace kh
