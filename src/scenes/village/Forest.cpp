// Лесник Гена's hut in the south-western forest: six mushrooms to carry one by one into
// the basket by the hut.
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "quests/CollectObjects.h"
#include "quests/QuestWithCollect.h"
#include "platform/ui/Icons.h"
#include "platform/ui/UiStyle.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/OnFootUiLayout.h"
#include "scenes/village/QuestPlacesData.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {
namespace {

// Sets up Гена with his dialogue and marker, the basket, the mushrooms and a progress label, then
// joins them in one quest object. CollectObjects finds mushrooms and basket by tag and works
// through the shared action button, while QuestWithCollect links that collector to the quest name.
// The action button, the canvas and the hold point must be in place first.
constexpr UiPlace kProgressPlace = kCountPlace;
constexpr Color kCapColor{0.62f, 0.3f, 0.16f}, kStemColor{0.92f, 0.88f, 0.78f}, kWicker{0.62f, 0.46f, 0.26f};

std::shared_ptr<const Mesh> MushroomMesh() {
    MeshBuilder m;
    m.Add(*Primitives::Cylinder(0.05f, 0.14f, 10), Mat4::TRS({0, 0.07f, 0}, {}, {1, 1, 1}), kStemColor);
    // The sphere is squashed to 0.55 of its height, so the cap spans about 0.084 to 0.216 and
    // overlaps the top of the stem at 0.14, leaving no gap.
    m.Add(*Primitives::Sphere(0.12f, 12, 8), Mat4::TRS({0, 0.15f, 0}, {}, {1, 0.55f, 1}), kCapColor);
    return m.Build("Mushroom");
}

std::shared_ptr<const Mesh> BasketMesh() {
    MeshBuilder m;
    m.Add(*Primitives::Cylinder(0.35f, 0.35f, 16), Mat4::TRS({0, 0.18f, 0}, {}, {1, 1, 1}), kWicker);
    // The handle starts at 0.35, just inside the body's top at 0.355, so the two parts join.
    m.Add(*Primitives::Box({0.05f, 0.3f, 0.6f}), Mat4::TRS({0, 0.5f, 0}, {}, {1, 1, 1}), kWicker);
    return m.Build("MushroomBasket");
}

// Returns the arrow, not the basket: the collector needs a reference to the arrow but knows the
// basket by its tag.
Object& BuildBasket(SceneBuilder& b) {
    SceneNode basket = b.Root("MushroomBasket").Tag("MushroomBasket").KeyName().At(OnGround(kBasketPosition));
    basket.Add<MeshRenderer>(BasketMesh(), SceneArt::Paint("Basket", Color::White()));
    auto& solid = basket.Add<BoxCollider>();
    solid.size = {0.7f, 0.9f, 0.7f};  // up to the handle's top, so a look at any part of the basket finds it
    solid.center = {0, 0.45f, 0};
    // Over the basket while a mushroom is carried: where it goes.
    SceneNode arrow = basket.Child("BasketArrow").At({0, 1.4f, 0}).Turned({180, 0, 0}).Inactive();
    arrow.Add<MeshRenderer>(Primitives::Cone(0.18f, 0.4f, 12), SceneArt::Glaze("Arrow", Color{1, 0.84f, 0.1f}));
    return arrow.Obj();
}

// Returns the common parent, so the quest can hold the whole set of mushrooms through one object.
Object& BuildMushrooms(SceneBuilder& b) {
    SceneNode all = b.Root("Mushrooms").KeyName();
    for (size_t i = 0; i < kMushroomPositions.size(); ++i) {
        SceneNode m = all.Child("Mushroom" + std::to_string(i + 1)).KeyName().Tag("Mushroom");
        m.At(OnGround(kMushroomPositions[i]));
        m.Add<MeshRenderer>(MushroomMesh(), SceneArt::Paint("Mushroom", Color::White()));
        auto& solid = m.Add<SphereCollider>();
        // A little wider than the cap's 0.12, and with the centre at 0.12 it reaches up to 0.26,
        // so the whole cap lies inside.
        solid.radius = 0.14f;
        solid.center = {0, 0.12f, 0};
        // Kinematic, so gravity and knocks do not move a mushroom from its place.
        m.Add<Rigidbody>().SetKinematic(true);
    }
    return all.Obj();
}

}  // namespace

void BuildForest(SceneBuilder& b, Village& v) {
    SceneNode root = BuildVillagerBody(b, kGena);
    AddDialogue(b, v, root, kGena);
    AddMarker(root, MarkerKind::Exclamation, kGena.questName, 0);

    Object& arrow = BuildBasket(b);
    Object& mushrooms = BuildMushrooms(b);
    // One label without a panel of its own: the collection hides the label, so a panel
    // around it would stay behind empty.
    SceneNode progressNode = b.Node(v.ui.canvas->GetObject()).Child("MushroomProgress").KeyName();
    auto& progressRect = progressNode.Add<RectTransform>();
    progressRect.Place(kProgressPlace.anchor, kProgressPlace.position, kProgressPlace.size);
    progressRect.insideSafeArea = true;
    auto& progressText = progressNode.Add<Text>();
    progressText.fontSize = kMoneyFontSize;
    progressText.bold = true;
    progressText.wrap = false;
    // With no panel behind it the label lies straight over the scene, hence the outline.
    UiStyle::OutlineOverWorld(progressText);
    progressNode.Inactive();

    SceneNode quest = b.Root("MushroomQuest").KeyName();
    auto& collect = quest.Add<CollectObjects>();
    // These two tags must match the ones set in BuildMushrooms and BuildBasket; no reference to
    // either is passed to the collector.
    collect.objectTag = "Mushroom";
    collect.boxTag = "MushroomBasket";
    collect.textColect = "ВЗЯТЬ ГРИБ";
    collect.spriteColect = Icons::Get(Icon::Take);
    collect.textPut = "В КОРЗИНУ";
    collect.spritePut = Icons::Get(Icon::LayDown);
    collect.positionMaterial = kCarriedMushroomPosition;
    collect.rotationMaterial = {0, 0, 0};
    collect.ChangeScale = false;
    collect.maxDistanceRay = kCollectReach;
    collect.limited = true;
    // This is the shared action button, not one of the quest's own, so the collector carries a
    // caption and an icon for taking and another pair for putting down.
    b.Ref(collect, "universalButton", collect.universalButton, v.ui.actionButton.Get());
    b.Ref(collect, "objectHoldPosition", collect.objectHoldPosition, v.rig.holdPoint.Get());
    b.Ref(collect, "progressText", collect.progressText, &progressText);
    b.Ref(collect, "arrow", collect.arrow, &arrow);

    auto& tie = quest.Add<QuestWithCollect>();
    // The name comes from the same kGena entry as the marker's, so the two cannot drift apart.
    tie.questName = kGena.questName;
    b.Ref(tie, "collectObjects", tie.collectObjects, &collect);
    b.Ref(tie, "objects", tie.objects, &mushrooms);
    // The collector above gets the Text component, while the quest gets the object that carries
    // it, which starts inactive.
    b.Ref(tie, "progressText", tie.progressText, &progressNode.Obj());
}

}  // namespace kh::village
