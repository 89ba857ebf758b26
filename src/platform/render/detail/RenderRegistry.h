#pragma once
// The renderer's view of the scene: components register here while they are active
// and enabled (OnEnable to OnDisable), so that a frame walks only what it draws and
// never the whole tree. Each member's world is noted beside it, so that the check after
// a scene unload (EngineLists) can count leftovers without touching a freed component.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/EngineLists.h"

namespace kh {
class World;
class MeshRenderer;
class Camera;
class Light;
class Terrain;
}  // namespace kh

namespace kh::detail {

// Counts the entries of `worlds` that belong to `world`.
size_t CountIn(const std::vector<const World*>& worlds, const World& world);

template <class T>
class Registry {
public:
    explicit Registry(std::string name) {
        EngineLists::Register(this, std::move(name), [this](const World& w) { return CountIn(worlds_, w); });
    }
    void Add(T* c) {
        if (std::find(items_.begin(), items_.end(), c) != items_.end()) return;
        items_.push_back(c);
        worlds_.push_back(&c->GetWorld());
    }
    // Keeps the order (Camera::Main() picks the first tagged camera).
    void Remove(T* c) {
        auto it = std::find(items_.begin(), items_.end(), c);
        if (it == items_.end()) return;
        worlds_.erase(worlds_.begin() + (it - items_.begin()));
        items_.erase(it);
    }
    const std::vector<T*>& Items() const { return items_; }

private:
    std::vector<T*> items_;
    std::vector<const World*> worlds_;
};

// Mesh renderers are many and come and go in bulk (scene loads): O(1) removal by slot.
// Removal writes the moved member's new index through its stored slot pointer, so a
// member freed without its OnDisable would be written through after it is gone.
class MeshRendererRegistry {
public:
    MeshRendererRegistry();
    void Add(MeshRenderer* r, int& slot);
    void Remove(int& slot);
    const std::vector<MeshRenderer*>& Items() const { return items_; }

private:
    std::vector<MeshRenderer*> items_;
    std::vector<int*> slots_;
    std::vector<const World*> worlds_;
};

MeshRendererRegistry& MeshRenderers();
Registry<Camera>& Cameras();
Registry<Light>& Lights();
Registry<Terrain>& Terrains();

}  // namespace kh::detail
