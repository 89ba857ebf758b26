/*
 * Builds the whole village and compares two sets of quest names: those that components and
 * dialogues read, and those that dialogue answers write. Names held by components are gathered
 * while the scene is built, and those in dialogues after the first frame, when the villagers have
 * their dialogue loaded. A name found in only one of the sets fails the test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiSystem.h"
#include "player/TempStore.h"
#include "quests/DialogManager.h"
#include "quests/FenceQuest.h"
#include "quests/QuestActivate.h"
#include "quests/QuestInventory.h"
#include "quests/QuestWithCollect.h"
#include "quests/SearchQuest.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/VillageScene.h"

namespace kh::test {
namespace {

// The quest names of the village agree: a misspelt name would never start or never end.
TEST(VillageQuests, EveryQuestNameReadIsWrittenAndEveryOneWrittenIsRead) {
    Log::SetQuiet(true);
    TempStore store;
    World world;
    world.AddSystem<InputSystem>();
    world.AddSystem<UiSystem>();
    world.AddSystem<PhysicsWorld>();
    std::set<std::string> read, written;
    bool componentsActive = true;
    world.BuildScene("Village", [&](World& w) {
        SceneBuilder b(w);
        BuildVillage(b);
        // Quest components start active and hide themselves.
        for (auto* c : w.FindAll<QuestActivate>()) read.insert(c->lastQuestName);
        for (auto* c : w.FindAll<QuestWithCollect>()) read.insert(c->questName);
        for (auto* c : w.FindAll<SearchQuest>()) read.insert(c->questName);
        for (auto* c : w.FindAll<QuestInventory>()) read.insert(c->questName);
        // This quest keeps its name in a constant rather than a field, so the name is added once
        // if such a component exists.
        if (!w.FindAll<FenceQuest>().empty()) read.insert(FenceQuest::kQuestName);
        w.VisitAll([&](Object& o) {
            bool quest = o.GetComponent<QuestActivate>() || o.GetComponent<QuestWithCollect>() ||
                         o.GetComponent<SearchQuest>() || o.GetComponent<FenceQuest>();
            // Has to be checked before the first frame, since quest components may hide themselves
            // once they run.
            if (quest && !o.ActiveInHierarchy()) componentsActive = false;
            return true;
        });
    });
    EXPECT_TRUE(componentsActive) << "a quest component that starts inactive never subscribes";
    // The dialogues are looked at only after this frame; the ASSERT below stops the test if one is
    // not loaded.
    world.Frame(0.02f);
    std::vector<DialogManager*> villagers = world.FindAll<DialogManager>();
    EXPECT_EQ(villagers.size(), 8u);
    for (DialogManager* d : villagers) {
        ASSERT_TRUE(d->dialog) << d->dialogName;
        read.insert(d->DialogQuestName);
        for (const DialogNode& n : d->dialog->nodes) {
            for (const NpcTextVariant& t : n.NpcTexts)
                if (t.QuestName) read.insert(*t.QuestName);
            for (const DialogAnswer& a : n.Answers) {
                if (!a.QuestName) continue;
                read.insert(*a.QuestName);
                // Naming a quest counts as reading it, but writing needs a value above 0 or a
                // payment. An answer with value 0 and no payment therefore adds its name to the
                // read set alone.
                if (a.QuestValue > 0 || a.RemoveMoney) written.insert(*a.QuestName);
            }
        }
    }
    // Equality covers both directions: a name that is read but not written, and one that is
    // written but not read.
    EXPECT_EQ(read, written);
}

}  // namespace
}  // namespace kh::test
