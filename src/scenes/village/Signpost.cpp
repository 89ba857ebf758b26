// A signpost on the plot that can be read: the first thing the action button offers.
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Button.h"
#include "player/MyObjectTag.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/InspectSign.h"
#include "scenes/village/VillageData.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {
namespace {

std::shared_ptr<const Mesh> SignpostMesh() {
    MeshBuilder m;
    m.Add(*Primitives::Box({0.12f, 2.0f, 0.12f}), Mat4::TRS({0, 1.0f, 0}, {}, {1, 1, 1}), kFenceColor);
    m.Add(*Primitives::Box({1.1f, 0.55f, 0.06f}), Mat4::TRS({0, 1.6f, 0.08f}, {}, {1, 1, 1}),
          Color{0.85f, 0.78f, 0.6f});
    return m.Build("Signpost");
}

}  // namespace

void BuildSignpost(SceneBuilder& b, Village& v) {
    SceneNode sign = b.Root("Signpost").KeyName();
    sign.At({kSignpostPosition.x, GroundHeight(kSignpostPosition.x, kSignpostPosition.z), kSignpostPosition.z})
        .Turned({0, kSignpostYaw, 0});
    sign.Add<MeshRenderer>(SignpostMesh(), SceneArt::Paint("Signpost", Color::White()));
    auto& solid = sign.Add<BoxCollider>();
    solid.center = {0, 1.05f, 0.04f};
    solid.size = {1.1f, 2.1f, 0.2f};
    sign.Add<MyObjectTag>().objectTag = "Signpost";

    auto& reader = sign.Add<InspectSign>();
    reader.maxDistance = kSignpostReach;
    reader.objectTag = "Signpost";
    reader.caption = kSignpostCaption;
    reader.message = kSignpostMessage;
    reader.messageSeconds = kSignpostMessageSeconds;
    reader.icon = SceneArt::ActionIcon();
    b.Ref(reader, "actionButton", reader.actionButton, v.ui.actionButton.Get());
}

}  // namespace kh::village
