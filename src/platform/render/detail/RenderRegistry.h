#pragma once
// The renderer's view of the scene: components register here while they are active
// and enabled, so that a frame walks only what it draws and never the whole tree.
#include <algorithm>
#include <vector>

namespace kh {
class MeshRenderer;
class Camera;
class Light;
class Terrain;
}  // namespace kh

namespace kh::detail {

template <class T>
class Registry {
public:
    void Add(T* c) {
        if (std::find(items_.begin(), items_.end(), c) == items_.end()) items_.push_back(c);
    }
    // Keeps the order (Camera::Main() picks the first tagged camera).
    void Remove(T* c) {
        auto it = std::find(items_.begin(), items_.end(), c);
        if (it != items_.end()) items_.erase(it);
    }
    const std::vector<T*>& Items() const { return items_; }

private:
    std::vector<T*> items_;
};

// Mesh renderers are many and come and go in bulk (scene loads): O(1) removal by slot.
class MeshRendererRegistry {
public:
    void Add(MeshRenderer* r, int& slot) {
        if (slot >= 0) return;
        slot = int(items_.size());
        items_.push_back(r);
        slots_.push_back(&slot);
    }
    void Remove(int& slot) {
        if (slot < 0) return;
        size_t i = size_t(slot), last = items_.size() - 1;
        items_[i] = items_[last];
        slots_[i] = slots_[last];
        *slots_[i] = int(i);
        items_.pop_back();
        slots_.pop_back();
        slot = -1;
    }
    const std::vector<MeshRenderer*>& Items() const { return items_; }

private:
    std::vector<MeshRenderer*> items_;
    std::vector<int*> slots_;
};

MeshRendererRegistry& MeshRenderers();
Registry<Camera>& Cameras();
Registry<Light>& Lights();
Registry<Terrain>& Terrains();

}  // namespace kh::detail
