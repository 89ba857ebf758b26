#include "platform/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/ShapeBuild.h"

namespace kh {
namespace {
constexpr float kBoxMargin = 0.01f;
}  // namespace

void BoxCollider::BuildShape(detail::ShapeBuild& out, Vec3 scale) const {
    auto half = [](float s, float k) { return std::max(std::fabs(s * k) * 0.5f, 1e-4f); };
    btVector3 h(half(size.x, scale.x), half(size.y, scale.y), half(size.z, scale.z));
    auto box = std::make_unique<btBoxShape>(h);
    // Bullet rounds a box's edges by its margin; a small one keeps corners (furniture
    // against furniture) nearly exact, and a thin board gets a thinner one still.
    float thinnest = std::min({float(h.x()), float(h.y()), float(h.z())});
    box->setMargin(std::min(kBoxMargin, 0.5f * thinnest));
    out.shape = std::move(box);
    out.offset = detail::Translation(Scale(center, scale));
}

}  // namespace kh
