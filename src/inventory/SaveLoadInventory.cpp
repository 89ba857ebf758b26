/*
 * Turns the backpack's slots into a list of records and back, and keeps the preference store in
 * step with the file. Load settles a picked-up furniture piece, reads and reconciles the file,
 * then places its records; Save commits digests, hand state and money to the store before it
 * writes. digestOnDisk_ and handOnDisk_ describe the file on disk and moneyAhead_ the balance
 * change it lacks; Save builds on what Load put there, so Load must come first. Records for slots
 * beyond the last wait in kept_ and go out again with the next save.
 */
#include "inventory/SaveLoadInventory.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "furnishing/FurnitureSystem.h"
#include "inventory/CustomJSON.h"
#include "inventory/Inventory.h"
#include "inventory/Item.h"
#include "inventory/Slot.h"
#include "inventory/TestSave.h"
#include "platform/base/KillPoints.h"
#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/storage/Files.h"
#include "platform/storage/PreferenceStore.h"
#include "player/MoneyManager.h"

namespace kh {
namespace {

// Skipped records are named one by one up to here; after that one line repeats, which
// the log folds into a count.
constexpr int kNamedSkips = 10;

// FNV-1a over the bytes: enough to tell the file a commit went with from any other.
std::string Digest(std::string_view text) {
    // Unsigned arithmetic wraps modulo 2^64, which the hash relies on. The result is 16
    // zero-padded hex digits, so with the terminator it fills hex exactly.
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

// -1 marks an absent key, which lets Reconcile delete the key again instead of writing a value
// that was never there.
int HandNow() {
    return PreferenceStore::HasKey(TestSave::kBoolKey) ? PreferenceStore::GetInt(TestSave::kBoolKey) : -1;
}

}  // namespace

void SaveLoadInventory::Awake() { savePath = DefaultPath(); }

std::string SaveLoadInventory::DefaultPath() { return Files::PathInData(kFileName); }

bool SaveLoadInventory::WriteEmpty(const std::string& path) { return Files::WriteAllTextAtomic(path, kEmptyFile); }

bool SaveLoadInventory::Save() {
    if (!inventory || fileKept_ || PreferenceStore::IsMemoryOnly()) return false;
    std::vector<ItemLoad> records;
    const auto& slots = inventory->Slots();
    for (size_t i = 0; i < slots.size(); ++i)
        if (Item* item = slots[i] ? slots[i]->StoredItem() : nullptr)
            records.emplace_back(item->itemID, item->amountInStack, int(i));
    // Without these a save would drop the records whose slots do not exist here. Their indices lie
    // past the last slot, so appending them keeps the list in slot order.
    records.insert(records.end(), kept_.begin(), kept_.end());
    const std::string text = CustomJSON::ToJson(records);
    const std::string digest = Digest(text);

    // The store must be committed before the file is touched. With file A on disk and B about to
    // be written, the keys now say B, with A before it, so at the next start either file can be
    // recognised.
    PreferenceStore::SetString(kDigestKey, digest);
    PreferenceStore::SetString(kDigestBeforeKey, digestOnDisk_);
    PreferenceStore::SetInt(kHandBeforeKey, handOnDisk_);
    // Adds up over failed writes: a change of 50 whose file did not land, followed by one of -20,
    // commits 30, the whole difference from the file still on disk.
    moneyAhead_ += MoneyManager::TakeChangeForBackpack();
    PreferenceStore::SetInt(kMoneyAheadKey, moneyAhead_);
    PreferenceStore::Save();
    KillPoints::Reach("backpack-between");
    // On failure the three members below stay as they are, so the next save again names the file
    // really on disk as the older one.
    if (!Files::WriteAllTextAtomic(savePath, text)) return false;
    digestOnDisk_ = digest;
    handOnDisk_ = HandNow();
    // The stored amount is left alone; Reconcile returns before reading it as long as the file
    // matches kDigestKey.
    moneyAhead_ = 0;
    return true;
}

void SaveLoadInventory::SettleTakenPiece(const std::string& path) {
    if (!PreferenceStore::HasKey(kTakenPieceKey)) return;
    const std::string id = PreferenceStore::GetString(kTakenPieceKey);
    std::string text;
    // Any read that does not succeed counts as not landed, and the placed piece then keeps its
    // record.
    const bool landed = Files::ReadText(path, text, kMaxFileBytes) == Files::ReadStatus::Read &&
                        PreferenceStore::GetString(kDigestKey) == Digest(text);
    PreferenceStore::DeleteKey(kTakenPieceKey);
    if (landed) FurnitureSystem::DeleteFurnitureData(id);
    else PreferenceStore::Save();
}

void SaveLoadInventory::Load() {
    if (!inventory) return;
    // Has to run before ReadRecords: Reconcile may set kDigestKey to the digest of whatever file
    // is there, and a pickup that never landed would then look landed and lose its placed record.
    SettleTakenPiece(savePath);
    kept_.clear();
    skipped_ = 0;
    std::vector<ItemLoad> records;
    if (ReadRecords(records)) Restore(records);
    if (!kept_.empty())
        Log::Warning("DataInventory.json: " + std::to_string(kept_.size()) +
                     " record(s) for slots this backpack does not have are kept in the file");
}

bool SaveLoadInventory::ReadRecords(std::vector<ItemLoad>& records) {
    std::string text;
    switch (Files::ReadText(savePath, text, kMaxFileBytes)) {
        case Files::ReadStatus::Missing:
            digestOnDisk_.clear();
            // A missing file is reconciled too: if the first save was cut off before its file
            // appeared, the hand and the money still have to go back.
            Reconcile(digestOnDisk_);
            return false;
        case Files::ReadStatus::Unreadable:
            fileKept_ = true;
            Log::Error("The backpack file " + savePath +
                       " exists but cannot be read; it is left as it is, the backpack starts empty and is not "
                       "saved this time");
            return false;
        case Files::ReadStatus::TooLarge:
        case Files::ReadStatus::Read:
            break;
    }
    auto parsed = CustomJSON::FromJson<ItemLoad>(text);
    if (!parsed) {
        // The player is told nothing and the backpack starts empty; the next save writes a
        // fresh file, so the bad one is moved aside first, exactly as it was.
        std::string aside = Files::AsideName(savePath, "damaged");
        bool moved = std::rename(savePath.c_str(), aside.c_str()) == 0;
        Log::Warning("The backpack file cannot be read (malformed, over a megabyte or nested too deeply); " +
                     (moved ? "it is kept as " + aside : "it could not be moved aside and is kept as it is"));
        // If the rename failed, the bad file still stands at savePath, and this flag makes Save
        // refuse to replace it.
        fileKept_ = !moved;
        digestOnDisk_.clear();
        return false;
    }
    digestOnDisk_ = Digest(text);
    Reconcile(digestOnDisk_);
    records = std::move(*parsed);
    return true;
}

// Records below the first restored record's slot are not restored, and of several
// records for one slot only the first counts.
void SaveLoadInventory::Restore(const std::vector<ItemLoad>& records) {
    const auto& slots = inventory->Slots();
    const int slotCount = int(slots.size());
    // Stays -1 until a record is restored. With 8 slots and records for slots 3, 1 and 5, slot 3
    // sets the floor, 1 is skipped and 5 is restored.
    int floor = -1;
    std::vector<bool> filled(size_t(slotCount), false);
    for (const ItemLoad& record : records) {
        // Checked first because filled and slots are indexed below; the negative case is caught by
        // the first reason.
        if (record.slotIndex >= slotCount) {
            Keep(record);
            continue;
        }
        std::string_view why;
        if (record.slotIndex < 0) why = "no such slot";
        else if (record.slotIndex < floor) why = "before the first record's slot";
        else if (filled[size_t(record.slotIndex)]) why = "the slot is already filled";
        Slot* slot = why.empty() ? slots[size_t(record.slotIndex)].Get() : nullptr;
        if (why.empty() && !slot) why = "no such slot";
        if (!slot || !Place(record, *slot, why)) {
            Skip(record, why);
            continue;
        }
        // Marked only after Place succeeded, so a record refused for its id or amount leaves the
        // slot open to a later one.
        filled[size_t(record.slotIndex)] = true;
        if (floor < 0) floor = record.slotIndex;
    }
}

// A slot added in an earlier game that this one does not have (yet): the store that
// counted them may have been lost. The record stays in the file, in slot order.
void SaveLoadInventory::Keep(const ItemLoad& record) {
    auto bySlot = [](const ItemLoad& a, const ItemLoad& b) { return a.slotIndex < b.slotIndex; };
    // The search keeps kept_ sorted and finds a duplicate in the same step: with 12 and 15 kept,
    // 13 goes between them and a second 12 is skipped.
    auto at = std::lower_bound(kept_.begin(), kept_.end(), record, bySlot);
    if (at != kept_.end() && at->slotIndex == record.slotIndex) Skip(record, "the slot is already filled");
    else kept_.insert(at, record);
}

void SaveLoadInventory::RestoreKeptRecords() {
    if (!inventory) return;
    const auto& slots = inventory->Slots();
    // Returning false leaves a record waiting, true removes it, whether it was placed or skipped.
    // Placing inside the predicate works because erase_if calls it once per record.
    std::erase_if(kept_, [&](const ItemLoad& record) {
        if (record.slotIndex >= int(slots.size())) return false;
        Slot* slot = slots[size_t(record.slotIndex)].Get();
        std::string_view why = "the slot is already filled";
        if (!slot || slot->StoredItem() || !Place(record, *slot, why)) Skip(record, why);
        return true;
    });
}

void SaveLoadInventory::Delete() {
    if (inventory)
        for (auto& slot : inventory->Slots())
            if (slot) slot->RemoveItem();
    kept_.clear();
    // The slots are emptied in any case; only the file is left alone here, and a missing one is
    // not created.
    if (PreferenceStore::IsMemoryOnly() || !Files::Exists(savePath)) return;
    if (WriteEmpty(savePath)) digestOnDisk_ = Digest(kEmptyFile);
}

bool SaveLoadInventory::Place(const ItemLoad& record, Slot& slot, std::string_view& why) {
    Item* kind = Template(record.id);
    // Id and amount are checked before anything is instantiated, so a refused record leaves no
    // stray object under the slot.
    if (!kind) return why = "no such item in the catalogue", false;
    if (record.amount < 1) return why = "the amount is below 1", false;
    Object& copy = GetWorld().Instantiate(kind->GetObject(), &slot.GetObject());
    Item* item = copy.GetComponent<Item>();
    // Clamped to kMaxAmount and not to maxStackSize: 2,000,000,000 becomes 1,000,000,000, while
    // 1,500 in a stack with a maximum of 1,000 stays.
    item->amountInStack = std::min(record.amount, Item::kMaxAmount);
    if (item->amountInStack != record.amount)
        Log::Warning("DataInventory.json: the amount " + std::to_string(record.amount) + " in slot " +
                     std::to_string(record.slotIndex) + " is above the most a stack holds; " +
                     std::to_string(item->amountInStack) + " kept");
    slot.Store(*item);
    return true;
}

// The keys committed with a file that never reached the disk describe a hand that goes
// with that file, not with the one there; "Bool" goes back to what it was with this one.
// A file that matches neither digest was written by something else (a new game, the
// erase in the settings) and is taken as it is.
void SaveLoadInventory::Reconcile(const std::string& digestOnDisk) {
    // Taken before the early return, so that a file matching its keys also leaves the member set
    // for the next save.
    handOnDisk_ = HandNow();
    if (!PreferenceStore::HasKey(kDigestKey) || PreferenceStore::GetString(kDigestKey) == digestOnDisk) return;
    if (PreferenceStore::HasKey(kDigestBeforeKey) && PreferenceStore::GetString(kDigestBeforeKey) == digestOnDisk) {
        const int before = PreferenceStore::GetInt(kHandBeforeKey, -1);
        if (before < 0) PreferenceStore::DeleteKey(TestSave::kBoolKey);
        else PreferenceStore::SetInt(TestSave::kBoolKey, before);
        handOnDisk_ = before;
        const int ahead = PreferenceStore::GetInt(kMoneyAheadKey, 0);
        if (ahead != 0) {
            // The change is subtracted: if a purchase of 30 took the balance from 100 to 70, ahead
            // is -30 and 70 - (-30) gives 100 again.
            PreferenceStore::SetInt(
                MoneyManager::kBalanceKey,
                PreferenceStore::GetInt(MoneyManager::kBalanceKey, MoneyManager::kStartingBalance) - ahead);
            MoneyManager::ReadBalanceAgain();
        }
        Log::Warning(
            "The last backpack save did not reach the file; the held item and the balance are taken as "
            "they were with the file");
    }
    // From here the keys describe the file as it is, with no money ahead. Without this the next
    // start would match the older digest again and undo the same trade twice.
    if (PreferenceStore::HasKey(kMoneyAheadKey)) PreferenceStore::SetInt(kMoneyAheadKey, 0);
    PreferenceStore::SetString(kDigestKey, digestOnDisk);
    PreferenceStore::SetString(kDigestBeforeKey, digestOnDisk);
    PreferenceStore::SetInt(kHandBeforeKey, handOnDisk_);
    PreferenceStore::Save();
}

void SaveLoadInventory::Skip(const ItemLoad& record, std::string_view why) {
    // The count starts over with each Load, so the first ten skips are named and the eleventh gets
    // the short line.
    if (++skipped_ > kNamedSkips) {
        Log::Warning("DataInventory.json: another record skipped");
        return;
    }
    Log::Warning("DataInventory.json: record id " + std::to_string(record.id) + ", amount " +
                 std::to_string(record.amount) + ", slot " + std::to_string(record.slotIndex) + " skipped: " +
                 std::string(why));
}

Item* SaveLoadInventory::Template(int id) const {
    if (id < 0 || id >= int(items.size())) return nullptr;
    return items[size_t(id)].Get();
}

}  // namespace kh
