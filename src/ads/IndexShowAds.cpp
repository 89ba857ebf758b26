/*
 * Stores 1 under kKey and saves straight away; repeated starts write the same value.
 */
#include "ads/IndexShowAds.h"

#include "platform/storage/PreferenceStore.h"

namespace kh {

void IndexShowAds::Start() {
    PreferenceStore::SetInt(kKey, 1);
    PreferenceStore::Save();
}

}  // namespace kh
