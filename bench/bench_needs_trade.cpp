// bench-deps: khutor_needs khutor_trade khutor_inventory khutor_player khutor_furnishing
// The needs' frame with its four writes and flush, building the grocery's list of five
// goods, one quantity purchase with its backpack saves, and taking units out of a
// 25-slot backpack. Files go to $KHUTOR_DATA_DIR (else a fresh folder under /tmp).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "inventory/Inventory.h"
#include "inventory/Item.h"
#include "inventory/SaveLoadInventory.h"
#include "inventory/Slot.h"
#include "needs/NeedsSystem.h"
#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/Files.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/MessageManager.h"
#include "player/MoneyManager.h"
#include "trade/BuyItem.h"
#include "trade/TradeGoods.h"

namespace {

using namespace kh;

constexpr int kSlots = 25;

// A private folder unless $KHUTOR_DATA_DIR names one; the store opened in it.
struct DataFolder {
    std::string dir;
    DataFolder() {
        Log::SetQuiet(true);
        if (const char* chosen = std::getenv("KHUTOR_DATA_DIR")) {
            std::filesystem::create_directories(chosen);
            Files::SetDataDirectory(chosen);
        } else {
            std::string pattern = "/tmp/khutor-bench-XXXXXX";
            dir = mkdtemp(pattern.data()) ? pattern : "/tmp";
            Files::SetDataDirectory(dir);
        }
        PreferenceStore::Open(Files::PathInData("prefs.db"));
    }
    ~DataFolder() {
        PreferenceStore::Close();
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
};

// A backpack of 25 slots, the message panel, money, and the grocery's shop with its
// list, quantity panel and five goods.
struct Shop {
    World world;
    Inventory* inventory = nullptr;
    SaveLoadInventory* save = nullptr;
    BuyItem* shop = nullptr;
    Object* kind = nullptr;

