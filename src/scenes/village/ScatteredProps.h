#pragma once
// A plot of terrain scattered with copies of a template at every start (the orchard's
// apples, the meadow's stones): a root named `parentName` holds the corner markers and
// the copies.
#include <cstddef>

#include "platform/base/Math.h"

namespace kh {

class Object;
class ObjectsGenerator;
class SceneBuilder;
struct Village;

namespace village {

ObjectsGenerator& BuildScatterer(SceneBuilder& b, Village& v, const char* parentName, Object* templ,
                                 const Vec2* corners, size_t cornerCount, int min, int max);

}  // namespace village
}  // namespace kh
