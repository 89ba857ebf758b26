// The post office's job: its giver at the counter on the main street, the run's panel on
// the interface, and the village's nine mailboxes, each with the envelope that marks it
// while a letter is due there.
#include <string>

#include "jobs/PostmanWork.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/base/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Text.h"
#include "scenes/ArtKit.h"
#include "scenes/ArtMaterials.h"
#include "scenes/KitMesh.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/JobsData.h"
#include "scenes/village/VillageData.h"
#include "scenes/village/VillageScene.h"
#include "scenes/village/VillagerKit.h"

namespace kh::village {
namespace {

using M = ArtMaterials;

constexpr Vec3 kVolumeSize{4, 3, 4};
constexpr Color kEnvelope{1, 0.9f, 0.45f}, kSeal{0.8f, 0.12f, 0.1f}, kLetterIcon{1, 0.84f, 0.1f, 1};
constexpr int kFewestMailboxes = 3;  // fewer and a run is one letter or none

const KitModel& EnvelopeModel() {
    static const KitModel model = [] {
        KitMesh k;
        // Big enough to read from the street, the same from both sides.
        k.Box(M::Paint(), {0, 0, 0}, {0.5f, 0.32f, 0.03f}, kEnvelope);
        for (float s : {-1.0f, 1.0f}) {
            k.Triangle(M::Paint(), {-0.25f * s, 0.16f, 0.016f * s}, {0.25f * s, 0.16f, 0.016f * s},
                       {0, -0.03f, 0.016f * s}, kEnvelope * 0.85f);
            k.Box(M::Paint(), {0, -0.02f, 0.02f * s}, {0.08f, 0.08f, 0.01f}, kSeal);
        }
        return k.Build("Envelope");
    }();
    return model;
}

Object& BuildMailbox(SceneBuilder& b, const SceneNode& parent, int number, const MailboxSpot& spot) {
    const std::string name = "Mailbox_0" + std::to_string(number);
    Object& box = ArtKit::Place(parent, name, ArtKit::Mailbox(), OnGround(spot.xz), spot.yaw);
    box.SetTag(PostmanWork::kMailboxTag);
    b.KeyName(box);
    // The marker must stay the mailbox's first child.
    SceneNode marker = b.Node(box).Child("LetterMarker").At({0, 2.05f, 0}).Turned({0, 0, 8}).Inactive();
    ArtKit::Draw(marker.Obj(), EnvelopeModel()).castShadows = false;
    SceneNode icon = marker.Child("MapIcon_Letter");
    icon.Obj().SetLayer(kMapIconsLayer);
    icon.Obj().SetPosition({spot.xz.x, kMapIconHeight, spot.xz.y});
    icon.Add<MeshRenderer>(Primitives::Cylinder(4, 0.5f, 16), SceneArt::Paint("Map_Letter", kLetterIcon))
        .castShadows = false;
    // Where a letter goes in (the marker's map icon makes the mailbox's drawn size useless to aim at).
    b.Node(box).Child("Slot").At({0, 1.25f, 0.11f});
    return box;
}

}  // namespace

void BuildPostOffice(SceneBuilder& b, Village& v) {
    SceneNode mailboxes = b.Root("Mailboxes").KeyName();
    int number = 0;
    for (const MailboxSpot& spot : kMailboxes) BuildMailbox(b, mailboxes, ++number, spot);
    if (number < kFewestMailboxes) Log::Error("Post office: fewer than three mailboxes");

    SceneNode canvas = b.Node(v.ui.canvas->GetObject());
    SceneNode buttonNode = canvas.Child("PostJobButton").KeyName();
    Button& jobButton = BuildJobButton(buttonNode, Icons::Get(Icon::Letter));
    TextPanel panel = BuildTextPanel(canvas, "PostInfoPanel", "PostInfoText", kPostPanelPlace, {20, 6});
    panel.text->fontSize = 32;
    panel.text->bold = true;
    panel.panel->SetActive(false);

    SceneNode office = b.Root("PostOffice").KeyName().At(OnGround(kPostTrigger));
    auto& volume = office.Add<BoxCollider>();
    volume.size = kVolumeSize;
    volume.center = {0, kVolumeSize.y / 2, 0};
    volume.SetTrigger(true);
    auto& post = office.Add<PostmanWork>();
    b.Ref(post, "workButton", post.workButton, &jobButton);
    post.spriteButton = Icons::Get(Icon::Letter);
    b.Ref(post, "universalButton", post.universalButton, v.ui.actionButton.Get());
    post.spriteUnButton = Icons::Get(Icon::Letter);
    b.Ref(post, "infoPanel", post.infoPanel, panel.panel);
    post.putSound = SoundBank::ByName(SoundBank::kLetterDrop);
    post.audioSource = &office.Add<AudioSource>();
    post.maxDistanceRay = kPostReach;
}

}  // namespace kh::village
