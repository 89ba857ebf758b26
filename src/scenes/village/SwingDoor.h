#pragma once
// A door that swings on its hinge, shared by the village's doorways and the player's house.
#include "platform/base/Math.h"
#include "scenes/SceneBuilder.h"

namespace kh::village {

// A leaf `leafSize` (width, height, thickness) hung from the left edge of a doorway whose
// sill's middle is the origin of `shell`, facing the shell's +z; it opens towards -z. The
// leaf is tagged as a door, swings with a `DoorController`, and has a "Handle" at its free edge.
SceneNode BuildSwingDoor(const SceneNode& shell, const char* name, Vec3 leafSize);

}  // namespace kh::village
