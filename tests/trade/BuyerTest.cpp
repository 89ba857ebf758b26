// The buyers: taking units out stack by stack, the minimum of ten, and paying only for
// what really left the backpack.
#include "trade/TradeFixture.h"

#include "trade/TradeGoods.h"
#include "vehicles/GetInCar.h"

namespace kh::test {
namespace {

// Removing 12 from stacks of 5, 4 and 7 empties the first two and takes 3 from the last, which
// leaves 4 in slot 3. Slot 1 stays empty to show that a gap does not end the walk.
TEST_F(TradeTest, RemovingUnitsWalksTheSlotsAndTheSaveSeesOnlyWhatIsLeft) {
    Put(0, kRadish, 5);
    Put(2, kRadish, 4);
    Put(3, kRadish, 7);
    Put(4, kApple, 2);
    EXPECT_EQ(TradeGoods::GetTotalAmountOfItem(*bag_.inventory, kRadish), 16);
    EXPECT_EQ(TradeGoods::RemoveItemAmount(*bag_.inventory, kRadish, 12), 12);
    bag_.save->Save();  // in the same frame, before the emptied stacks are destroyed
    EXPECT_EQ(FileText(), R"({"items":[{"id":2,"amount":4,"slotIndex":3},{"id":3,"amount":2,"slotIndex":4}]})");

    // Zero and negative requests remove nothing. The request for 10 below confirms it by still
    // finding the 4 that were left.
    EXPECT_EQ(TradeGoods::RemoveItemAmount(*bag_.inventory, kRadish, 0), 0);
    EXPECT_EQ(TradeGoods::RemoveItemAmount(*bag_.inventory, kRadish, -5), 0);
    EXPECT_EQ(TradeGoods::RemoveItemAmount(*bag_.inventory, kRadish, 10), 4);  // only what there is
    Frames(1);
    // A negative stack must not reduce the total: the apples still count 2, not -1.
    Put(5, kApple, -3);  // an edited file
    EXPECT_EQ(TradeGoods::GetTotalAmountOfItem(*bag_.inventory, kApple), 2);
}

TEST_F(TradeTest, TheListBuyerAsksForTenAndSellsFromFive) {
    // One short of the ten that this buyer asks for.
    Put(0, kRadish, 9);
    SendEnter(*seller_);
    Click("OpenSellerButton");
    EXPECT_TRUE(PlayerController::stopRotate);
    EXPECT_EQ(shops_.sellerPanel->GetChild(0)->GetComponent<Button>()->Caption()->text, "Редис - цена за шт. 25");
    Click("SellGood0");
    EXPECT_EQ(Message(), "Нужно набрать побольше, хотябы 10.");
    // The refusal also closes the list and gives the look back, so the player is not left frozen
    // behind a message.
    EXPECT_FALSE(shops_.sellerPanel->ActiveSelf());
    EXPECT_FALSE(PlayerController::stopRotate);

    // The count spans stacks: 9 and 3 make 12, which passes the minimum and becomes the top of the
    // slider. The slider itself starts at 5, so the minimum of ten governs opening the dialog, not
    // the amount sold.
    Put(1, kRadish, 3);
    Click("OpenSellerButton");
    Click("SellGood0");
    ASSERT_TRUE(shops_.sell.panel->ActiveSelf());
    EXPECT_EQ(shops_.sell.slider->Value(), 5.0f);
    EXPECT_EQ(shops_.sell.slider->MinValue(), 5.0f);
    EXPECT_EQ(shops_.sell.slider->MaxValue(), 12.0f);
    EXPECT_EQ(shops_.sell.title->text, "Продать (Редис)");
    // Ten radishes at 25 make the 250 in the question and in the message.
    shops_.sell.slider->SetValue(10);
    EXPECT_EQ(shops_.sell.description->text, "Вы хотите продать 10 (Редис) за 250 Руб.?");
    Click("SellButton");
    EXPECT_EQ(Message(), "10 предметов было продано, заработано 250 Руб.");
    EXPECT_EQ(MoneyManager::Balance(), 5250);
    // The sale took the 9 from slot 0 and 1 from slot 1, so only 2 of the 3 there remain.
    EXPECT_EQ(FileText(), R"({"items":[{"id":2,"amount":2,"slotIndex":1}]})");
    EXPECT_FALSE(shops_.sell.panel->ActiveSelf());
}

TEST_F(TradeTest, ASaleAfterTheUnitsLeftTheBackpackPaysNothingMore) {
    // The list counted 12; then the player threw 5 away with the panel still open.
    Put(0, kRadish, 12);
    // Calls the buyer directly instead of clicking, so that the backpack can change between
    // opening the dialog and confirming.
    seller_->openSellerPanel();
    seller_->SellItem(kRadish, 12, 25, "Редис");
    shops_.sell.slider->SetValue(10);
    // Leaves 7 while the slider still stands at 10. The sale has to count again at confirmation
    // and refuse, with the balance unchanged.
    TradeGoods::RemoveItemAmount(*bag_.inventory, kRadish, 5);
    seller_->Sell(kRadish, 25);
    EXPECT_EQ(Message(), "Недостаточно предметов в инвентаре");
    EXPECT_EQ(MoneyManager::Balance(), 5000);

    // The apple buyer counted 12 when the player came in.
    Put(1, kApple, 12);
    SendEnter(*apples_);
    ASSERT_TRUE(shops_.sell.panel->ActiveSelf());
    EXPECT_EQ(shops_.sell.title->text, "Продать яблоки");
    EXPECT_EQ(shops_.sell.choice->text, "Выберете сколько хотите продать яблок");
    shops_.sell.slider->SetValue(12);
    // Takes away the whole stack behind the open panel, so the count made on entering is out of
    // date.
    TradeGoods::RemoveItemAmount(*bag_.inventory, kApple, 12);
    apples_->Sell();
    EXPECT_EQ(Message(), "Недостаточно яблок в инвентаре");
    EXPECT_EQ(MoneyManager::Balance(), 5000);
}

TEST_F(TradeTest, TheAppleBuyerGreetsCountsAndSaysGoodbye) {
    SendEnter(*apples_);
    EXPECT_EQ(Message(), "У меня нет яблок");
    SendExit(*apples_);
    EXPECT_EQ(Message(), "До встречи!");
    Put(0, kApple, 9);
    SendEnter(*apples_);
    EXPECT_EQ(Message(), "Нужно собрать побольше яблок");
    EXPECT_FALSE(shops_.sell.panel->ActiveSelf());
    // The tenth apple lies in a second stack, and the total is enough to open the panel.
    Put(1, kApple, 1);
    SendEnter(*apples_);
    ASSERT_TRUE(shops_.sell.panel->ActiveSelf());
    // The price is the buyer's own 12 and not the apple's item cost of 15: 5 apples make 60, and
    // 10 make 120.
    EXPECT_EQ(shops_.sell.description->text, "Вы хотите продать 5 яблок за 60 Руб.?");
    shops_.sell.slider->SetValue(10);
    Click("SellButton");
    EXPECT_EQ(Message(), "10 яблок было продано, заработано 120 Руб.");
    EXPECT_EQ(MoneyManager::Balance(), 5120);

    // Getting into a car is leaving; a buyer the player never stood at stays quiet.
    SendEnter(*apples_);
    GetInCar::actionSit.Raise();
    EXPECT_EQ(Message(), "До встречи!");
    // Message() reads as empty while the panel is hidden, so anything but an empty result after
    // the second raise would mean that the buyer spoke again without a new visit.
    messagePanel_->SetActive(false);
    GetInCar::actionSit.Raise();
    EXPECT_EQ(Message(), "");
}

TEST_F(TradeTest, AnotherColliderClosesTheBackpackButOpensNothing) {
    Object& cart = world_->CreateObject("Cart");
    auto& body = cart.AddComponent<BoxCollider>();
    Put(0, kApple, 20);
    bag_.panel->SetActive(true);
    // Calls the handler directly, because SendEnter would pass the player's collider instead of
    // the cart's.
    apples_->OnTriggerEnter(body);
    EXPECT_FALSE(bag_.panel->ActiveSelf());
    EXPECT_FALSE(shops_.sell.panel->ActiveSelf());
    // The apples are still counted for a foreign collider; it is the panel that stays shut.
    EXPECT_EQ(apples_->totalAmount, 20);
}

}  // namespace
}  // namespace kh::test
