#pragma once
// For the engine lists' tests: an object "Dying" whose OnDestroy (after every disable
// hook of the tree has run) switches on its hidden child, torn down both ways (Destroy, then a scene unload). `equip` puts the listed
// components on the child; `check` runs after each teardown.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/World.h"

namespace kh::test {

struct RevivesChild : Component {
    KH_COMPONENT(RevivesChild)
    void OnDestroy() override { GetObject().GetChild(0)->SetActive(true); }
};

inline void TearDownReviving(World& world, const std::function<void(Object& child)>& equip,
                             const std::function<void()>& check) {
    for (bool byUnload : {false, true}) {
        SCOPED_TRACE(byUnload ? "scene unload" : "destroy");
        Object* dying = nullptr;
        world.BuildScene("t", [&](World& w) {
            dying = &w.CreateObject("Dying");
            Object& child = w.CreateObject("Child", dying);
            equip(child);
            child.SetActive(false);
            dying->AddComponent<RevivesChild>();
        });
        world.Frame(0.02f);
        if (byUnload) {
            world.BuildScene("empty", [](World&) {});
        } else {
            world.Destroy(dying);
            world.Frame(0.02f);
        }
        check();
    }
}

}  // namespace kh::test
