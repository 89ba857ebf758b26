/*
 * Computes the interface scale and keeps a process-wide list of canvases, so that layout need not
 * search the scene. Enabling adds a canvas and disabling removes it; collecting filters the list
 * by world and prunes dead entries on the way.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/Handle.h"
#include "platform/input/Input.h"

namespace kh {

namespace {

std::vector<Handle<Canvas>>& Registry() {
    static std::vector<Handle<Canvas>> list;
    return list;
}

}  // namespace

float Canvas::ScaleFor(Vec2 reference) {
    float byWidth = reference.x > 0 ? float(Input::ScreenWidth()) / reference.x : 1;
    float byHeight = reference.y > 0 ? float(Input::ScreenHeight()) / reference.y : 1;
    // The smaller ratio makes both sides fit: 2560 x 1080 against 1920 x 1080 gives 1.33 and 1, so
    // 1.
    return std::min(byWidth, byHeight);
}

float Canvas::ScaleFactor() const { return ScaleFor(referenceResolution); }

void Canvas::OnEnable() {
    auto& list = Registry();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.emplace_back(this);
}

void Canvas::OnDisable() {
    auto& list = Registry();
    list.erase(std::remove_if(list.begin(), list.end(), [this](const Handle<Canvas>& h) { return h == this || !h; }),
               list.end());
}

void Canvas::CollectEnabled(const World& world, std::vector<Canvas*>& out) {
    out.clear();
    auto& list = Registry();
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        Canvas* c = list[i].Get();
        if (!c || c->IsDestroyRequested()) continue;  // destroyed without OnDisable (world torn down)
        // Compacts in place, since kept never passes i. Canvases of other worlds stay listed, only
        // not returned.
        list[kept++] = list[i];
        if (&c->GetWorld() == &world && c->IsActiveAndEnabled()) out.push_back(c);
    }
    list.resize(kept);
}

}  // namespace kh
