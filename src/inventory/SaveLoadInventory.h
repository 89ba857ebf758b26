#pragma once
// The backpack file "DataInventory.json" in the data directory: written after every
// change, read once at start. Every write replaces the file in one step, so a crash
// leaves the old or the new contents, never a torn file.
//
// The file and the held-item keys together say where every item is, and a move between
// backpack and hand changes both. So that a kill between the two writes never shows an
// item twice or not at all, every save first commits, in one store transaction with
// whatever held-item keys the caller has just set, the digest of the file it is about to
// write, the digest of the file on disk and the "Bool" that goes with that one, and the
// balance a trade changed with it; then it writes the file. At start a file that is still
// the older one means the keys ran ahead: "Bool" goes back to its value with that file and
// the trade's money is given back (or taken back).
#include <string>
#include <string_view>
#include <vector>

#include "inventory/ItemLoad.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Inventory;
class Item;
class Slot;

class SaveLoadInventory : public Component {
public:
    KH_COMPONENT(SaveLoadInventory)

    static constexpr std::string_view kFileName = "DataInventory.json";
    static constexpr std::string_view kEmptyFile = R"({"items":[]})";
    // Far above any real backpack (15 added slots of records take under a kilobyte).
    static constexpr size_t kMaxFileBytes = size_t(1) << 20;
    static constexpr std::string_view kDigestKey = "DataInventoryDigest";
    static constexpr std::string_view kDigestBeforeKey = "DataInventoryDigestBefore";
    static constexpr std::string_view kHandBeforeKey = "DataInventoryBoolBefore";
    // The change of balance committed with the newer file and not yet matched by a file on
    // disk: a trade's money (MoneyManager::…WithBackpack) rides with the file it goes with.
    static constexpr std::string_view kMoneyAheadKey = "DataInventoryMoneyAhead";
    // The id of a placed piece picked up with the newer file, whose record goes once that
    // file is on disk.
    static constexpr std::string_view kTakenPieceKey = "DataInventoryTakenPiece";

    Handle<Inventory> inventory;
    std::vector<Handle<Item>> items;  // the item catalogue: itemID N at index N
    std::string savePath;

    void Awake() override;

    // One record per occupied slot, in slot order, then the records kept for slots this
    // backpack does not have. False when nothing was written: the file could not be
    // written, the store runs in memory only, or an unreadable file is being kept.
    bool Save();
    // Fills the slots from the file. A record that does not fit this backpack is skipped
    // with a diagnostic, except one for a slot that does not exist (yet), which is kept.
    // A file that cannot be read is left in place and never saved over; a malformed,
    // oversized or too deeply nested one is moved aside and the backpack starts empty.
    void Load();
    // Empties every slot and, if the file exists (and the store is not memory-only),
    // writes the empty backpack.
    void Delete();
    // Puts kept records into slots that now exist; called after a slot was added.
    void RestoreKeptRecords();

    // A placed piece picked up with a file that never reached the disk still stands; once
    // the file at `path` is the one committed with the pickup, the backpack has it and its
    // placed record goes. Called at start by whichever of the backpack and the furniture
    // loads first.
    static void SettleTakenPiece(const std::string& path);

    // The full path of the file in the data directory.
    static std::string DefaultPath();
    // The empty backpack, for a new game and for erasing the save.
    static bool WriteEmpty(const std::string& path);

private:
    Item* Template(int id) const;
    // The file's records, after reconciling the held-item keys with it; false when there
    // is nothing to restore (no file, or one that cannot be used).
    bool ReadRecords(std::vector<ItemLoad>& records);
    void Restore(const std::vector<ItemLoad>& records);
    void Keep(const ItemLoad& record);
    // Restores one record into its slot; false with the reason when it cannot.
    bool Place(const ItemLoad& record, Slot& slot, std::string_view& why);
    void Reconcile(const std::string& digestOnDisk);
    void Skip(const ItemLoad& record, std::string_view why);

    std::vector<ItemLoad> kept_;  // records for slots beyond the last one, by slot
    bool fileKept_ = false;       // the file exists but could not be read: not ours to replace
    std::string digestOnDisk_;    // of the file as the last load or save left it ("" = none)
    int handOnDisk_ = -1;         // "Bool" as it was committed with that file (-1 = absent)
    int moneyAhead_ = 0;          // money changed with files that have not reached the disk
    int skipped_ = 0;
};

}  // namespace kh
