// What turns toward the player, set up once every area stands: the villagers' heads
// follow the camera, their name plates turn to it about the vertical, and the quest
// markers and the mailboxes' envelopes face it square.
#include <string>
#include <string_view>

#include "platform/anim/HeadLookAt.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "props/Billboard.h"
#include "props/LookAtCameraYOnly.h"
#include "props/LookAtTarget.h"
#include "scenes/ArtMaterials.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/PeopleData.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {
namespace {

void AddHeadLook(SceneBuilder& b, Village& v, Object& villager) {
    Object* figure = villager.Find("Figure");
    Object* head = figure ? figure->Find("Head") : nullptr;
    if (!head) return;
    auto& look = figure->AddComponent<HeadLookAt>();
    look.head = head;
    auto& follow = villager.AddComponent<LookAtTarget>();
    b.Ref(follow, "animationController", follow.animationController, &look);
    b.Ref(follow, "target", follow.target, v.rig.camera.Get());
}

// A unit square facing +z, the way a plate looks at the camera, with its picture the
// right way round for whoever it faces (u to their right, v up).
std::shared_ptr<const Mesh> PlateQuad() {
    static const std::shared_ptr<const Mesh> quad = [] {
        MeshBuilder m;
        const Vec3 n{0, 0, 1};
        uint32_t a = m.AddVertex({{0.5f, -0.5f, 0}, n, {0, 0}});
        uint32_t b = m.AddVertex({{-0.5f, -0.5f, 0}, n, {1, 0}});
        uint32_t c = m.AddVertex({{-0.5f, 0.5f, 0}, n, {1, 1}});
        uint32_t d = m.AddVertex({{0.5f, 0.5f, 0}, n, {0, 1}});
        m.AddFacingTriangle(a, b, c);
        m.AddFacingTriangle(a, c, d);
        return m.Build("PlateQuad");
    }();
    return quad;
}

// One quad for every plate's letters and board, scaled to each name.
void AddNamePlate(SceneBuilder& b, Object& villager, const char* text) {
    SceneNode plate = b.Node(villager).Child("NamePlate").At({0, kPlateHeight, 0});
    plate.Add<LookAtCameraYOnly>();
    auto letters = ArtMaterials::Lettering(text);
    const auto& picture = letters->MainTexture();
    const float aspect = float(picture->Width()) / float(picture->Height());
    const float h = kPlateLetterHeight;
    SceneNode board = plate.Child("Board").Scaled({aspect * h + h * 0.3f, h * 1.2f, 1});
    board.Add<MeshRenderer>(PlateQuad(), ArtMaterials::LetteringBoard()).castShadows = false;
    SceneNode name = plate.Child("Name").At({0, 0, 0.01f}).Scaled({aspect * h, h, 1});
    name.Add<MeshRenderer>(PlateQuad(), letters).castShadows = false;
}

bool IsMarker(const Object& o) {
    std::string_view name = o.Name();
    if (name.starts_with("Marker")) return true;
    // A mailbox's envelope marker is its first child, as the postman's job finds it.
    const Object* parent = o.Parent();
    return parent && parent->CompareTag("Mailbox") && parent->GetChild(0) == &o;
}

}  // namespace

void BuildFacingCamera(SceneBuilder& b, Village& v) {
    World& world = b.GetWorld();
    for (const NamePlate& p : kNamePlates) {
        Object* villager = world.FindByPath(std::string("Villager_") + p.villager);
        if (!villager) continue;  // a villager who left the scene by now has no plate to carry
        AddHeadLook(b, v, *villager);
        AddNamePlate(b, *villager, p.text);
    }
    // Markers come from several areas (villagers now, the post's mailboxes): found by name.
    std::vector<Object*> markers;
    world.VisitAll([&](Object& o) {
        if (!o.IsTemplate() && IsMarker(o)) markers.push_back(&o);
        return true;
    });
    for (Object* m : markers)
        if (!m->GetComponent<Billboard>()) m->AddComponent<Billboard>();
}

}  // namespace kh::village
