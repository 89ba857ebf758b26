// bench-deps: khutor_inventory khutor_player khutor_furnishing
// One pickup into a full-sized backpack (25 slots, 24 of them holding stacks) and the
// file write it ends with. The data directory is $KHUTOR_DATA_DIR (else a temporary one).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "inventory/Inventory.h"
#include "inventory/Item.h"
#include "inventory/SaveLoadInventory.h"
#include "inventory/Slot.h"
#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/Files.h"
#include "platform/ui/Text.h"

namespace {

using namespace kh;

constexpr int kSlots = 25;

struct Backpack {
    World world;
    Inventory* inventory = nullptr;
    SaveLoadInventory* save = nullptr;
    Object* kind = nullptr;

    Backpack() {
        Object& manager = world.CreateObject("Backpack");
        inventory = &manager.AddComponent<Inventory>();
        inventory->SetEnabled(false);  // no start-up load and no look ray: only AddItem is measured
        save = &manager.AddComponent<SaveLoadInventory>();
        save->inventory = inventory;
        inventory->inventorySave = save;
        save->savePath = SaveLoadInventory::DefaultPath();
        kind = &world.CreateTemplate("Bolt");
        kind->AddComponent<BoxCollider>();
        kind->AddComponent<Rigidbody>();
        auto& item = kind->AddComponent<Item>();
        item.maxStackSize = 1 << 30;
        for (int i = 0; i < kSlots; ++i) {
            Object& element = world.CreateObject("Slot" + std::to_string(i));
            world.CreateObject("Amount", &element).AddComponent<Text>();
            auto& slot = element.AddComponent<Slot>();
            slot.CustomStart();
            inventory->slots.emplace_back(&slot);
        }
        // Twenty-four slots of other kinds ahead of the one stack the pickup lands on.
        for (int i = 0; i < kSlots - 1; ++i) Store(i, i + 1 == kSlots - 1 ? 0 : 100 + i, 500);
    }
    void Store(int slot, int id, int amount) {
        Slot& s = *inventory->slots[size_t(slot)];
        Item& item = *world.Instantiate(*kind, &s.GetObject()).GetComponent<Item>();
        item.itemID = id;
        item.amountInStack = amount;
        s.Store(item);
    }
};

// A private folder unless $KHUTOR_DATA_DIR names one; removed afterwards.
struct DataFolder {
    std::string dir;
    DataFolder() {
        Log::SetQuiet(true);
        if (std::getenv("KHUTOR_DATA_DIR")) return;
        std::string pattern = "/tmp/khutor-bench-XXXXXX";
        dir = mkdtemp(pattern.data()) ? pattern : "/tmp";
        Files::SetDataDirectory(dir);
    }
    ~DataFolder() {
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
};

void AddItems(benchmark::State& state, bool save) {
    DataFolder folder;
    Backpack b;
    if (!save) b.inventory->inventorySave.Reset();
    for (auto _ : state) {
        state.PauseTiming();
        Item& picked = *b.world.Instantiate(*b.kind, Vec3{0, 0, 2}, Quat::Identity()).GetComponent<Item>();
        state.ResumeTiming();
        benchmark::DoNotOptimize(b.inventory->AddItem(picked));
        state.PauseTiming();
        b.world.Frame(0.02f);  // the picked-up object, merged away, is destroyed
        state.ResumeTiming();
    }
}

void BM_AddItemAndSave(benchmark::State& state) { AddItems(state, true); }
BENCHMARK(BM_AddItemAndSave)->Unit(benchmark::kMicrosecond);

// The same without the file write: the stacking rule alone.
void BM_AddItemOnly(benchmark::State& state) { AddItems(state, false); }
BENCHMARK(BM_AddItemOnly)->Unit(benchmark::kMicrosecond);

// The write alone: 24 records to text and the atomic replace of the file.
void BM_SaveOnly(benchmark::State& state) {
    DataFolder folder;
    Backpack b;
    for (auto _ : state) benchmark::DoNotOptimize(b.save->Save());
}
BENCHMARK(BM_SaveOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
