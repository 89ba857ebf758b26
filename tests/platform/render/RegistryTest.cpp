#include <gtest/gtest.h>

#include "platform/core/EngineLists.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

using namespace kh;

namespace {

// On its way out it switches on a hidden child that carries a camera, a light and a
// mesh renderer: the renderer's lists must not keep them once they are freed.
struct RevivesChild : Component {
    KH_COMPONENT(RevivesChild)
    void OnDisable() override { GetObject().GetChild(0)->SetActive(true); }
};

TEST(RenderLists, NothingFreedStaysListedWhenHooksSwitchPartsOfTheTreeOn) {
    World world;
    for (bool byUnload : {false, true}) {
        SCOPED_TRACE(byUnload ? "scene unload" : "destroy");
        Object* dying = nullptr;
        world.BuildScene("t", [&](World& w) {
            dying = &w.CreateObject("Dying");
            Object& view = w.CreateObject("View", dying);
            view.SetTag("MainCamera");
            view.AddComponent<Camera>();
            view.AddComponent<Light>();
            view.AddComponent<MeshRenderer>();
            view.SetActive(false);
            dying->AddComponent<RevivesChild>();
        });
        world.Frame(0.02f);
        if (byUnload) {
            world.BuildScene("empty", [](World&) {});
        } else {
            world.Destroy(dying);
            world.Frame(0.02f);
        }
        EXPECT_EQ(EngineLists::Leftovers(world), 0u);
        EXPECT_EQ(Camera::Main(), nullptr);
    }
}

}  // namespace
