/*
 * Manages a renderer's material slots and caches its world matrix and bounds. Each slot has a flag
 * telling whether its material is a private copy: assigning a shared material clears the flag, and
 * GetMaterials copies the unflagged ones. The cache is refreshed lazily by its readers.
 */
#include "platform/render/MeshRenderer.h"

#include <cmath>

#include "platform/core/Object.h"
#include "platform/render/detail/RenderRegistry.h"

namespace kh {

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> m, std::shared_ptr<Material> material) : mesh(std::move(m)) {
    if (material) SetSharedMaterial(std::move(material));
}

// The registry slot and the cache are left at their defaults, because they belong to the
// original's own registration and object.
MeshRenderer::MeshRenderer(const MeshRenderer& o)
    : Component(o), mesh(o.mesh), farMesh(o.farMesh), farDistance(o.farDistance), castShadows(o.castShadows), receiveShadows(o.receiveShadows),
      materials_(o.materials_), ownsMaterial_(o.materials_.size(), false), boundsOverride_(o.boundsOverride_),
      hasBoundsOverride_(o.hasBoundsOverride_) {}

namespace {
// SharedMaterial returns a reference, so the empty case needs a null pointer that outlives the
// call.
const std::shared_ptr<Material>& NoMaterial() {
    static const std::shared_ptr<Material> none;
    return none;
}
}  // namespace

const std::shared_ptr<Material>& MeshRenderer::SharedMaterial() const {
    return materials_.empty() ? NoMaterial() : materials_[0];
}

// Replaces slot 0 only; clearing its flag makes the next GetMaterial copy the new material instead
// of editing the shared one.
void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        ownsMaterial_.push_back(false);
    } else {
        materials_[0] = std::move(material);
        ownsMaterial_[0] = false;
    }
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    ownsMaterial_.assign(materials_.size(), false);
}

// Goes through GetMaterials, so the other slots get their own copies as well.
std::shared_ptr<Material> MeshRenderer::GetMaterial() {
    if (materials_.empty() || !materials_[0]) return nullptr;
    return GetMaterials()[0];
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::GetMaterials() {
    // The two vectors must stay the same length, as they are indexed together; null slots are
    // skipped.
    for (size_t i = 0; i < materials_.size(); ++i)
        if (materials_[i] && !ownsMaterial_[i]) {
            materials_[i] = std::make_shared<Material>(*materials_[i]);
            ownsMaterial_[i] = true;
        }
    return materials_;
}

void MeshRenderer::SetLocalBoundsOverride(const Bounds& bounds) {
    boundsOverride_ = bounds;
    hasBoundsOverride_ = true;
    // Refresh compares only the transform version and the mesh, so a new override would go
    // unnoticed by itself; the stored version is cleared for that reason.
    cachedVersion_ = 0;
}

// The override wins even without a mesh; on false `out` is left untouched.
bool MeshRenderer::LocalBounds(Bounds& out) const {
    if (hasBoundsOverride_) {
        out = boundsOverride_;
        return true;
    }
    if (!mesh) return false;
    out = mesh->LocalBounds();
    return true;
}

void MeshRenderer::OnEnable() { detail::MeshRenderers().Add(this, registrySlot_); }
void MeshRenderer::OnDisable() { detail::MeshRenderers().Remove(registrySlot_); }

void MeshRenderer::Refresh() const {
    const Object& o = GetObject();
    // Comparing the mesh pointer too catches an assignment to the public `mesh` field while the
    // object stands still.
    if (cachedVersion_ == o.TransformVersion() && cachedMesh_ == mesh.get()) return;
    cachedVersion_ = o.TransformVersion();
    cachedMesh_ = mesh.get();
    cachedMatrix_ = o.LocalToWorld();
    Bounds local;
    cachedBounds_ = LocalBounds(local) ? TransformBounds(local, cachedMatrix_) : Bounds{};
}

const Mat4& MeshRenderer::WorldMatrix() const {
    Refresh();
    return cachedMatrix_;
}

const Bounds& MeshRenderer::CachedWorldBounds() const {
    Refresh();
    return cachedBounds_;
}

// Moves the centre and sums the half-sizes through the matrix's absolute values, avoiding eight
// corner transforms. A quarter turn about z takes half-sizes (2, 1, 1) to (1, 2, 1).
Bounds TransformBounds(const Bounds& local, const Mat4& m) {
    // An empty box has no meaningful centre or size to transform, so it stays empty.
    if (local.IsEmpty()) return {};
    Vec3 c = m.TransformPoint(local.Center());
    Vec3 e = local.Size() * 0.5f;
    Vec3 ext{std::fabs(m.at(0, 0)) * e.x + std::fabs(m.at(0, 1)) * e.y + std::fabs(m.at(0, 2)) * e.z,
             std::fabs(m.at(1, 0)) * e.x + std::fabs(m.at(1, 1)) * e.y + std::fabs(m.at(1, 2)) * e.z,
             std::fabs(m.at(2, 0)) * e.x + std::fabs(m.at(2, 1)) * e.y + std::fabs(m.at(2, 2)) * e.z};
    Bounds b;
    b.min = c - ext;
    b.max = c + ext;
    return b;
}

}  // namespace kh
