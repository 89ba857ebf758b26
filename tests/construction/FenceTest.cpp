/*
 * Tests a fence of four sections, built by carrying one piece at a time from a pile. Load wires
 * the building manager, the picker, the gate watcher and the checklist into one scene. TakePiece
 * then aims at the pile and clicks the take button, and Nail aims at a section and clicks the put
 * button, so each Nail needs a TakePiece before it. Progress is kept in two saved counters,
 * Fence_Build for sections and Fence_Pile for pieces used, which the tests either read back or set
 * before Load.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Eye.h"
#include "construction/ActivateObjects.h"
#include "construction/BuildingManager.h"
#include "construction/ListMaterials.h"
#include "construction/MaterialPicker.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "player/PlayerSceneResets.h"
#include "player/TempStore.h"

using namespace kh;

namespace {

// A pile of four pieces straight ahead (3 m), a fence of four sections stacked to the right
// (turn 45°), the gate that shows once the fence stands, and the checklist.
struct Fence : ::testing::Test {
    test::TempStore store;
    World world;
    PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();
    // A handle reads as false once its object is destroyed; the tests rely on this to see that the
    // pile and the parts of the checklist are gone.
    Handle<Object> camera, hold, pile, gate, player;
    Handle<BuildingManager> fence;
    Handle<MaterialPicker> picker;
    Handle<Button> take, put, putBack;
    Handle<ListMaterials> list;
    std::shared_ptr<Material> wood = Material::Create("Wood");

    void SetUp() override { RegisterPlayerSceneResets(); }

    // Creates the button switched off, so that the ActiveSelf checks in TakePiece and Nail prove
    // that looking at the target brought it up.
    static Button& HiddenButton(Object& canvas, const char* name) {
        Button& b = UiBuilder::CreateButton(canvas, name, "");
        b.GetObject().SetActive(false);
        return b;
    }

    // May be called again in the same test: it builds the scene anew and points the handles at the
    // new objects.
    void Load() {
        world.BuildScene("fence", [&](World& w) {
            Object& canvas = w.CreateObject("Canvas");
            canvas.AddComponent<Canvas>();
            take = &HiddenButton(canvas, "Take");
            put = &HiddenButton(canvas, "Put");
            putBack = &HiddenButton(canvas, "PutBack");
            test::MakeEye(w, camera, hold);
            player = &w.CreateObject("Player");

            Object& p = w.CreateObject("Pile");
            p.SetTag("FencePile");
            p.SetPosition({0, 1, 3});
            p.AddComponent<BoxCollider>();
            pile = &p;
            Object& f = w.CreateObject("Fence");
            auto& manager = f.AddComponent<BuildingManager>();
            auto& pk = w.CreateObject("Picker").AddComponent<MaterialPicker>();
            // Each pass adds one piece under the pile and one section under the fence. Child i
            // therefore matches entry i of buildingMaterials and of constructionElements, which
            // the restart test depends on when it reads children by number.
            for (int i = 0; i < 4; ++i) {
                Object& piece = w.CreateObject("Piece", &p);
                piece.SetTag("FenceBoard");
                pk.buildingMaterials.push_back(&piece);
                Object& e = w.CreateObject("Section", &f);
                // Sections carry the same tag as the pieces, unlike the bench, where objectTag
                // does the matching.
                e.SetTag("FenceBoard");
                e.SetPosition({2, 1 + 1.2f * float(i), 2});  // stacked, so that built ones never hide the next
                e.AddComponent<MeshRenderer>(Primitives::Box({0.5f, 0.5f, 0.5f}), wood);
                e.AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
                e.SetActive(false);
                manager.constructionElements.push_back(&e);
            }
            manager.materialHold = hold;
            manager.transparentMaterial = Material::Create("Ghost");
            manager.putMaterialButton = put;
            manager.saveKey = "Fence_Build";
            fence = &manager;
            pk.parentTag = "FencePile";
            pk.materialHoldPosition = hold;
            pk.instanceSaveKey = "Fence_Pile";
            pk.playerTransform = player;
            // The link is set in this direction only; the manager's own materialPicker is left
            // unset here.
            pk.buildingManager = &manager;
            pk.takeMaterialButton = take;
            pk.removeMaterialButton = putBack;
            picker = &pk;

            Object& g = w.CreateObject("Gate");
            g.SetActive(false);
            gate = &g;
            // Sits on an object of its own because the gate starts inactive and has to be switched
            // on from outside.
            auto& show = w.CreateObject("GateWatcher").AddComponent<ActivateObjects>();
            show.buildingManager = &manager;
            show._object = &g;

            auto& l = w.CreateObject("Checklist").AddComponent<ListMaterials>();
            // The four values are the pile, the name shown, the hint where to get it and the
            // picker; the state of the pile decides which of them appear in the line.
            l.materialList.push_back({&p, "Секции забора", "их выдаст соседка Анна", &pk});
            l.button = &w.CreateObject("ListButton", &canvas);
            l.panel = &w.CreateObject("ListPanel", &canvas);
            l.panelParent = &w.CreateObject("Lines", l.panel.Get());
            // A template for the lines, with the Text on a child object, so readers of a line have
            // to search its children.
            Object& line = w.CreateTemplate("Line");
            UiBuilder::CreateText(line, "Text", "");
            l.itemTemplate = &line;
            l.buildingManager = &manager;
            list = &l;
        });
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(0.02f);
    }
    // At the pile, or at section `section` up the stack.
    void Aim(bool atFence, int section = 0) {
        // Sections stand at x = 2, z = 2, so the level distance from the eye is the root of 8,
        // about 2.828, and the turn is 45 degrees. Section 1 is 1.2 higher than the eye, which
        // gives a pitch of about -23 degrees. When aiming at the pile the section is ignored.
        float pitch = -std::atan2(1.2f * float(section), 2.828f) * 57.29578f;
        camera->SetRotation(atFence ? Quat::Euler(pitch, 45, 0) : Quat::Euler(0, 0, 0));
        Frames(2);
    }
    void TakePiece() {
        Aim(false);
        // Stops here if the button is hidden, so a click can't slip through on a button the player
        // would not see.
        ASSERT_TRUE(take->GetObject().ActiveSelf());
        take->Click();
        Frames(2);
    }
    void Nail(int section) {
        Aim(true, section);
        ASSERT_TRUE(put->GetObject().ActiveSelf());
        put->Click();
        Frames(1);
    }
};

TEST_F(Fence, FourPiecesBuildItThePileGoesAndTheGateShowsWithinAFrame) {
    Load();
    EXPECT_FALSE(fence->CheckIsBuilt());
    // Each round moves the hand from 0 to 1 and back to 0 and raises the saved count by one, so
    // the save must happen per section and not at the end.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        TakePiece();
        EXPECT_EQ(hold->ChildCount(), 1);
        Nail(i);
        EXPECT_EQ(hold->ChildCount(), 0);
        EXPECT_EQ(PreferenceStore::GetInt("Fence_Build"), i + 1);
    }
    EXPECT_TRUE(fence->CheckIsBuilt());
    // One frame is the limit being tested: by its end the pile must be destroyed and the gate
    // active.
    Frames(1);
    EXPECT_FALSE(pile);
    EXPECT_TRUE(gate->ActiveSelf());
    store.Restart();
    EXPECT_EQ(PreferenceStore::GetInt("Fence_Pile"), 4);
}

TEST_F(Fence, WalkingTooFarPutsThePieceBackAndAPutWithoutAPickerIsRefused) {
    Load();
    TakePiece();
    // Moves the player object alone. The camera is a separate object and still faces the pile, so
    // the return is caused by the player's distance and not by the view.
    player->SetPosition({0, 0, 40});
    Frames(1);
    EXPECT_EQ(hold->ChildCount(), 0);
    EXPECT_TRUE(pile->GetChild(0)->ActiveSelf());
    // Putting the piece back must also clear the manager's link to the picker, which the second
    // half of this test needs empty.
    EXPECT_FALSE(fence->materialPicker);

    // Something else tagged like a piece in the hand, with no picker registered.
    Object& stray = world.CreateObject("Stray", hold.Get());
    stray.SetTag("FenceBoard");
    Frames(1);
    Aim(true);
    // Called directly and not through the button, so the refusal is tested in the manager itself:
    // the index stays 0 and no key is written.
    fence->CheckDistanceAndActivate();
    EXPECT_EQ(fence->currentMaterialIndex, 0);
    EXPECT_FALSE(PreferenceStore::HasKey("Fence_Build"));
}

TEST_F(Fence, ARestartShowsTheInstalledSectionsAndAFinishedOneRemovesTheChecklist) {
    // Both counters must be set before Load, because the scene takes them up at its start. With 2
    // in each, sections 0 and 1 are shown and pieces 0 and 1 are hidden.
    PreferenceStore::SetInt("Fence_Build", 2);
    PreferenceStore::SetInt("Fence_Pile", 2);
    Load();
    EXPECT_TRUE(fence->GetObject().GetChild(1)->ActiveSelf());
    EXPECT_FALSE(fence->GetObject().GetChild(2)->ActiveSelf());
    EXPECT_FALSE(pile->GetChild(1)->ActiveSelf());
    EXPECT_TRUE(pile->GetChild(2)->ActiveSelf());
    EXPECT_TRUE(list->button);

    // A second store takes over for the finished case. With all four sections saved, the pile and
    // the checklist's button and panel must be gone after Load.
    test::TempStore fresh;
    PreferenceStore::SetInt("Fence_Build", 4);
    PreferenceStore::SetInt("Fence_Pile", 4);
    Load();
    EXPECT_FALSE(list->button);
    EXPECT_FALSE(list->panel);
    EXPECT_FALSE(pile);
}

TEST_F(Fence, ChecklistLinesInTheirThreeForms) {
    Load();
    // Keeps its own handle to the pile. The same record gives all three forms as the pile goes
    // from active to inactive to destroyed.
    MaterialInfo m{pile, "Секции забора", "их выдаст соседка Анна", picker};
    EXPECT_EQ(ListMaterials::Line(1, m), "1. Секции забора, установлено: 0 из 4");
    pile->SetActive(false);
    EXPECT_EQ(ListMaterials::Line(2, m), "2. Нужно купить Секции забора, их выдаст соседка Анна");
    world.Destroy(pile.Get());
    Frames(1);
    EXPECT_EQ(ListMaterials::Line(3, m), "3. Секции забора - Установлено");
    list->UpdateInfo();
    Frames(1);
    // One entry in materialList must give exactly one line, numbered from 1.
    ASSERT_EQ(list->panelParent->ChildCount(), 1);
    EXPECT_EQ(list->panelParent->GetChild(0)->GetComponentInChildren<Text>(true)->text, "1. Секции забора - Установлено");
}

}  // namespace
