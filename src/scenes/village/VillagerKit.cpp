/*
 * Builds the village's people: a standing villager with a trigger volume, dialogue and quest
 * markers, and a walking figure with swinging limbs. BuildVillagerBody returns the root node, and
 * AddDialogue and AddMarker then attach to it, so a caller can slip in its own components between
 * them, as Valya's house does with its quest inventory. Meshes are put together from primitives
 * with their colours inside and kept for reuse under a text key. CatalogueItem stands apart,
 * looking up items by id for the quests.
 */
#include "scenes/village/VillagerKit.h"

#include <map>

#include "inventory/Item.h"
#include "platform/anim/Animator.h"
#include "platform/base/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/storage/TextAssets.h"
#include "platform/ui/Text.h"
#include "quests/DialogManager.h"
#include "quests/QuestActivate.h"
#include "scenes/SceneArt.h"
#include "scenes/village/ItemsCatalogue.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {
namespace {

constexpr Vec3 kVolumeSize{4, 3, 4};
constexpr float kMarkerHeight = 2.4f;
constexpr Color kSkin{0.93f, 0.76f, 0.62f};
constexpr Color kBoots{0.18f, 0.13f, 0.1f};
constexpr Color kMarkerYellow{1.0f, 0.84f, 0.1f};
constexpr Color kSpannerGrey{0.62f, 0.64f, 0.68f};

Mat4 At(Vec3 p, Vec3 euler = {}) { return Mat4::TRS(p, Quat::Euler(euler), {1, 1, 1}); }

// Channels are cut to whole 0-255 steps: kSkin gives "237_193_158". Colours closer than one step
// can land on the same key and then share the first one's mesh.
std::string ColourKey(Color c) {
    return std::to_string(int(c.r * 255)) + "_" + std::to_string(int(c.g * 255)) + "_" +
           std::to_string(int(c.b * 255));
}

// Made once per key and shared, so that equal figures, heads and markers draw instanced.
template <class Make>
std::shared_ptr<const Mesh> SharedMesh(const std::string& key, Make make) {
    // A static in a template exists once per instantiation, and each lambda has its own type, so
    // each calling function has its own map. Keys therefore need to differ only within one caller.
    // The map holds its meshes until the program ends.
    static std::map<std::string, std::shared_ptr<const Mesh>> made;
    auto& mesh = made[key];
    if (!mesh) mesh = make();
    return mesh;
}

std::shared_ptr<const Mesh> FigureMesh(Color clothes) {
    return SharedMesh("Villager_" + ColourKey(clothes), [&] {
        MeshBuilder m;
        m.Add(*Primitives::Capsule(0.28f, 1.3f), At({0, 0.75f, 0}), clothes);
        m.Add(*Primitives::Box({0.12f, 0.55f, 0.12f}), At({0.34f, 0.95f, 0}, {0, 0, 8}), clothes);
        m.Add(*Primitives::Box({0.12f, 0.55f, 0.12f}), At({-0.34f, 0.95f, 0}, {0, 0, -8}), clothes);
        return m.Build("Villager_" + ColourKey(clothes));
    });
}

std::shared_ptr<const Mesh> HeadMesh() {
    return SharedMesh("VillagerHead", [] {
        MeshBuilder m;
        m.Add(*Primitives::Sphere(0.16f), At({}), kSkin);
        // The eyes sit on the +z side, which makes +z the way a head faces. At about 0.164 m from
        // the centre they are half sunk into the 0.16 m sphere.
        m.Add(*Primitives::Box({0.05f, 0.05f, 0.02f}), At({0.06f, 0.03f, 0.15f}), Color{0.15f, 0.12f, 0.1f});
        m.Add(*Primitives::Box({0.05f, 0.05f, 0.02f}), At({-0.06f, 0.03f, 0.15f}), Color{0.15f, 0.12f, 0.1f});
        return m.Build("VillagerHead");
    });
}

// A walking figure's parts, each hanging from its joint (the mesh's origin).
std::shared_ptr<const Mesh> TorsoMesh(Color shirt) {
    return SharedMesh("WalkerTorso_" + ColourKey(shirt), [&] {
        MeshBuilder m;
        m.Add(*Primitives::Capsule(0.24f, 0.78f), At({0, 1.13f, 0}), shirt);
        m.Add(*Primitives::Cylinder(0.07f, 0.1f, 10), At({0, 1.5f, 0}), kSkin);  // the neck
        return m.Build("WalkerTorso_" + ColourKey(shirt));
    });
}

std::shared_ptr<const Mesh> LimbMesh(Vec3 size, Color colour, Color end) {
    // The key holds only the length in centimetres and the main colour: 60 for an arm, 86 for a
    // leg. Limbs that differ just in width, depth or end colour share the mesh made first.
    return SharedMesh("WalkerLimb_" + std::to_string(int(size.y * 100)) + "_" + ColourKey(colour), [&] {
        MeshBuilder m;
        // Lowered by half its length so that the top end lies at the origin; turning the bone then
        // swings the limb about its joint.
        m.Add(*Primitives::Box(size), At({0, -size.y / 2, 0}), colour);
        const Vec3 foot{size.x * 1.05f, 0.09f, size.z * 1.5f};  // a hand or a boot
        // Its underside ends level with the limb: for a 0.86 m leg, -0.86 + 0.045 - 0.045 = -0.86,
        // so from a hip at 0.86 the boot's sole meets the ground.
        m.Add(*Primitives::Box(foot), At({0, -size.y + 0.045f, size.z * 0.2f}), end);
        return m.Build("WalkerLimb_" + std::to_string(int(size.y * 100)) + "_" + ColourKey(colour));
    });
}

// Thick enough to read from the road; the markers turn with their villager.
std::shared_ptr<const Mesh> MakeMarkerMesh(MarkerKind kind) {
    MeshBuilder m;
    switch (kind) {
        case MarkerKind::Exclamation:
            m.Add(*Primitives::Box({0.1f, 0.3f, 0.1f}), At({0, 0.08f, 0}), kMarkerYellow);
            m.Add(*Primitives::Box({0.1f, 0.1f, 0.1f}), At({0, -0.17f, 0}), kMarkerYellow);
            return m.Build("MarkerExclamation");
        case MarkerKind::Question:
            m.Add(*Primitives::Box({0.26f, 0.08f, 0.1f}), At({0, 0.2f, 0}), kMarkerYellow);
            m.Add(*Primitives::Box({0.08f, 0.14f, 0.1f}), At({0.11f, 0.11f, 0}), kMarkerYellow);
            m.Add(*Primitives::Box({0.08f, 0.14f, 0.1f}), At({0, 0.0f, 0}), kMarkerYellow);
            m.Add(*Primitives::Box({0.08f, 0.08f, 0.1f}), At({0, -0.17f, 0}), kMarkerYellow);
            return m.Build("MarkerQuestion");
        case MarkerKind::Spanner:
            m.Add(*Primitives::Box({0.07f, 0.4f, 0.05f}), At({0, 0, 0}, {0, 0, 35}), kSpannerGrey);
            m.Add(*Primitives::Cylinder(0.1f, 0.05f, 12), At({0.12f, 0.17f, 0}, {90, 0, 0}), kSpannerGrey);
            return m.Build("MarkerSpanner");
    }
    return nullptr;
}

std::shared_ptr<const Mesh> MarkerMesh(MarkerKind kind) {
    return SharedMesh("Marker" + std::to_string(int(kind)), [&] { return MakeMarkerMesh(kind); });
}

const char* MarkerName(MarkerKind kind) {
    switch (kind) {
        case MarkerKind::Exclamation: return "MarkerTake";
        case MarkerKind::Question: return "MarkerHandIn";
        case MarkerKind::Spanner: return "MarkerSpanner";
    }
    return "Marker";
}

}  // namespace

