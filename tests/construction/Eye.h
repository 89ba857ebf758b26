#pragma once
// The player's eye for the site tests: the main camera at 1 m looking along +z, with the
// hold point under it.
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace kh::test {

inline void MakeEye(World& w, Handle<Object>& camera, Handle<Object>& hold) {
    Object& cam = w.CreateObject("MainCamera");
    cam.SetTag("MainCamera");
    cam.SetPosition({0, 1, 0});
    cam.AddComponent<Camera>();
    camera = &cam;
    hold = &w.CreateObject("HoldPoint", &cam);
}

}  // namespace kh::test
