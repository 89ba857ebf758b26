// Things on the plot that can be read: the signpost (the action button alone) and the
// notice board (the action button with an info panel).
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Text.h"
#include "player/MyObjectTag.h"
#include "scenes/ArtKit.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/ReadableSign.h"
#include "scenes/village/OnFootUiLayout.h"
#include "scenes/village/VillageData.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {
namespace {

constexpr float kBoardHeight = 0.95f;  // from the ground to the board's lower edge
constexpr Color kBoardPaper{0.93f, 0.88f, 0.74f}, kBoardInk{0.16f, 0.12f, 0.1f};

struct Readable {
    const char* name;
    Vec3 position;
    float yaw;
    Vec2 board;
    const char* face;  // the words painted on the board
    const char* caption;
    const char* message;
};

ReadableSign& BuildReadable(SceneBuilder& b, Village& v, const Readable& r) {
    SceneNode sign = b.Root(r.name).KeyName();
    sign.At({r.position.x, GroundHeight(r.position.x, r.position.z), r.position.z}).Turned({0, r.yaw, 0});
    const KitModel model = ArtKit::SignBoard(r.face, r.board, kBoardPaper, kBoardInk, kBoardHeight);
    ArtKit::Draw(sign.Obj(), model);
    auto& solid = sign.Add<BoxCollider>();
    const float top = kBoardHeight + r.board.y;
    solid.center = {0, top / 2, 0};
    solid.size = {r.board.x, top, 0.2f};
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
    BuildReadable(b, v, {"Signpost", kSignpostPosition, kSignpostYaw, kSignpostBoard, kSignpostFace, kSignpostCaption,
                       kSignpostMessage});
    ReadableSign& board = BuildReadable(
        b, v, {"NoticeBoard", kNoticeBoardPosition, kNoticeBoardYaw, kNoticeBoardBoard, kNoticeBoardFace,
                  kNoticeBoardCaption, kNoticeBoardMessage});
    BuildNoticePanel(b, v, board);
}

}  // namespace kh::village
