#pragma once
// The one catalogue of seed kinds. It outlives scene loads (its entries are seed
// templates, which outlive scenes too); a second copy, as a reload builds, removes itself.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class GardenItem;

class GardenItemManager : public Component {
public:
    KH_COMPONENT(GardenItemManager)

    std::vector<Handle<GardenItem>> availableGardenItems;  // one per seed kind

    // The registered manager; none before one woke and after it was destroyed.
    static GardenItemManager* Instance() { return instance_.Get(); }

    void Awake() override;
    // The first kind with that id; none, with a warning, when there is no such kind.
    GardenItem* GetGardenItemById(int32_t seedId) const;

private:
    static inline Handle<GardenItemManager> instance_;
};

}  // namespace kh
