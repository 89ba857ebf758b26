/*
 * Tests buying units and laying them out in a delivery zone, from the grid arithmetic to the
 * payment and the saved counts. PlaceItems is first tried alone on a bare zone; most other tests
 * use the Site fixture, set the saved values, call Load and then buy through the dialog. The
 * number of free cells limits what may be bought and paid for. Mat_Block_bought and
 * Mat_Block_inBox are stored separately, and at the start the second wins when it can be read.
 */
#include <gtest/gtest.h>

#include "SiteFixture.h"
#include "player/PlayerController.h"
#include "vehicles/GetInCar.h"

using namespace kh;
using test::Site;

namespace {

// Here placed is both the expected return value and the number of children, and offsets needs an
// entry for each placed unit because the check loop indexes it.
struct GridCase {
    const char* name;
    Vec3 box;
    Vec3 unit;
    float yaw;
    int amount;
    int placed;
    std::vector<Vec3> offsets;  // from the first cell, in world space
};

// Cells run along +x, then rows towards -z, then layers up; the zone's turn turns them.
TEST(PlaceItems, FillsTheGridInOrderAndStopsAtCapacity) {
    // The cells per axis are whole quotients of box and unit: 2x1x2 holds 4, and 2.42 / 0.8 =
    // 3.025 holds 3. A turn of 90 degrees carries +x to -z and -z to -x, so the second unit lies
    // at (0, 0, -1) and the third at (-1, 0, 0). A unit of zero width must give 0 and not an
    // endless row.
    const std::vector<GridCase> cases = {
        {"2x1x2 takes four, the fifth is refused", {2, 1, 2}, {1, 1, 1}, 0, 5, 4,
         {{0, 0, 0}, {1, 0, 0}, {0, 0, -1}, {1, 0, -1}}},
        {"a turned zone turns its rows", {2, 1, 2}, {1, 1, 1}, 90, 3, 3, {{0, 0, 0}, {0, 0, -1}, {-1, 0, 0}}},
        {"layers stack once a layer is full", {1, 2, 1}, {1, 1, 1}, 0, 2, 2, {{0, 0, 0}, {0, 1, 0}}},
        {"2.42 / 0.8 gives three in single precision", {2.42f, 0.41f, 0.41f}, {0.8f, 0.4f, 0.4f}, 0, 4, 3,
         {{0, 0, 0}, {0.8f, 0, 0}, {1.6f, 0, 0}}},
        {"a zero-size unit fits nowhere", {2, 1, 2}, {0, 1, 1}, 0, 1, 0, {}},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempStore store;
        World world;
        Object* zone = nullptr;
        Object* unit = nullptr;
        world.BuildScene("grid", [&](World& w) {
            zone = &w.CreateObject("Zone");
            zone->SetPosition({10, 0, 10});
            zone->SetRotation(Quat::Euler(0, c.yaw, 0));
            zone->AddComponent<BoxCollider>().size = c.box;
            unit = &w.CreateTemplate("Unit");
            unit->AddComponent<MeshRenderer>(Primitives::Box(c.unit), Material::Create("U"));
        });
        EXPECT_EQ(ShopManager::PlaceItems(*unit, c.amount, *zone), c.placed);
        ASSERT_EQ(zone->ChildCount(), c.placed);
        for (int i = 0; i < c.placed; ++i) {
            // Measured from the first unit, so the zone's own position drops out. With nothing
            // placed the loop does not run, and child 0 is not asked for.
            Vec3 d = zone->GetChild(i)->Position() - zone->GetChild(0)->Position();
            EXPECT_NEAR(d.x, c.offsets[size_t(i)].x, 1e-4f) << i;
            EXPECT_NEAR(d.y, c.offsets[size_t(i)].y, 1e-4f) << i;
            EXPECT_NEAR(d.z, c.offsets[size_t(i)].z, 1e-4f) << i;
        }
    }
}

TEST_F(Site, TheFirstCellIsInTheCornerAndAFreedCellIsRefilled) {
    Load();
    ShopManager::PlaceItems(*unitTemplate, 3, *zone);
    // Zone at (0, 0.5, 3), box 2.02 x 1.02 x 2.02: min x, min y, max z inset by half a unit.
    Vec3 first = zone->GetChild(0)->Position();
    // The box reaches 1.01 to each side and a unit is 1 wide: x = -1.01 + 0.5 = -0.51, y = 0.5 -
    // 0.51 + 0.5 = 0.49 and z = 3 + 1.01 - 0.5 = 3.51.
    EXPECT_NEAR(first.x, -0.51f, 1e-4f);
    EXPECT_NEAR(first.y, 0.49f, 1e-4f);
    EXPECT_NEAR(first.z, 3.51f, 1e-4f);
    Vec3 third = zone->GetChild(2)->Position();
    // The position was copied beforehand, and a frame follows so that the unit is gone before the
    // next is placed. Two children remain, so the new unit becomes child 2 and must take the old
    // place.
    world.Destroy(zone->GetChild(2));
    Frames(1);
    ShopManager::PlaceItems(*unitTemplate, 1, *zone);
    EXPECT_NEAR((zone->GetChild(2)->Position() - third).Length(), 0, 1e-4f);
}

TEST_F(Site, APurchaseIsPaidCountedLaidOutAndSavedAtOnce) {
    PreferenceStore::SetInt("Balance", 5000);
    Load();
    Buy(3);
    // A unit costs 400, so three take 1200 from 5000.
    EXPECT_EQ(MoneyManager::Balance(), 3800);
    EXPECT_EQ(managers.Message(), "3 материалов было куплено за 1200 Руб.\nОни будут доставлены вам бесплатно");
    EXPECT_EQ(zone->ChildCount(), 3);
    EXPECT_FALSE(shop->shopPanel->ActiveSelf());
    store.Restart();  // a kill right after the purchase
    EXPECT_EQ(PreferenceStore::GetInt("Mat_Block_bought"), 3);
    EXPECT_EQ(PreferenceStore::GetInt("Mat_Block_inBox"), 3);
}

TEST_F(Site, ADialogOffersNoMoreThanFitsAndANearlyFullZoneChargesOnlyWhatIsPlaced) {
    zoneBox = {2.02f, 1.02f, 2.02f};  // four cells
    PreferenceStore::SetInt("Balance", 5000);
    PreferenceStore::SetInt("Mat_Block_inBox", 3);
    Load();
    shop->BuyItemDialog(0, 6);
    // Four cells with three units leave room for one, so the wish for 6 is cut to 1 and the text
    // names the price of one.
    EXPECT_EQ(shop->buySlider->MaxValue(), 1);
    EXPECT_EQ(shop->descriptionText->text, "Вы хотите купить 1 (Бетонные блоки) за 400 Руб.?");
    EXPECT_EQ(shop->titleText->text, "Купить (Бетонные блоки)");
    EXPECT_EQ(shop->choiceText->text, "Выберете сколько хотите купить");
    shop->buySlider->SetMaxValue(6);  // a stale dialog asks for more than fits
    shop->buySlider->SetValue(3);
    shop->ButtonClickBuy(0);
    // The slider asks for 3 but one cell is free: one unit is placed and 400 paid, not 1200.
    EXPECT_EQ(MoneyManager::Balance(), 4600);
    EXPECT_EQ(PreferenceStore::GetInt("Mat_Block_bought"), 1);
    EXPECT_EQ(zone->ChildCount(), 4);

    shop->BuyItemDialog(0, 5);
    shop->ButtonClickBuy(0);
    // The zone is now full, so the purchase must leave both the balance and the bought count as
    // they were.
    EXPECT_EQ(MoneyManager::Balance(), 4600);
    EXPECT_EQ(PreferenceStore::GetInt("Mat_Block_bought"), 1);
    // Searching backwards from position 0 can match at the very start alone, so this checks how
    // the message begins.
    EXPECT_EQ(managers.Message().rfind("Места для загрузки Unit больше нет!", 0), 0u) << managers.Message();
}

TEST_F(Site, ShortOfMoneyNothingIsWrittenOrPlaced) {
    PreferenceStore::SetInt("Balance", 300);
    Load();
    Buy(1);
    EXPECT_EQ(managers.Message(), ShopManager::kNoMoney);
    // The key must be absent, not 0: at 300 against a price of 400 nothing may be written at all.
    EXPECT_FALSE(PreferenceStore::HasKey("Mat_Block_bought"));
    EXPECT_EQ(zone->ChildCount(), 0);
}

// An empty optional means that the key is not written. With inBoxIsText a string is stored under
// the number's key and the inBox value is ignored.
struct StartCase {
    const char* name;
    std::optional<int> bought, inBox;
    bool inBoxIsText;
    int laidOut;
};

TEST(ShopStart, LaysOutTheSavedUnitsWithBadValuesClamped) {
    // A saved zone count of 0 still beats 5 bought, -4 is raised to 0, and 99 or 999 is cut to the
    // four cells. A text value counts as missing, so the 2 bought are laid out.
    const std::vector<StartCase> cases = {
        {"nothing saved", {}, {}, false, 0},
        {"bought only", 3, {}, false, 3},
        {"the zone's count wins", 5, 0, false, 0},
        {"a negative count", 5, -4, false, 0},
        {"more than the zone holds", 5, 99, false, 4},
        {"bought beyond the count", 999, {}, false, 4},
        {"a count of the wrong type reads as absent", 2, 0, true, 2},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fixture can't be created without a TestBody, so an empty one is supplied. This gives
        // each case its own store and world; SetUp has to be called by hand because the test
        // runner does not know this object.
        struct Run : Site {
            void TestBody() override {}
        } site;
        site.SetUp();
        if (c.bought) PreferenceStore::SetInt("Mat_Block_bought", *c.bought);
        if (c.inBoxIsText) PreferenceStore::SetString("Mat_Block_inBox", "x");
        else if (c.inBox) PreferenceStore::SetInt("Mat_Block_inBox", *c.inBox);
        site.Load();
        EXPECT_EQ(site.zone->ChildCount(), c.laidOut);
    }
}

TEST_F(Site, UnknownNameIsReportedAndNothingSaved) {
    Load();
    // No item of the shop has this name, so the call must not fall back to another item and save a
    // count for it.
    shop->UpdateItemCount("Гвозди");
    EXPECT_FALSE(PreferenceStore::HasKey("Mat_Block_inBox"));
}

}  // namespace

namespace {

TEST_F(Site, GettingIntoACarClosesTheStandAndFreesTheLook) {
    Load();
    shop->OpenShopPanelCar();
    shop->BuyItemDialog(0, 6);
    // Makes sure the open panels really hold the look, so that the false at the end is a change
    // and not the starting value.
    ASSERT_TRUE(PlayerController::stopRotate);
    // Raises the event without a car in the scene, so the shop's own listener has to close both
    // panels and release the look.
    GetInCar::actionSit.Raise();
    EXPECT_FALSE(shop->shopPanel->ActiveSelf());
    EXPECT_FALSE(shop->buyPanel->ActiveSelf());
    EXPECT_FALSE(PlayerController::stopRotate);
}

}  // namespace
