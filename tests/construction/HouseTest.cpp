/*
 * Tests how units taken from a zone become the elements of a house module, up to the finished
 * module and house. Saved values are set before Load, since the scene takes them up at its start;
 * Take, Buy, Aim and Install then play the game. Mat_Block_inBox counts the units in the zone and
 * House_M01 the installed elements, and the tests restart the store to see that both were saved
 * together. The last test calls CompletionList directly with records of its own.
 */
#include <gtest/gtest.h>

#include "SiteFixture.h"

using namespace kh;
using test::Look;
using test::Site;

namespace {

TEST_F(Site, TakingHidesTheTopUnitAndPuttingBackKeepsTheCount) {
    PreferenceStore::SetInt("Mat_Block_inBox", 3);
    Load();
    Take();
    EXPECT_EQ(hold->ChildCount(), 1);
    // Of three units the top one is child 2. It is hidden and not destroyed, so putting it back
    // can show the same unit again and the count stays 3.
    EXPECT_FALSE(zone->GetChild(2)->ActiveSelf());
    EXPECT_TRUE(replace->GetObject().ActiveSelf());
    replace->Click();
    Frames(2);
    EXPECT_EQ(hold->ChildCount(), 0);
    EXPECT_EQ(Lying(), 3);
    EXPECT_EQ(PreferenceStore::GetInt("Mat_Block_inBox"), 3);
}

TEST_F(Site, TheNextElementShowsAsAGhostOnlyWhileMaterialIsInHand) {
    PreferenceStore::SetInt("Mat_Block_inBox", 3);
    Load();
    Object* next = module->GetChild(0);
    EXPECT_FALSE(next->ActiveSelf());
    Take();
    EXPECT_TRUE(next->ActiveSelf());
    EXPECT_EQ(next->GetComponent<MeshRenderer>()->SharedMaterial(), ghost);
    replace->Click();
    Frames(2);
    EXPECT_FALSE(next->ActiveSelf());
    // The element's own material must be back even though it is hidden again; otherwise it could
    // later appear as a ghost when it is built.
    EXPECT_EQ(next->GetComponent<MeshRenderer>()->SharedMaterial(), solid);
}

TEST_F(Site, AnUnbuiltPrerequisiteShowsNoGhost) {
    PreferenceStore::SetInt("Mat_Block_inBox", 3);
    Load();
    Object& prerequisite = world.CreateObject("PrerequisiteDone");
    prerequisite.SetActive(false);
    // Added after Load and before Take, so the manager has to look at its dependencies when
    // material comes to the hand. An inactive object counts as not built.
    module->GetComponent<BuildingManager3>()->dependencies.push_back(&prerequisite);
    Take();
    EXPECT_FALSE(module->GetChild(0)->ActiveSelf());
}

// The unit hidden for the hand is the one consumed, even when later purchases put
// new units after it in the zone.
TEST_F(Site, TakeBuyMoreInstallRestartLeavesBoughtMinusInstalled) {
    PreferenceStore::SetInt("Balance", 5000);
    PreferenceStore::SetInt("Mat_Block_bought", 2);
    Load();
    EXPECT_EQ(zone->ChildCount(), 2);
    Take();
    Buy(2);
    EXPECT_EQ(zone->ChildCount(), 4);
    Install();
    EXPECT_EQ(hold->ChildCount(), 0);
    EXPECT_TRUE(module->GetChild(0)->ActiveSelf());
    EXPECT_EQ(module->GetChild(0)->GetComponent<MeshRenderer>()->SharedMaterial(), solid);
    // Two units plus two bought make four, and the install removes one. Had it removed a newly
    // bought unit, there would still be three children but one of them hidden, which is why Lying
    // is checked as well.
    EXPECT_EQ(zone->ChildCount(), 3);
    EXPECT_EQ(Lying(), 3);
    store.Restart();
    EXPECT_EQ(PreferenceStore::GetInt("Mat_Block_inBox"), 3);
    EXPECT_EQ(PreferenceStore::GetInt("House_M01"), 1);
}

TEST_F(Site, AQuitRightAfterAnInstallKeepsTheZoneCountWithTheModule) {
    PreferenceStore::SetInt("Mat_Block_inBox", 3);
    Load();
    Take();
    Aim(Look::Element);
    // The click must write both numbers itself: the module goes from 0 to 1 and the zone from 3 to
    // 2.
    action->Click();
    store.Restart();  // no frame after the press: the zone's count must already be saved
    EXPECT_EQ(PreferenceStore::GetInt("House_M01"), 1);
    EXPECT_EQ(PreferenceStore::GetInt("Mat_Block_inBox"), 2);
}

TEST_F(Site, TheLastElementCompletesTheModuleAndTheHouseInOneSave) {
    // These sizes have to be set before Load. With one module of one element, a single install is
    // the last step of both the module and the house.
    numberModules = 1;
    elementCount = 1;
    PreferenceStore::SetInt("Mat_Block_inBox", 1);
    Load();
    Take();
    Install();
    EXPECT_TRUE(done->ActiveSelf());
    EXPECT_FALSE(module);
    EXPECT_EQ(managers.Message(), BuildingManager3::kHouseDone);
    store.Restart();  // a kill: nothing but what was saved survives
    EXPECT_EQ(PreferenceStore::GetInt("House_M01"), 1);
    EXPECT_EQ(PreferenceStore::GetInt("Finish_Home"), 1);
    EXPECT_EQ(PreferenceStore::GetInt("HomeStatus"), 1);
    EXPECT_EQ(StatusBuilding::index, 0);  // the car price changes from the next start
}

TEST_F(Site, ACompleteSavedModuleIsGoneAtStartAndAReloadForgetsTheHouse) {
    // Three is a full module at the fixture's usual size, while the 2 used in the next test leaves
    // the module standing.
    PreferenceStore::SetInt("House_M01", 3);
    PreferenceStore::SetInt("Finish_Home", 18);
    PreferenceStore::SetInt("HomeStatus", 1);
    Load();
    EXPECT_TRUE(done->ActiveSelf());
    EXPECT_FALSE(module);
    EXPECT_EQ(BuildingManager3::countModules, 18);
    EXPECT_EQ(StatusBuilding::index, 1);
    PreferenceStore::DeleteAll();  // a new game: the store is wiped, then the scene reloads
    // The two counters are static and outlive the objects of a scene, so wiping the store is not
    // enough; loading a scene has to set them back to 0.
    world.BuildScene("empty", [](World&) {});
    EXPECT_EQ(BuildingManager3::countModules, 0);
    EXPECT_EQ(StatusBuilding::index, 0);
}

TEST_F(Site, ASavedCounterOutOfRangeIsClamped) {
    for (int saved : {-5, 2}) {
        SCOPED_TRACE(saved);
        PreferenceStore::SetInt("House_M01", saved);
        Load();
        ASSERT_TRUE(module);
        // -5 is raised to 0, so no element shows; 2 is in range and stays, so elements 0 and 1
        // show and the later ones do not.
        const int shown = saved < 0 ? 0 : saved;
        for (int i = 0; i < elementCount; ++i) EXPECT_EQ(module->GetChild(i)->ActiveSelf(), i < shown) << i;
        EXPECT_EQ(module->GetComponent<BuildingManager3>()->currentMaterialIndex, shown);
    }
}

struct ListCase {
    const char* name;
    std::vector<int> unblocking;  // indices of the records below
    std::string expected;
};

// Records: A (not built), B (built, followed by C), C (not built), and D (built) whose
// followers lead back to itself.
TEST(CompletionMessage, NamesUnbuiltModulesAndLooksThroughBuiltOnes) {
    World world;
    std::vector<Object*> objects;
    world.BuildScene("list", [&](World& w) {
        for (const char* n : {"A", "B", "C", "D"}) objects.push_back(&w.CreateObject(n));
    });
    // An inactive object stands for a module not built yet, so A and C are unbuilt and B and D are
    // built.
    objects[0]->SetActive(false);
    objects[2]->SetActive(false);
    Dependency a{objects[0], "A", {}}, c{objects[2], "C", {}};
    Dependency b{objects[1], "B", {c}};
    Dependency d{objects[3], "D", {}};
    // The followers are nested by value, so the loop is imitated by repeating D with the same
    // object inside itself. The search has to stop at the repeat and still reach C, which comes
    // after it.
    d.dependencies = {Dependency{objects[3], "D", {Dependency{objects[3], "D", {}}}}, c};
    std::vector<Dependency> records = {a, b, c, d};
    const std::vector<ListCase> cases = {
        {"one unbuilt, one built with an unbuilt follower", {0, 1}, "A;\nC;"},
        {"nothing follows", {}, ""},
        {"a record leading back to itself stops", {3}, "C;"},
    };
    for (const ListCase& lc : cases) {
        SCOPED_TRACE(lc.name);
        std::vector<Dependency> list;
        for (int i : lc.unblocking) list.push_back(records[size_t(i)]);
        // For A and B the list names A, passes over the built B to its follower C, and gives
        // "A;\nC;": a semicolon after each name and no line break at the end.
        EXPECT_EQ(BuildingManager3::CompletionList(list), lc.expected);
    }
}

}  // namespace
