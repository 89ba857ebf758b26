/*
 * Keeps a light listed in the render registry while it is enabled and takes its direction from its
 * object.
 */
#include "platform/render/Light.h"

#include "platform/core/Object.h"
#include "platform/render/detail/RenderRegistry.h"

namespace kh {

Vec3 Light::Direction() const { return GetObject().Forward(); }

void Light::OnEnable() { detail::Lights().Add(this); }
void Light::OnDisable() { detail::Lights().Remove(this); }

}  // namespace kh
