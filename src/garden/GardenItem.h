#pragma once
// Marks a backpack item as a seed: what grows from it in a bed and how long it takes.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Object;

class GardenItem : public Component {
public:
    KH_COMPONENT(GardenItem)

    int32_t seedId = 0;            // saved per bed, looked up in the catalogue of seed kinds
    std::string seedName;          // shown to nobody; for the scene's author
    int32_t maturationTime = 0;    // real seconds from planting to ripe
    Handle<Object> matureProduct;  // template of the product that grows in the bed
    float lowerPlacementPoint = 0; // the product's offset along the bed's local z while growing
    float topPlacementPoint = 0;   // how far it rises along local z when ripe

    int32_t SeedId() const { return seedId; }
    const std::string& SeedName() const { return seedName; }
    int32_t MaturationTime() const { return maturationTime; }
    Object* MatureProduct() const { return matureProduct.Get(); }
    float LowerPlacementPoint() const { return lowerPlacementPoint; }
    float TopPlacementPoint() const { return topPlacementPoint; }
};

}  // namespace kh
