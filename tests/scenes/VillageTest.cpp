/*
 * Checks the finished village from several sides: its data, its layout, and how it plays through
 * the joystick and the buttons. Most tests call Build, run some frames and then read the handles
 * in v or look objects up by name. The loading tests go through the registered scenes instead, and
 * the ground test asks the height function directly without building anything. Time passes only
 * through Frames, in steps of 0.02 s, so 50 frames make one second of play.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/anim/HeadLookAt.h"
#include "platform/anim/PathFollower.h"
#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/services/AdProvider.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "player/MessageManager.h"
#include "props/Billboard.h"
#include "props/LookAtCameraYOnly.h"
#include "props/LookAtTarget.h"
#include "props/StopOnTrigger.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneBuilder.h"
#include "scenes/VillagePlaces.h"
#include "scenes/village/PeopleData.h"
#include "scenes/village/VillageData.h"
#include "scenes/village/VillageScene.h"

using namespace kh;

namespace {

// The world is declared first because the system references below are initialised from it, in
// order of declaration. Building is left to each test, since some load a registered scene or build
// more than once.
struct VillageWorld : ::testing::Test {
    World world;
    InputSystem& input = world.AddSystem<InputSystem>();
    UiSystem& ui = world.AddSystem<UiSystem>();
    PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();
    AdProvider& ads = world.AddSystem<AdProvider>(AdSettings{});
    Village v;
    std::vector<std::string> faults;

    // Position and money can come from the store, so every test starts with it empty, as a new
    // game does.
    void SetUp() override { PreferenceStore::DeleteAll(); }
    void Build() {
        world.BuildScene("Village", [&](World& w) {
            SceneBuilder b(w);
            v = BuildVillage(b);
            faults = b.Check();
        });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(0.02f);
    }
    // An ambiguous name fails as well as a missing one: whoever looks the object up by that name
    // could get the wrong one.
    Object& Named(const char* name) {
        bool ambiguous = false;
        Object* o = world.FindByPath(name, &ambiguous);
        EXPECT_TRUE(o) << name;
        EXPECT_FALSE(ambiguous) << name;
        return *o;
    }
};

// The roads are laid as tiles; a stretch laid twice or a verge left under a road would
// be drawn for nothing (and fight for the same depth), a gap would show the field.
TEST_F(VillageWorld, EveryStretchOfRoadIsLaidOnceWithNoVergeUnderIt) {
    Build();
    std::vector<Bounds> road, verge;
    Object& roads = Named("Roads");
    for (int i = 0; i < roads.ChildCount(); ++i) {
        Object& strip = *roads.GetChild(i);
        const bool isVerge = strip.Name().ends_with("Verge");
        // The strip's own renderer is left out; the tiles are the renderers on the objects below
        // it.
        for (MeshRenderer* r : strip.GetComponentsInChildren<MeshRenderer>())
            if (&r->GetObject() != &strip) (isVerge ? verge : road).push_back(r->GetObject().WorldBounds());
    }
    // Counts the tiles whose bounds hold the point. The comparisons are strict, so a point exactly
    // on the seam of two tiles counts for neither and would read as a gap.
    auto covering = [](const std::vector<Bounds>& tiles, float x, float z) {
        int n = 0;
        for (const Bounds& b : tiles) n += x > b.min.x && x < b.max.x && z > b.min.z && z < b.max.z;
        return n;
    };
    for (const village::RoadStrip& r : village::kRoads) {
        // The longer side is taken as the road's direction; a square piece runs along z.
        const bool alongX = r.lengthX > r.lengthZ;
        const float length = alongX ? r.lengthX : r.lengthZ, width = alongX ? r.lengthZ : r.lengthX;
        // Samples one unit apart, kept off the edges. A road 10 long and 6 wide is probed at t =
        // -4.7, -3.7 up to 4.3, and at s = -2.9, 0 and 2.9 for each of them.
        for (float t = -length / 2 + 0.3f; t < length / 2; t += 1.0f) {
            for (float s : {-width / 2 + 0.1f, 0.0f, width / 2 - 0.1f}) {
                const float x = r.centre.x + (alongX ? t : s), z = r.centre.z + (alongX ? s : t);
                ASSERT_EQ(covering(road, x, z), 1) << r.name << " at " << x << ", " << z;
                ASSERT_EQ(covering(verge, x, z), 0) << r.name << " at " << x << ", " << z;
            }
            // Just off the road's edge, beside it, lies its verge unless another road does.
            const float off = width / 2 + village::kVergeWidth / 2;
            // The point is the middle of the verge: for a road 6 wide with a verge of 2 it lies 4
            // from the centre line. Where roads meet it falls on the other road and is skipped.
            // Verges may overlap each other, hence at least one and not exactly one.
            for (float s : {-off, off}) {
                const float x = r.centre.x + (alongX ? t : s), z = r.centre.z + (alongX ? s : t);
                if (covering(road, x, z) == 0) {
                    ASSERT_GE(covering(verge, x, z), 1) << r.name << " at " << x << ", " << z;
                }
            }
        }
    }
}

TEST_F(VillageWorld, TheSceneHasNoAuthoringFaults) {
    Build();
    EXPECT_TRUE(faults.empty()) << faults.front();
}

TEST_F(VillageWorld, ThePlacesStandClearAndLookAtObjectsOfTheVillage) {
    Build();
    std::vector<std::string> placeFaults = VillagePlaces::Check(world, VillagePlaces::Graph());
    EXPECT_TRUE(placeFaults.empty()) << placeFaults.front();
    // Every place can be reached from the spawn along the roads.
    for (const Place& p : VillagePlaces::Graph().Places()) {
        std::vector<Vec2> route;
        std::string error;
        EXPECT_TRUE(VillagePlaces::Graph().Route({300, 205}, p.name, route, error)) << error;
    }
    // A place standing in a house and one looking at nothing are both caught.
    PlaceGraph bad({{"InHouse", {110, 264}, "House03"}, {"Blind", {250, 244}, "WaterTower"}}, {});
    // Each place has just one thing wrong, so the whole list can be compared, order included:
    // InHouse names a real house, and Blind stands on clear ground. The extra parentheses keep the
    // commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(VillagePlaces::Check(world, bad),
              (std::vector<std::string>{"place 'InHouse': its approach point (110, 264) lies inside 'Houses/House03'",
                                        "place 'Blind': its look target 'WaterTower' names no object"}));
}

TEST_F(VillageWorld, TheRegisteredVillageLoadsWithoutDiagnostics) {
    RegisterGameScenes();
    // Capturing starts after the registration, so what is judged is the loading and the first
    // three frames; anything other than Info fails.
    LogCapture log;
    world.LoadSceneImmediately(kVillageSceneIndex);
    Frames(3);
    for (const LogEntry& e : log.Entries()) EXPECT_EQ(e.level, LogLevel::Info) << e.message;
    EXPECT_EQ(world.ActiveSceneName(), "Village");
}

TEST_F(VillageWorld, TheMenuWaitsForThePlayButtonAndThenLoadsTheVillage) {
    RegisterGameScenes();
    world.LoadSceneImmediately(kMenuSceneIndex);
    // Ten frames without a press: the menu must not move on by itself.
    Frames(10);
    ASSERT_EQ(world.ActiveSceneName(), "Menu");
    std::string error;
    ASSERT_TRUE(ui.Click("PlayButton", error)) << error;
    Frames(10);
    EXPECT_EQ(world.ActiveSceneName(), "Village");
}

TEST_F(VillageWorld, ScriptsAndOtherAreasFindTheRigAndTheInterfaceByName) {
    Build();
    // Named does the checking here, so its result is dropped.
    for (const char* name : {"Player", "CameraHolder", "MainCamera", "HoldPoint", "Joystick", "LookArea", "JumpButton",
                             "ActionButton", "MessagePanel", "MessageText", "MoneyLabel", "Signpost", "GameManagers"})
        Named(name);
    EXPECT_TRUE(Named("Player").CompareTag("Player"));
    ASSERT_TRUE(Camera::Main());
    EXPECT_EQ(&Camera::Main()->GetObject(), &Named("MainCamera"));
    EXPECT_EQ(v.rig.holdPoint->Parent(), v.rig.camera.Get());
    EXPECT_EQ(v.ui.actionButton->role, "action");
    EXPECT_EQ(v.ui.jumpButton->role, "jump");
    EXPECT_TRUE(v.ui.actionButton->Caption());
}

TEST_F(VillageWorld, TheGroundIsFlatInsideTheRingAndHillyOutside) {
    struct Case {
        float x, z;
        float min, max;
    };
    // Both limits are inclusive, so 0 and 0 demand a height of exactly zero, while the hills may
    // be anywhere from 2 to 30.
    const Case cases[] = {
        {250, 250, 0, 0},       // the crossroads
        {300, 205, 0, 0},       // the spawn
        {450, 450, 0, 0},       // the ring road's corner
        {20, 250, 2, 30},       // west hills
        {480, 480, 2, 30},      // north-east hills
        {420, 400, -2, -1.5f},  // the pond's bottom
        {180, 310, 0, 0},       // the orchard, where the pond once was
    };
    for (const Case& c : cases) {
        float h = village::GroundHeight(c.x, c.z);
        EXPECT_GE(h, c.min) << c.x << ", " << c.z;
        EXPECT_LE(h, c.max) << c.x << ", " << c.z;
    }
}

TEST_F(VillageWorld, ANewGameStandsOnThePlotWithTheStartingMoney) {
    Build();
    // 60 frames are 1.2 s, enough for the body to settle. Height is given a wider tolerance than x
    // and z, because the controller need not rest at exactly zero.
    Frames(60);
    Vec3 p = v.rig.body->Position();
    EXPECT_NEAR(p.x, 300, 0.01f);
    EXPECT_NEAR(p.z, 205, 0.01f);
    EXPECT_NEAR(p.y, 0, 0.1f);
    EXPECT_TRUE(v.rig.mover->IsGrounded());
    EXPECT_EQ(v.ui.moneyLabel->text, "5000 ₽");
    EXPECT_FALSE(v.ui.actionButton->GetObject().ActiveSelf());
    EXPECT_FALSE(v.ui.messagePanel->ActiveSelf());
}

TEST_F(VillageWorld, TheFirstLookShowsBothBoardsAndTheStarterItems) {
    // A phone held sideways and the squarest screen the game supports.
    for (Vec2 size : {Vec2{1280, 720}, Vec2{1024, 768}}) {
        // Set before the build and its frames, so that the projection below works with this size.
        // Each pass builds the village anew and refills v, so nothing from the previous pass may
        // be kept.
        input.SetScreenSize(int(size.x), int(size.y));
        world.BuildScene("Village", [&](World& w) {
            SceneBuilder b(w);
            v = BuildVillage(b);
        });
        Frames(30);
        const Camera& eye = *v.rig.camera->GetComponent<Camera>();
        auto inView = [&](Vec3 at, const char* name) {
            // z > 0 means in front of the camera; without that test a point behind it could still
            // project inside the screen.
            Vec3 p = eye.WorldToScreenPoint(at);
            EXPECT_TRUE(p.z > 0 && p.x > 0 && p.x < size.x && p.y > 0 && p.y < size.y)
                << name << " at " << p.x << ", " << p.y << " on " << size.x << " x " << size.y;
        };
        // The boards whole, not cut by the screen's edges; the items at least half in view.
        for (const char* name : {"Signpost", "NoticeBoard"}) {
            const MeshRenderer& board = *Named(name).GetComponent<MeshRenderer>();
            const Bounds& b = board.mesh->LocalBounds();
            // The three bits of corner choose min or max for x, y and z: corner 5 is binary 101,
            // so max x, min y, max z. Corners are taken in the mesh's own space and then
            // transformed, which follows a turned board exactly where a world-aligned box would be
            // too large.
            for (int corner = 0; corner < 8; ++corner)
                inView(board.WorldMatrix().TransformPoint(
                           {corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y, corner & 4 ? b.max.z : b.min.z}),
                       name);
        }
        for (const char* name : {"StarterBread", "StarterWater", "StarterApple", "StarterFirstAidKit", "StarterPlanks"})
            inView(Named(name).WorldBounds().Center(), name);
    }
}

TEST_F(VillageWorld, TheJoystickWalksAndTheJumpButtonJumps) {
    Build();
    Frames(30);
    std::string error;
    ASSERT_TRUE(ui.HoldJoystick({0, 1}, error)) << error;
    Frames(51);  // one frame to take hold, then a second of walking forward: south, into the plot
    // The stick is held until told otherwise, so it has to be set back to zero before the distance
    // is measured.
    ASSERT_TRUE(ui.HoldJoystick({0, 0}, error)) << error;
    Frames(2);
    EXPECT_NEAR(v.rig.body->Position().z, 205 - village::kSpeedMove, 0.1f);
    // The store was emptied in SetUp, so a match shows that the position was saved during this
    // test.
    EXPECT_NEAR(PreferenceStore::GetFloat("PlayerPositionZ"), v.rig.body->Position().z, 1e-3f);

    ASSERT_TRUE(ui.Click("JumpButton", error)) << error;
    Frames(10);
    EXPECT_GT(v.rig.body->Position().y, 0.3f);
}

TEST_F(VillageWorld, TheSignpostOffersReadingAndShowsItsText) {
    Build();
    Frames(30);
    // Face the signpost's board.
    Vec3 d = Named("Signpost").Position() - v.rig.camera->Position();
    // With x first, atan2 gives the yaw from +z towards +x: an offset of (1, 0, 1) gives 45
    // degrees and (1, 0, 0) gives 90. The offset is measured from the camera, because the look
    // starts there and not at the feet.
    v.rig.body->SetRotation(Quat::Euler(0, std::atan2(d.x, d.z) * kRad2Deg, 0));
    Frames(2);
    // Fatal, because the click below needs the button to be on offer.
    ASSERT_TRUE(v.ui.actionButton->GetObject().ActiveSelf());
    EXPECT_EQ(v.ui.actionButton->Caption()->text, "ОСМОТРЕТЬ");
    std::string error;
    ASSERT_TRUE(ui.Click("ActionButton", error)) << error;
    Frames(3);
    EXPECT_TRUE(v.ui.messagePanel->ActiveSelf());
    EXPECT_EQ(v.ui.messageText->text, village::kSignpostMessage);

    // Turning away hides the offer again.
    v.rig.body->SetRotation(Quat::Euler(0, 180, 0));
    Frames(2);
    EXPECT_FALSE(v.ui.actionButton->GetObject().ActiveSelf());
}

// A walker's way must be clear of everything solid, or it would walk through a lamp
// post, a fence or a porch.
TEST_F(VillageWorld, EveryWalkersWayIsClearOfSolidThings) {
    Build();
    Frames(1);
    for (const village::Walker& w : village::kWalkers) {
        Object* walker = world.FindByPath(std::string("Walker_") + w.name);
        ASSERT_TRUE(walker) << w.name;
        auto* follower = walker->GetComponent<PathFollower>();
        ASSERT_TRUE(follower);
        EXPECT_FLOAT_EQ(follower->speed, 1.4f);
        EXPECT_TRUE(walker->GetComponent<Animator>()->GetBool(Animator::kIsWalking));
        auto* ahead = walker->GetComponentInChildren<StopOnTrigger>();
        ASSERT_TRUE(ahead);
        EXPECT_TRUE(ahead->GetObject().GetComponent<Collider>()->IsTrigger());
        const float length = follower->Length();
        std::vector<Collider*> touching;
        // Spheres of radius 0.35 every 0.5 overlap along the way, so a thin post cannot slip
        // between two samples on the path's line.
        for (float d = 0; d < length; d += 0.5f) {
            Vec3 at = follower->Spline().PointAtDistance(d);
            // Two heights stand in for a body: the spheres reach from 0.15 to 0.85 and from 0.95
            // to 1.65 above the path. A low kerb under 0.15 is therefore not an obstacle.
            for (float height : {0.5f, 1.3f}) {
                Physics::OverlapSphere(at + Vec3{0, height, 0}, 0.35f, touching);
                for (Collider* c : touching) {
                    Object& o = c->GetObject();
                    // The ground may be touched, and other walkers move, so where they stand now
                    // says nothing about the way.
                    if (o.GetComponent<TerrainCollider>() || o.Name().starts_with("Walker_")) continue;
                    ADD_FAILURE() << w.name << " at (" << at.x << ", " << at.z << ") walks into " << o.Path();
                }
            }
        }
    }
}

TEST_F(VillageWorld, VillagersLookAtTheCameraUnderTheirNamesAndMarkersFaceIt) {
    Build();
    // Pointers are gathered in sets, so the size of a set is the number of different meshes or
    // materials in use.
    std::set<const Mesh*> boardMeshes, nameMeshes;
    std::set<const Material*> boardMaterials;
    for (const village::NamePlate& p : village::kNamePlates) {
        SCOPED_TRACE(p.villager);
        Object* villager = world.FindByPath(std::string("Villager_") + p.villager);
        ASSERT_TRUE(villager);
        auto* look = villager->GetComponent<LookAtTarget>();
        ASSERT_TRUE(look);
        EXPECT_EQ(look->target.Get(), v.rig.camera.Get());
        ASSERT_TRUE(look->animationController);
        EXPECT_EQ(look->animationController->head->Name(), "Head");
        EXPECT_EQ(look->eyesWeight, 0.5f);
        Object* plate = villager->Find("NamePlate");
        ASSERT_TRUE(plate);
        EXPECT_TRUE(plate->GetComponent<LookAtCameraYOnly>());
        auto* board = plate->Find("Board")->GetComponent<MeshRenderer>();
        auto* name = plate->Find("Name")->GetComponent<MeshRenderer>();
        // The texture's name carries the text it was made from, which lets the lettering be
        // checked without reading pixels.
        EXPECT_EQ(name->SharedMaterial()->MainTexture()->Name(), std::string("Text:") + p.text);
        boardMeshes.insert(board->mesh.get());
        nameMeshes.insert(name->mesh.get());
        boardMaterials.insert(board->SharedMaterial().get());
    }
    // One mesh for all letters and boards, one material for the boards: they draw instanced.
    EXPECT_EQ(boardMeshes.size(), 1u);
    // With one board mesh established above, equal sets mean that the names use that very same
    // mesh.
    EXPECT_EQ(boardMeshes, nameMeshes);
    EXPECT_EQ(boardMaterials.size(), 1u);

    int markers = 0;
    std::set<const Mesh*> markerMeshes;
    world.VisitAll([&](Object& o) {
        if (!o.Name().starts_with("Marker")) return true;
        ++markers;
        EXPECT_TRUE(o.GetComponent<Billboard>()) << o.Path();
        markerMeshes.insert(o.GetComponent<MeshRenderer>()->mesh.get());
        return true;
    });
    // The number of markers may grow, but the meshes may not grow with it: ten or more markers
    // share exactly three.
    EXPECT_GE(markers, 10);
    EXPECT_EQ(markerMeshes.size(), 3u) << "one mesh per kind of marker";
}

}  // namespace
