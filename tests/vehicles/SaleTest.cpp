/*
 * Tests the two ways a locked car is earned: buying it from a seller and watching adverts. The
 * fixture adds both to one CarWorld scene, wired to the same door, and calls their trigger hooks
 * directly with a tagged collider instead of walking the player there. A test stores its balance
 * and progress first, then calls Build, then enters a trigger and clicks or reports an advert.
 * Results show in the door's lock, the panels, the balance and the static stopRotate flag.
 */
#include <gtest/gtest.h>

#include "CarScene.h"
#include "platform/storage/PreferenceStore.h"
#include "player/MoneyManager.h"
#include "player/PlayerController.h"
#include "player/TempStore.h"
#include "vehicles/BuyAvto.h"
#include "vehicles/RewardMTZ.h"

using namespace kh;

namespace {

struct Sale : ::testing::Test {
    test::TempStore store;
    test::CarWorld car;
    Handle<BuyAvto> seller;
    Handle<RewardMTZ> reward;
    Handle<Object> salePanel, rewardPanel;
    Handle<Text> saleText, rewardText;
    Handle<Button> buy;
    Handle<BoxCollider> visitor;  // tagged "Player", handed to the trigger hooks

    // Call it after the stored values are set, since the components pick them up as the scene
    // starts. It may be called twice in one test; the handles then point into the newer scene.
    void Build() {
        car.BuildCar(test::Controller::Fuller, false);
        World& w = car.world;
        Object& canvas = *car.hud;
        Object& s = w.CreateObject("Seller");
        Object& panel = w.CreateObject("SalePanel", &canvas);
        panel.SetActive(false);
        saleText = &w.CreateObject("SaleText", &panel).AddComponent<Text>();
        Object& b = w.CreateObject("Buy", &panel);
        buy = &b.AddComponent<Button>();
        // The tests read the price through buy->Caption(), so the button needs a text beneath it.
        w.CreateObject("Caption", &b).AddComponent<Text>();
        auto& sale = s.AddComponent<BuyAvto>();
        sale.inCar = car.door;
        sale.spawnCar = car.spawn;
        sale.panel = &panel;
        sale.textInfo = saleText;
        sale.buyButton = buy;
        // A place of the seller's own, which a purchase hands to the spawner as its new default.
        sale.carPositionDefault = {30, 0.6f, 40};
        sale.carRotationDefault = {0, 90, 0};
        Object& r = w.CreateObject("Reward");
        Object& rp = w.CreateObject("RewardPanel", &canvas);
        rp.SetActive(false);
        auto& mtz = r.AddComponent<RewardMTZ>();
        mtz.p_Reward = &rp;
        mtz.inCar = car.door;
        rewardText = &w.CreateObject("RewardText", &rp).AddComponent<Text>();
        mtz.text = rewardText;
        mtz.playerController = car.controller;
        Object& v = w.CreateObject("Visitor");
        v.SetTag("Player");
        v.SetPosition({50, 0, 50});  // away from the player, whom it would shove aside
        visitor = &v.AddComponent<BoxCollider>();
        seller = &sale, reward = &mtz, salePanel = &panel, rewardPanel = &rp;
        // Locked before the first frames run, so a stored purchase or finished reward has to lift
        // this lock during the two frames that follow.
        car.door->SetLockDoor(true);
        car.Frames(2);
    }
};

TEST_F(Sale, ThePriceFollowsTheHouseAndADoubleClickPaysOnce) {
    PreferenceStore::SetInt("Balance", 60000);
    Build();
    seller->OnTriggerEnter(*visitor);
    EXPECT_TRUE(salePanel->ActiveSelf());
    EXPECT_EQ(buy->Caption()->text, "Куплю за 50000");
    EXPECT_EQ(saleText->text, BuyAvto::kOfferText);

    // The panel still offers 50000, but the price is worked out again at the click, so 27000 is
    // paid.
    PreferenceStore::SetInt("HomeStatus", 1);  // the house was finished while he talked
    buy->onClick.Invoke();
    // After the first click 33000 is left, enough to pay 27000 again. Only a guard against a
    // second sale, not lack of money, keeps the balance right.
    buy->onClick.Invoke();
    EXPECT_EQ(MoneyManager::Balance(), 60000 - 27000);
    EXPECT_FALSE(car.door->LockDoor());
    EXPECT_EQ(car.spawn->CarPositionDefault(), (Vec3{30, 0.6f, 40}));
    // The seller removes itself after the sale; the handle is empty once a frame has passed.
    car.Frames(1);
    EXPECT_FALSE(seller);
    store.Restart();
    EXPECT_EQ(PreferenceStore::GetInt("BuyCar"), 1);
}

TEST_F(Sale, NotEnoughMoneyKeepsTheCarLockedAndLeavingClosesThePanel) {
    // One short of the 50000 price, to pin the boundary.
    PreferenceStore::SetInt("Balance", 49999);
    Build();
    seller->OnTriggerEnter(*visitor);
    buy->onClick.Invoke();
    EXPECT_EQ(MoneyManager::Balance(), 49999);
    EXPECT_TRUE(car.door->LockDoor());
    EXPECT_TRUE(salePanel->ActiveSelf());
    seller->OnTriggerExit(*visitor);
    EXPECT_FALSE(salePanel->ActiveSelf());
    EXPECT_EQ(saleText->text, "");
    buy->onClick.Invoke();
    EXPECT_EQ(MoneyManager::Balance(), 49999);
}

TEST_F(Sale, AStoredPurchaseIsAppliedAtStart) {
    PreferenceStore::SetInt("BuyCar", 1);
    Build();
    // With the purchase already stored, the seller is gone by the end of Build and the door is
    // open without a click.
    EXPECT_FALSE(seller);
    EXPECT_FALSE(car.door->LockDoor());
}

TEST_F(Sale, TheThirdAdvertUnlocksTheTruckAndReleasesTheLook) {
    // One advert is already counted, so the first call below makes two and must leave the door
    // locked, and the second makes three and opens it.
    PreferenceStore::SetInt("RewardIndex", 1);
    Build();
    EXPECT_EQ(RewardMTZ::S.Get(), reward.Get());
    EXPECT_EQ(rewardText->text, "Просмотрено 1 из 3");
    reward->OnTriggerEnter(*visitor);
    EXPECT_TRUE(PlayerController::stopRotate);
    RewardMTZ::AdvertWatched();
    EXPECT_EQ(rewardText->text, "Просмотрено 2 из 3");
    EXPECT_TRUE(car.door->LockDoor());
    // Set just before the last advert, so the -1 below shows that finishing the reward also lets
    // go of the finger that was turning the view.
    car.controller->rightFingerId = 3;
    RewardMTZ::AdvertWatched();
    EXPECT_FALSE(car.door->LockDoor());
    EXPECT_FALSE(rewardPanel->ActiveSelf());
    EXPECT_FALSE(PlayerController::stopRotate);
    EXPECT_EQ(car.controller->rightFingerId, -1);
    EXPECT_FALSE(reward->GetObject().ActiveSelf());
    store.Restart();
    EXPECT_EQ(PreferenceStore::GetInt("RewardIndex"), 3);
}

TEST_F(Sale, GettingIntoACarClosesBothPanelsAndFreesTheLook) {
    PreferenceStore::SetInt("RewardIndex", 7);  // clamped: already earned
    Build();
    EXPECT_FALSE(car.door->LockDoor());
    // Starts over in a second scene with nothing earned, so that both panels can be opened.
    PreferenceStore::SetInt("RewardIndex", 0);
    Build();
    // Seat refuses a locked car, and this test needs the player to get in while neither the sale
    // nor the reward is complete.
    car.door->SetLockDoor(false);
    seller->OnTriggerEnter(*visitor);
    reward->OnTriggerEnter(*visitor);
    // Establishes that the look really was blocked; otherwise the final check would hold without
    // anything being released.
    ASSERT_TRUE(PlayerController::stopRotate);
    car.door->Seat();
    ASSERT_TRUE(car.door->IsPlayerInCar());
    EXPECT_FALSE(salePanel->ActiveSelf());
    EXPECT_FALSE(rewardPanel->ActiveSelf());
    EXPECT_FALSE(PlayerController::stopRotate);
}

}  // namespace
