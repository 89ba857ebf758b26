/*
 * Checks the people of a village that is already built: walkers whose paths must not cross solid
 * things, and villagers who turn to the camera under their name plates. The fixture builds the
 * scene and runs a frame before each test, so the bodies start straight from the data tables. Each
 * table entry leads to an object through a name prefix, Walker_ or Villager_, and the components
 * found there are compared with what the entry asks for.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/anim/HeadLookAt.h"
#include "platform/anim/PathFollower.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/services/AdProvider.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/UiSystem.h"
#include "props/Billboard.h"
#include "props/LookAtCameraYOnly.h"
#include "props/LookAtTarget.h"
#include "props/StopOnTrigger.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/PeopleData.h"
#include "scenes/village/VillageScene.h"

using namespace kh;

namespace {

// The systems are added while the members are initialised, so they are all in the world before
// SetUp builds the scene into it. The world has to stay the first member for that.
struct VillageWalkers : ::testing::Test {
    World world;
    InputSystem& input = world.AddSystem<InputSystem>();
    UiSystem& ui = world.AddSystem<UiSystem>();
    PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();
    AdProvider& ads = world.AddSystem<AdProvider>(AdSettings{});
    Village v;

    void SetUp() override {
        PreferenceStore::DeleteAll();
        world.BuildScene("Village", [&](World& w) {
            SceneBuilder b(w);
            v = BuildVillage(b);
        });
        // One frame has passed before a test reads anything, so the walkers' animators and the
        // physics queries are looked at in a running scene.
        world.Frame(0.02f);
    }
};

// A walker's way must be clear of everything solid, or it would walk through a lamp
// post, a fence or a porch.
TEST_F(VillageWalkers, EveryWalkersWayIsClearOfSolidThings) {
    for (const village::Walker& w : village::kWalkers) {
        Object* walker = world.FindByPath(std::string("Walker_") + w.name);
        ASSERT_TRUE(walker) << w.name;
        auto* follower = walker->GetComponent<PathFollower>();
        ASSERT_TRUE(follower);
        EXPECT_FLOAT_EQ(follower->speed, 1.4f);
        EXPECT_TRUE(walker->GetComponent<Animator>()->GetBool(Animator::kIsWalking));
        // The stopping trigger sits on the walker or below it, and its collider must be a trigger:
        // it is there to notice things, not to push them.
        auto* ahead = walker->GetComponentInChildren<StopOnTrigger>();
        ASSERT_TRUE(ahead);
        EXPECT_TRUE(ahead->GetObject().GetComponent<Collider>()->IsTrigger());
        const float length = follower->Length();
        std::vector<Collider*> touching;
        for (float d = 0; d < length; d += 0.5f) {
            Vec3 at = follower->Spline().PointAtDistance(d);
            for (float height : {0.5f, 1.3f}) {
                // The path point is lifted by the height, so the probe follows the ground. The
                // same vector is passed for each query and read straight after it.
                Physics::OverlapSphere(at + Vec3{0, height, 0}, 0.35f, touching);
                for (Collider* c : touching) {
                    Object& o = c->GetObject();
                    if (o.GetComponent<TerrainCollider>() || o.Name().starts_with("Walker_")) continue;
                    // Does not end the test, so a single run lists every blocked spot of every
                    // walker with its position and the path of the object in the way.
                    ADD_FAILURE() << w.name << " at (" << at.x << ", " << at.z << ") walks into " << o.Path();
                }
            }
        }
    }
}

TEST_F(VillageWalkers, VillagersLookAtTheCameraUnderTheirNamesAndMarkersFaceIt) {
    std::set<const Mesh*> boardMeshes, nameMeshes;
    std::set<const Material*> boardMaterials;
    for (const village::NamePlate& p : village::kNamePlates) {
        // Adds the villager's name to any failure in this pass, since the checks below do not
        // print it themselves.
        SCOPED_TRACE(p.villager);
        Object* villager = world.FindByPath(std::string("Villager_") + p.villager);
        ASSERT_TRUE(villager);
        auto* look = villager->GetComponent<LookAtTarget>();
        ASSERT_TRUE(look);
        EXPECT_EQ(look->target.Get(), v.rig.camera.Get());
        // Fatal, because the next line reads the head through this pointer.
        ASSERT_TRUE(look->animationController);
        EXPECT_EQ(look->animationController->head->Name(), "Head");
        EXPECT_EQ(look->eyesWeight, 0.5f);
        Object* plate = villager->Find("NamePlate");
        ASSERT_TRUE(plate);
        EXPECT_TRUE(plate->GetComponent<LookAtCameraYOnly>());
        auto* board = plate->Find("Board")->GetComponent<MeshRenderer>();
        auto* name = plate->Find("Name")->GetComponent<MeshRenderer>();
        EXPECT_EQ(name->SharedMaterial()->MainTexture()->Name(), std::string("Text:") + p.text);
        boardMeshes.insert(board->mesh.get());
        nameMeshes.insert(name->mesh.get());
        boardMaterials.insert(board->SharedMaterial().get());
    }
    // One mesh for all letters and boards, one material for the boards: they draw instanced.
    EXPECT_EQ(boardMeshes.size(), 1u);
    EXPECT_EQ(boardMeshes, nameMeshes);
    EXPECT_EQ(boardMaterials.size(), 1u);

    int markers = 0;
    std::set<const Mesh*> markerMeshes;
    world.VisitAll([&](Object& o) {
        // Markers are recognised by the start of their names, so a new one is counted and checked
        // without a change here, provided it keeps the prefix.
        if (!o.Name().starts_with("Marker")) return true;
        ++markers;
        EXPECT_TRUE(o.GetComponent<Billboard>()) << o.Path();
        markerMeshes.insert(o.GetComponent<MeshRenderer>()->mesh.get());
        return true;
    });
    EXPECT_GE(markers, 10);
    // A marker with a mesh of its own would raise this above 3, even if it looked the same,
    // because pointers are compared and not shapes.
    EXPECT_EQ(markerMeshes.size(), 3u) << "one mesh per kind of marker";
}

}  // namespace