// A Vec2's y carries the world's z here: {240, 260} stands at x 240, z 260.
Vec3 OnGround(Vec2 at, float lift) { return {at.x, GroundHeight(at.x, at.y) + lift, at.y}; }

SceneNode BuildVillagerBody(SceneBuilder& b, const VillagerProfile& who) {
    SceneNode root = b.Root(std::string("Villager_") + who.name).KeyName();
    root.At(OnGround(who.position)).Turned({0, who.yaw, 0});
    auto& volume = root.Add<BoxCollider>();
    volume.size = kVolumeSize;
    // Raised by half its height, the volume runs from the ground to 3 m; it reaches 2 m to each
    // side of the villager.
    volume.center = {0, kVolumeSize.y / 2, 0};
    volume.SetTrigger(true);

    SceneNode figure = root.Child("Figure");
    figure.Add<MeshRenderer>(FigureMesh(who.clothes), SceneArt::Paint("Villager", Color::White()));
    // The solid body is on the child, apart from the root's trigger, so a visitor can walk into
    // the volume yet is stopped by the figure.
    auto& body = figure.Add<CapsuleCollider>();
    body.radius = 0.3f;
    body.height = 1.75f;
    body.center = {0, 0.88f, 0};
    SceneNode head = figure.Child("Head").At({0, 1.6f, 0});
    head.Add<MeshRenderer>(HeadMesh(), SceneArt::Paint("Villager", Color::White()));
    return root;
}

