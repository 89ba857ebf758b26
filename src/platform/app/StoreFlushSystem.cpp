#include "platform/app/StoreFlushSystem.h"

#include "platform/storage/PreferenceStore.h"

namespace kh {

// Render is the last step of a frame, after deferred destruction and scene loads, so
// whatever the frame changed is in the store by then.
void StoreFlushSystem::Render(World&) { PreferenceStore::Save(); }

void StoreFlushSystem::ApplicationPause(World&, bool paused) {
    if (paused) PreferenceStore::Save();
}

void StoreFlushSystem::ApplicationQuit(World&) { PreferenceStore::Save(); }

}  // namespace kh
