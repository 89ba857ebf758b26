#include "settings/DeleteAll.h"

#include "inventory/SaveLoadInventory.h"
#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/storage/Files.h"
#include "platform/storage/PreferenceStore.h"

namespace kh {
namespace {

// The wipe asked for by Delete(), run by the next scene load.
std::string pendingWipe;
bool wipePending = false;

void RunPendingWipe() {
    if (!wipePending) return;
    wipePending = false;
    DeleteAll::WipeAll(pendingWipe);
}

}  // namespace

void DeleteAll::Awake() {
    savePath = Files::PathInData(SaveLoadInventory::kFileName);
    SceneStatics::OnSceneLoad(&wipePending, RunPendingWipe);
}

void DeleteAll::Delete() {
    pendingWipe = savePath;
    wipePending = true;
    GetWorld().ReloadScene();
}

void DeleteAll::WipeAll(const std::string& backpackPath) {
    PreferenceStore::DeleteAll();
    PreferenceStore::Save();
    if (!Files::Exists(backpackPath)) {
        Log::Info("No data to clear");
        return;
    }
    SaveLoadInventory::WriteEmpty(backpackPath);
    Log::Info("Data cleared");
}

}  // namespace kh
