// The item shop: prices, the order of the checks, the quantity and yes/no purchases,
// one purchase per press, the backpack's look lock and getting into a car.
#include "trade/TradeFixture.h"

#include "vehicles/GetInCar.h"

namespace kh::test {
namespace {

// The price is the cost divided by percentCost, with the fraction dropped: 100 / 0.8 gives 125,
// and 99 / 2 gives 49 rather than 50. A divisor of zero or below leaves the cost as it is.
TEST_F(TradeTest, UnitPricesAreTruncatedAndABadDivisorChargesTheCost) {
    struct Case {
        int cost;
        float percentCost;
        int price;
    };
    const Case cases[] = {{150, 2, 75}, {100, 0.8f, 125}, {60, 1, 60}, {99, 2, 49}, {100, 0, 100}, {100, -1, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percentCost);
        shop_->percentCost = c.percentCost;
        // Writes to the template itself. SetUp builds new templates for each test, so the change
        // does not reach other tests.
        Template(kBread).cost = c.cost;
        EXPECT_EQ(shop_->FinalCost(Template(kBread)), c.price);
    }
}

TEST_F(TradeTest, AQuantityPurchaseChargesFillsTheBackpackAndRebuildsTheList) {
    SendEnter(*shop_);
    Click("OpenShopButton");
    // One button for each of the two goods on sale, bread and the kit.
    EXPECT_EQ(shops_.shopPanel->ChildCount(), 2);
    Click("Good0");
    ASSERT_TRUE(shops_.buy.panel->ActiveSelf());
    // The upper end equals the stack size of bread, so one purchase can fill at most one stack.
    EXPECT_EQ(shops_.buy.slider->MaxValue(), 20.0f);
    shops_.buy.slider->SetValue(3);
    // Three loaves at 60 each make 180, which takes the balance from 5000 to 4820.
    EXPECT_EQ(shops_.buy.description->text, "Вы хотите купить 3 (Хлеб) за 180 Руб.?");
    Click("BuyButton");
    EXPECT_EQ(Message(), "3 предметов было куплено за 180 Руб.");
    EXPECT_EQ(MoneyManager::Balance(), 4820);
    EXPECT_EQ(FileText(), R"({"items":[{"id":0,"amount":3,"slotIndex":0}]})");
    EXPECT_FALSE(shops_.buy.panel->ActiveSelf());
    EXPECT_TRUE(shops_.shopPanel->ActiveSelf());
    EXPECT_EQ(shops_.shopPanel->ChildCount(), 2);  // the old buttons are gone, the new ones in

    Click("Good1");  // a single good: the question, not the slider
    EXPECT_FALSE(shops_.buy.panel->ActiveSelf());
    EXPECT_EQ(shops_.confirmationText->text, "Хотите купить Аптечка за 400 Руб.?");
    Click("ConfirmYesButton");
    EXPECT_EQ(Message(), "Аптечка был куплен за 400 Руб.");
    // The kit costs 400, taken from the 4820 left after the bread.
    EXPECT_EQ(MoneyManager::Balance(), 4420);
    EXPECT_FALSE(shops_.confirmationPanel->ActiveSelf());
}

TEST_F(TradeTest, RoomIsCheckedBeforeMoneyAndMoneyBeforeTheGoods) {
    // A stone in each slot leaves no free place, and there is no bread stack that could take more.
    for (int i = 0; i < int(bag_.inventory->slots.size()); ++i) Put(i, kStone, 1);
    shop_->OpenShopPanel();
    shop_->BuyItemDialog(kBread, 20, 60, "Хлеб");
    shop_->ButtonClickBuy(kBread, 60);
    EXPECT_EQ(Message(), "Недостаточно места в инвентаре");
    EXPECT_EQ(MoneyManager::Balance(), 5000);

    Frames(1);
    bag_.inventory->slots[0]->RemoveItem();
    // Lets a frame pass after the removal, so that slot 0 is free before the next attempt.
    Frames(1);
    shop_->BuyItemDialog(kBread, 20, 60, "Хлеб");
    shops_.buy.slider->SetValue(20);
    // Leaves 1000, while twenty loaves cost 1200. There is room now, so money is the reason for
    // the refusal.
    ASSERT_TRUE(MoneyManager::RemoveMoney(4000));
    shop_->ButtonClickBuy(kBread, 60);
    EXPECT_EQ(Message(), "Недостаточно средств");  // in place of the money manager's own
    EXPECT_EQ(MoneyManager::Balance(), 1000);
    // The freed slot is still empty, so the refused purchase did not hand over goods.
    EXPECT_EQ(bag_.inventory->slots[0]->StoredItem(), nullptr);
}

TEST_F(TradeTest, ASecondDialogLeavesOneBuyListener) {
    shop_->OpenShopPanel();
    shop_->BuyItemDialog(kBread, 20, 60, "Хлеб");
    // The second dialog offers another price, so the amount charged tells which listener answered.
    shop_->BuyItemDialog(kBread, 20, 30, "Хлеб");
    EXPECT_EQ(shops_.buy.confirm->onClick.RuntimeListenerCount(), 1);
    EXPECT_EQ(shops_.buy.slider->onValueChanged.RuntimeListenerCount(), 1);
    Frames(1);
    Click("BuyButton");
    // One loaf at the later price. A listener left from the first dialog would have charged
    // another 60.
    EXPECT_EQ(MoneyManager::Balance(), 5000 - 30);
}

TEST_F(TradeTest, EnteringAShopClosesTheBackpackAndFreesTheLook) {
    Click("BackpackButton");
    ASSERT_TRUE(bag_.panel->ActiveSelf());
    ASSERT_TRUE(PlayerController::stopRotate);
    controller_->rightFingerId = 3;  // a look finger that went down while frozen
    // The casts give the three different component types one common pointer type, which the braced
    // list needs.
    for (Component* place : {static_cast<Component*>(shop_.Get()), static_cast<Component*>(seller_.Get()),
                             static_cast<Component*>(apples_.Get())}) {
        // Restores the open backpack and the frozen look for each place, since the previous round
        // has cleared both.
        bag_.panel->SetActive(true);
        PlayerController::stopRotate = true;
        SendEnter(*place);
        EXPECT_FALSE(bag_.panel->ActiveSelf());
        EXPECT_FALSE(PlayerController::stopRotate);
        // The value -1 stands for no look finger. Keeping the 3 would tie the look to a touch that
        // began while it was frozen.
        EXPECT_EQ(controller_->rightFingerId, -1);
        SendExit(*place);
    }
    // Walking in with the backpack closed leaves a look in progress alone.
    controller_->rightFingerId = 3;
    SendEnter(*shop_);
    // Here the backpack was already closed, so entering has no reason to drop the finger.
    EXPECT_EQ(controller_->rightFingerId, 3);
}

TEST_F(TradeTest, SittingInACarClosesTheShop) {
    SendEnter(*shop_);
    shop_->OpenShopPanel();
    shop_->ShowConfirmationDialog(kKit, 400, "Аптечка");
    GetInCar::actionSit.Raise();
    EXPECT_FALSE(shops_.openShopButton->GetObject().ActiveSelf());
    EXPECT_FALSE(shops_.shopPanel->ActiveSelf());
    EXPECT_FALSE(shops_.confirmationPanel->ActiveSelf());
    // The open button must lose its listener as well as disappear; otherwise listeners could pile
    // up over several visits.
    EXPECT_EQ(shops_.openShopButton->onClick.RuntimeListenerCount(), 0);
}

}  // namespace
}  // namespace kh::test
