/*
 * Holds the process-wide lists of mesh renderers, cameras, lights and terrains, each built on
 * first use and registered with EngineLists for a count per world. Mesh renderers sit in three
 * parallel arrays, and removal swaps in the last entry, so their order changes.
 */
#include "platform/render/detail/RenderRegistry.h"

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Terrain.h"

namespace kh::detail {

size_t CountIn(const std::vector<const World*>& worlds, const World& world) {
    return size_t(std::count(worlds.begin(), worlds.end(), &world));
}

MeshRendererRegistry::MeshRendererRegistry() {
    EngineLists::Register(this, "mesh renderers", [this](const World& w) { return CountIn(worlds_, w); });
}

void MeshRendererRegistry::Add(MeshRenderer* r, int& slot) {
    if (slot >= 0) return;
    slot = int(items_.size());
    items_.push_back(r);
    slots_.push_back(&slot);
    worlds_.push_back(&r->GetWorld());
}

void MeshRendererRegistry::Remove(int& slot) {
    if (slot < 0) return;
    size_t i = size_t(slot), last = items_.size() - 1;
    items_[i] = items_[last];
    slots_[i] = slots_[last];
    worlds_[i] = worlds_[last];
    *slots_[i] = int(i);
    items_.pop_back();
    slots_.pop_back();
    worlds_.pop_back();
    // Must come last: when the removed member is the last entry, the write through slots_[i] above
    // has just stored i in this same slot.
    slot = -1;
}

MeshRendererRegistry& MeshRenderers() {
    static MeshRendererRegistry r;
    return r;
}
Registry<Camera>& Cameras() {
    static Registry<Camera> r("cameras");
    return r;
}
Registry<Light>& Lights() {
    static Registry<Light> r("lights");
    return r;
}
Registry<Terrain>& Terrains() {
    static Registry<Terrain> r("terrains");
    return r;
}

}  // namespace kh::detail