DialogManager& AddDialogue(SceneBuilder& b, Village& v, const SceneNode& root, const VillagerProfile& who) {
    auto& d = root.Add<DialogManager>();
    d.dialogName = who.document;
    // Without a document dialogData keeps its default, and the remaining fields and panel
    // references are still set.
    if (std::optional<std::string> text = TextAssets::Find(std::string("dialogues/") + who.document))
        d.dialogData = std::move(*text);
    d.DialogQuestName = who.questName;
    d.dialogRemovalIndex = who.removalIndex;
    d.reward = who.reward;
    d.requiredAmount = who.requiredAmount;
    b.Ref(d, "dialogPanel", d.dialogPanel, v.dialogue.panel.Get());
    b.Ref(d, "npcText", d.npcText, v.dialogue.npcText.Get());
    b.Ref(d, "answersPanel", d.answersPanel, v.dialogue.answersPanel.Get());
    b.Ref(d, "answerButtonTemplate", d.answerButtonTemplate, v.dialogue.answerTemplate.Get());
    return d;
}

void AddMarker(const SceneNode& root, MarkerKind kind, const char* questName, int value) {
    SceneNode marker = root.Child(MarkerName(kind)).At({0, kMarkerHeight, 0});
    marker.Add<MeshRenderer>(MarkerMesh(kind), SceneArt::Glaze("Marker", Color::White()));
    auto& activate = marker.Add<QuestActivate>();
    activate.lastQuestName = questName;
    activate.lastQuestIdState = value;
}

Animator& BuildWalkingFigure(const SceneNode& root, Color shirt, Color trousers) {
    auto& animator = root.Add<Animator>();
    animator.SetBool(Animator::kIsWalking, true);
    const auto paint = SceneArt::Paint("Villager", Color::White());
    // The body node stays at the root's origin, so arm and leg joints are both measured from the
    // ground.
    SceneNode body = root.Child("Body");
    body.Add<MeshRenderer>(TorsoMesh(shirt), paint);
    animator.body = &body.Obj();
    SceneNode head = body.Child("Head").At({0, 1.67f, 0});
    head.Add<MeshRenderer>(HeadMesh(), paint);
    // Arms swing against the legs on their side.
    struct Limb {
        const char* name;
        // Arms are children of the body and follow its motion; legs hang from the root and do not.
        bool onBody;
        Vec3 joint, size;
        float swing, phase;
        Color colour, end;
    };
    // Equal phases swing together: the right arm with the left leg at 0, the left arm with the
    // right leg at 0.5.
    const Limb limbs[] = {
        {"ArmLeft", true, {-0.31f, 1.43f, 0}, {0.1f, 0.6f, 0.1f}, 22, 0.5f, shirt, kSkin},
        {"ArmRight", true, {0.31f, 1.43f, 0}, {0.1f, 0.6f, 0.1f}, 22, 0, shirt, kSkin},
        {"LegLeft", false, {-0.11f, 0.86f, 0}, {0.14f, 0.86f, 0.14f}, 26, 0, trousers, kBoots},
        {"LegRight", false, {0.11f, 0.86f, 0}, {0.14f, 0.86f, 0.14f}, 26, 0.5f, trousers, kBoots},
    };
    for (const Limb& l : limbs) {
        SceneNode bone = (l.onBody ? body : root).Child(l.name).At(l.joint);
        bone.Add<MeshRenderer>(LimbMesh(l.size, l.colour, l.end), paint);
        animator.limbs.push_back({&bone.Obj(), l.swing, l.phase});
    }
    return animator;
}

// The user text serves only the log line. Valya's house ignores the result and calls this just for
// that notice.
Item* CatalogueItem(World& world, int itemID, std::string_view user) {
    std::vector<Item*> catalogue = BuildItemCatalogue(world);
    // The id doubles as the index, so negative ids and ids from size() up give null.
    if (itemID >= 0 && itemID < int(catalogue.size())) return catalogue[size_t(itemID)];
    // Info, not a warning: the full catalogue arrives with the shops; until then the
    // quests that hand over these kinds simply cannot complete.
    Log::Info(std::string(user) + ": item " + std::to_string(itemID) +
              " is not in the catalogue yet; this quest hands nothing over");
    return nullptr;
}

}  // namespace kh::village
