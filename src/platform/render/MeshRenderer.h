#pragma once
// Draws a mesh with one material per sub-mesh. SharedMaterial() is the material as
// assigned (compared by identity); GetMaterial() gives this renderer its own copy on
// first access (same name and properties) so that changing it touches no one else.
#include <memory>
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace kh {

class MeshRenderer : public Component {
public:
    KH_COMPONENT(MeshRenderer)
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material);
    // A copy shares the original's materials but owns none of them: its first
    // GetMaterial() makes its own copy.
    MeshRenderer(const MeshRenderer& other);

    std::shared_ptr<const Mesh> mesh;
    // Cheaper stand-in drawn beyond farDistance from the camera (same sub-meshes).
    std::shared_ptr<const Mesh> farMesh;
    float farDistance = 80;
    bool castShadows = true;
    bool receiveShadows = true;

    // The first material (none when there is none).
    const std::shared_ptr<Material>& SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // This renderer's own copy of the first material (made on first call); none when
    // the renderer has no material.
    std::shared_ptr<Material> GetMaterial();
    // Own copies of every material.
    const std::vector<std::shared_ptr<Material>>& GetMaterials();

    // Replaces the mesh's bounds for culling and Object::WorldBounds().
    void SetLocalBoundsOverride(const Bounds& bounds);
    void ClearLocalBoundsOverride() { hasBoundsOverride_ = false; }
    bool LocalBounds(Bounds& out) const override;

    void OnEnable() override;
    void OnDisable() override;

    // Renderer use: the world matrix and bounds, recomputed when the object moved.
    const Mat4& WorldMatrix() const;
    const Bounds& CachedWorldBounds() const;

private:
    void Refresh() const;

    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> ownsMaterial_;
    Bounds boundsOverride_;
    bool hasBoundsOverride_ = false;
    int registrySlot_ = -1;
    mutable uint64_t cachedVersion_ = 0;
    mutable const Mesh* cachedMesh_ = nullptr;
    mutable Mat4 cachedMatrix_;
    mutable Bounds cachedBounds_;
};

// World bounds of a local box under a matrix (the box of its eight transformed corners).
Bounds TransformBounds(const Bounds& local, const Mat4& m);

}  // namespace kh
