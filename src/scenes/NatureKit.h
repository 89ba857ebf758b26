#pragma once
// Growing things of the village, built from parts: trees (birch, pine, apple) with far
// stand-ins for the terrain's tree layer, bushes and clumps of flowers for road edges.
// Everything is painted by vertex colour on ArtMaterials::Paint(), so one material
// draws them all and the terrain instances each kind in one batch.
#include <vector>

#include "platform/render/TerrainData.h"
#include "scenes/KitMesh.h"

namespace kh {

enum class TreeKind { Birch, Pine, Apple };

class NatureKit {
public:
    // The terrain's prototypes, indexed by TreeKind.
    static std::vector<TreePrototype> TreePrototypes();
    // Trunk radius and height at scale 1, for the tree's solid trunk.
    static float TrunkRadius(TreeKind kind);
    static float TrunkHeight(TreeKind kind);

    static KitModel Bush();
    // A clump of eight flowers on a metre of verge.
    static KitModel Flowers();
};

}  // namespace kh
