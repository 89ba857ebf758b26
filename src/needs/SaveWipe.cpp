/*
 * Empties the preference store and the backpack file, either directly or as a callback run during
 * a scene reload.
 */
#include "needs/SaveWipe.h"

#include "inventory/SaveLoadInventory.h"
#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/storage/Files.h"
#include "platform/storage/PreferenceStore.h"

namespace kh {

void SaveWipe::WipeAll(const std::string& backpackPath) {
    PreferenceStore::DeleteAll();
    PreferenceStore::Save();
    // The preferences are already erased and flushed by now, so a missing file does not spare
    // them.
    if (!Files::Exists(backpackPath)) {
        Log::Info("No data to clear");
        return;
    }
    // Written whatever the old file held, damaged or not.
    SaveLoadInventory::WriteEmpty(backpackPath);
    Log::Info("Data cleared");
}

void SaveWipe::StartNewGame(World& world, const std::string& backpackPath) {
    // The path is captured by value because the caller's string may belong to a component that the
    // reload destroys.
    world.ReloadScene([backpackPath] { WipeAll(backpackPath); });
}

}  // namespace kh
