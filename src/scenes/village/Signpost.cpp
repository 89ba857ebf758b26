// Things on the plot that can be read: the signpost (the action button alone) and the
// notice board (the action button with an info panel).
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Text.h"
#include "player/MyObjectTag.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/ReadableSign.h"
#include "scenes/village/OnFootUiLayout.h"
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

struct Readable {
    const char* name;
    Vec3 position;
    float yaw;
    const char* caption;
    const char* message;
};

ReadableSign& BuildReadable(SceneBuilder& b, Village& v, const Readable& r) {
    SceneNode sign = b.Root(r.name).KeyName();
    sign.At({r.position.x, GroundHeight(r.position.x, r.position.z), r.position.z}).Turned({0, r.yaw, 0});
    sign.Add<MeshRenderer>(SignpostMesh(), SceneArt::Paint("Signpost", Color::White()));
    auto& solid = sign.Add<BoxCollider>();
    solid.center = {0, 1.05f, 0.04f};
    solid.size = {1.1f, 2.1f, 0.2f};
    sign.Add<MyObjectTag>().objectTag = r.name;

    auto& reader = sign.Add<ReadableSign>();
    reader.maxDistance = kSignpostReach;
    reader.objectTag = r.name;
    reader.caption = r.caption;
    reader.message = r.message;
    reader.messageSeconds = kSignpostMessageSeconds;
    reader.icon = Icons::Get(Icon::Use);
    b.Ref(reader, "actionButton", reader.actionButton, v.ui.actionButton.Get());
    return reader;
}

// The notice board's panel on the on-foot interface, hidden until the board is read.
void BuildNoticePanel(SceneBuilder& b, Village& v, ReadableSign& reader) {
    TextPanel notice =
        BuildTextPanel(b.Node(v.ui.canvas->GetObject()), "NoticePanel", "NoticeText", kNoticePlace, {24, 12});
    notice.text->fontSize = kMessageFontSize;
    notice.panel->SetActive(false);
    b.Ref(reader, "infoPanel", reader.infoPanel, notice.panel);
    b.Ref(reader, "infoText", reader.infoText, notice.text);
    reader.info = kNoticeBoardInfo;
}

}  // namespace

void BuildSignpost(SceneBuilder& b, Village& v) {
    BuildReadable(b, v, {"Signpost", kSignpostPosition, kSignpostYaw, kSignpostCaption, kSignpostMessage});
    ReadableSign& board = BuildReadable(
        b, v, {"NoticeBoard", kNoticeBoardPosition, kNoticeBoardYaw, kNoticeBoardCaption, kNoticeBoardMessage});
    BuildNoticePanel(b, v, board);
}

}  // namespace kh::village
