#pragma once
// The backpack file "DataInventory.json" in the data directory: written after every
// change, read once at start. Every write replaces the file in one step, so a crash
// leaves the old or the new contents, never a torn file.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Inventory;
class Item;

class SaveLoadInventory : public Component {
public:
    KH_COMPONENT(SaveLoadInventory)

    static constexpr std::string_view kFileName = "DataInventory.json";
    static constexpr std::string_view kEmptyFile = R"({"items":[]})";

    Handle<Inventory> inventory;
    std::vector<Handle<Item>> items;  // the item catalogue: itemID N at index N
    std::string savePath;

    void Awake() override;

    // One record per occupied slot, in slot order. False when the file could not be written.
    bool Save();
    // Fills the slots from the file. Unreadable or malformed text ends it silently;
    // a record that does not fit this backpack is skipped with a diagnostic.
    void Load();
    // Empties every slot and, if the file exists, writes the empty backpack.
    void Delete();

    // The full path of the file in the data directory.
    static std::string DefaultPath();
    // The empty backpack, for a new game and for erasing the save.
    static bool WriteEmpty(const std::string& path);

private:
    Item* Template(int id) const;
};

}  // namespace kh