    Shop() {
        world.BuildScene("Bench", [this](World& w) { Build(w); });
        world.Frame(0.02f);
    }
    Item& Template(World& w, int id, int maxStack) {
        Object& o = w.CreateTemplate("Good" + std::to_string(id));
        o.AddComponent<BoxCollider>();
        o.AddComponent<Rigidbody>();
        auto& item = o.AddComponent<Item>();
        item.itemID = id;
        item.maxStackSize = maxStack;
        item.cost = 60;
        item.itemName = "Хлеб";
        item.MakeStored();
        return item;
    }
    void Build(World& w) {
        Object& managers = w.CreateObject("Managers");
        Object& panel = w.CreateObject("MessagePanel");
        auto& messages = managers.AddComponent<MessageManager>();
        messages.messagePanel = &panel;
        messages.messageText = &w.CreateObject("MessageText", &panel).AddComponent<Text>();
        managers.AddComponent<MoneyManager>();

        Object& bag = w.CreateObject("Backpack");
        inventory = &bag.AddComponent<Inventory>();
        inventory->SetEnabled(false);  // no start-up load and no look ray
        save = &bag.AddComponent<SaveLoadInventory>();
        save->inventory = inventory;
        save->savePath = SaveLoadInventory::DefaultPath();
        inventory->inventorySave = save;
        for (int i = 0; i < kSlots; ++i) {
            Object& element = w.CreateObject("Slot" + std::to_string(i));
            w.CreateObject("Amount", &element).AddComponent<Text>();
            auto& slot = element.AddComponent<Slot>();
            slot.CustomStart();
            inventory->slots.emplace_back(&slot);
        }

        Object& row = w.CreateTemplate("GoodsRow");
        row.AddComponent<RectTransform>();
        row.AddComponent<Image>();
        row.AddComponent<Button>();
        w.CreateObject("Label", &row).AddComponent<Text>();
        w.CreateObject("Icon", &row).AddComponent<Image>();

        shop = &w.CreateObject("Shop").AddComponent<BuyItem>();
        for (int id = 0; id < 5; ++id) shop->items.emplace_back(&Template(w, id, 20));
        kind = &shop->items[0]->GetObject();
        shop->inventory = inventory;
        shop->saveInventory = save;
        shop->shopPanel = &w.CreateObject("ShopPanel");
        shop->buyItemButtonTemplate = &row;
        shop->buyPanel = &w.CreateObject("BuyPanel");
        shop->buySlider = &w.CreateObject("BuySlider").AddComponent<Slider>();
        shop->buyButton = &w.CreateObject("BuyButton").AddComponent<Button>();
        shop->closeBuyButton = &w.CreateObject("CloseBuyButton").AddComponent<Button>();
        shop->descriptionText = &w.CreateObject("Description").AddComponent<Text>();
    }
    Item& Store(int slot, int id, int amount) {
        Slot& s = *inventory->slots[size_t(slot)];
        Item& item = *world.Instantiate(*kind, &s.GetObject()).GetComponent<Item>();
        item.itemID = id;
        item.maxStackSize = 1 << 30;
        item.amountInStack = amount;
        s.Store(item);
        return item;
    }
};

// The needs' frame: three needs fall, health is checked, four floats written, and the
// engine's end-of-frame flush that makes them durable.
void BM_NeedsFrame(benchmark::State& state) {
    DataFolder folder;
    World world;
    NeedsSystem* needs = nullptr;
    world.BuildScene("Needs", [&](World& w) { needs = &w.CreateObject("GameManagers").AddComponent<NeedsSystem>(); });
    world.Frame(0.02f);
    for (auto _ : state) {
        needs->Update();
        PreferenceStore::Save();  // the engine's flush at the end of the frame
        if (needs->FoodAmount() < 1) needs->RewardedAdsSaveGame();
    }
}
BENCHMARK(BM_NeedsFrame)->Unit(benchmark::kMicrosecond);

// Opening the grocery's list again: the five old buttons destroyed, five new copies.
void BM_BuildGroceryList(benchmark::State& state) {
    DataFolder folder;
    Shop s;
    s.shop->OpenShopPanel();
    for (auto _ : state) {
        s.shop->OpenShopPanel();
        s.world.Frame(0.02f);  // the old buttons go at the end of the frame
    }
}
BENCHMARK(BM_BuildGroceryList)->Unit(benchmark::kMicrosecond);

// One purchase of 3 units into a 25-slot backpack (24 other stacks), with the balance
// saved, both backpack saves and the list rebuilt.
void BM_QuantityPurchase(benchmark::State& state) {
    DataFolder folder;
    Shop s;
    for (int i = 0; i < kSlots - 1; ++i) s.Store(i, 100 + i, 5);
    for (auto _ : state) {
        state.PauseTiming();
        s.shop->BuyItemDialog(0, 20, 60, "Хлеб");
        s.shop->buySlider->SetValue(3);
        if (MoneyManager::Balance() < 1000) MoneyManager::AddMoney(100000);
        state.ResumeTiming();
        s.shop->ButtonClickBuy(0, 60);
        state.PauseTiming();
        s.inventory->slots[kSlots - 1]->RemoveItem();
        s.world.Frame(0.02f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_QuantityPurchase)->Unit(benchmark::kMicrosecond);

// Taking one unit from the stack in the last of 25 slots, the 24 before it of other kinds.
void BM_RemoveItemAmount(benchmark::State& state) {
    DataFolder folder;
    Shop s;
    for (int i = 0; i < kSlots - 1; ++i) s.Store(i, 100 + i, 5);
    Item& target = s.Store(kSlots - 1, 7, 1 << 30);
    for (auto _ : state) {
        benchmark::DoNotOptimize(TradeGoods::RemoveItemAmount(*s.inventory, 7, 1));
        if (target.amountInStack < 2) target.amountInStack = 1 << 30;
    }
}
BENCHMARK(BM_RemoveItemAmount)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
