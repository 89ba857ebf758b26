/*
 * Drives lamp use the way a player would: the camera turns to a piece, a frame runs, and the use
 * button shows or stays hidden for what the look ray hits. A click then flips the piece's emission
 * and its light child, and the tests read both back from the object. The pieces start out on one
 * glass material, so a toggle that wrote to the shared material would show up on the neighbouring
 * lamp. BuildLamps must run before any look, since it fills the handles the helpers use.
 */
#include "LookScene.h"
#include "furnishing/FurnitureItem.h"
#include "furnishing/ShowButtonFurniture.h"
#include "furnishing/SwithLamp.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/MyObjectTag.h"

namespace kh::test {
namespace {

class LampTest : public LookScene {
protected:
    // A placed piece: drawn with `material`, tagged, with its light as first child (off).
    Object& Piece(World& w, const char* name, Vec3 at, const char* tag, bool interactive, bool withLight = true) {
        Object& o = Box(w, name, at, {0.4f, 0.4f, 0.4f});
        o.AddComponent<MeshRenderer>(Primitives::Box(), glass);
        auto& piece = o.AddComponent<FurnitureItem>();
        piece.furnitureTag = tag;
        piece.interactive = interactive;
        o.AddComponent<MyObjectTag>().objectTag = tag;
        // Nested under the piece before anything else, so GetChild(0) in the tests is this light;
        // it starts inactive to match the unlit glass.
        if (withLight) w.CreateObject("Light", &o).SetActive(false);
        return o;
    }
    // The pieces stand at the camera's height of 1.6, one straight ahead and the others 45 degrees
    // to either side (3 across, 3 forward), so a look at one does not hit its neighbours.
    void BuildLamps(bool withLight = true) {
        Build([&](World& w) {
            w.CreateObject("Switch").AddComponent<SwithLamp>();
            Object& canvas = w.CreateObject("Ui");
            canvas.AddComponent<Canvas>();
            Object& b = w.CreateObject("UseButton", &canvas);
            b.AddComponent<Image>();
            useButton = &b.AddComponent<Button>();
            w.CreateObject("Caption", &b).AddComponent<Text>();
            // Hidden at the start, so a visible button in a test can come only from the look.
            b.SetActive(false);
            auto& show = w.CreateObject("ShowButtonFurniture").AddComponent<ShowButtonFurniture>();
            show.universalButton = useButton;
            lamp = &Piece(w, "Lamp", {0, 1.6f, 3}, FurnitureItem::kLampTag, true, withLight);
            other = &Piece(w, "OtherLamp", {3, 1.6f, 3}, FurnitureItem::kLampTag, true);
            chair = &Piece(w, "Chair", {-3, 1.6f, 3}, "Chair", false);
        });
    }
    // Reads the material the renderer holds at the moment of the call, so it follows a piece that
    // has been given its own copy.
    bool Glows(const Object& o) {
        return o.GetComponent<MeshRenderer>()->SharedMaterial()->IsKeywordEnabled(SwithLamp::kEmissionKeyword);
    }
    Color GlowColour(const Object& o) {
        return o.GetComponent<MeshRenderer>()->SharedMaterial()->GetColor(SwithLamp::kEmissionColor);
    }
    bool ButtonShown() { return useButton->GetObject().ActiveSelf(); }

    std::shared_ptr<Material> glass = Material::Create("LampGlass");
    Handle<Object> lamp, other, chair;
    Handle<Button> useButton;
};

TEST_F(LampTest, UsingALampTwiceSwitchesItOnThenBackAndLeavesTheOthersAlone) {
    BuildLamps();
    LookAt(*lamp);
    ASSERT_TRUE(ButtonShown());
    EXPECT_EQ(useButton->Caption()->text, "");
    useButton->onClick.Invoke();
    EXPECT_TRUE(Glows(*lamp));
    EXPECT_EQ(GlowColour(*lamp), SwithLamp::kGlow);
    EXPECT_TRUE(lamp->GetChild(0)->ActiveSelf());
    EXPECT_FALSE(Glows(*other)) << "the shared material is not touched";
    EXPECT_FALSE(other->GetChild(0)->ActiveSelf());

    // No frame runs between the two clicks, so the second one acts on the same looked-at lamp.
    useButton->onClick.Invoke();
    EXPECT_FALSE(Glows(*lamp));
    EXPECT_EQ(GlowColour(*lamp), Color::Black());
    EXPECT_FALSE(lamp->GetChild(0)->ActiveSelf());
}

TEST_F(LampTest, OnlyPlacedInteractivePiecesOfferTheUseButton) {
    BuildLamps();
    LookAt(*chair);
    EXPECT_FALSE(ButtonShown());
    // The piece stays interactive and keeps its furnitureTag; the emptied objectTag alone must
    // withhold the button.
    lamp->GetComponent<MyObjectTag>()->objectTag.clear();  // taken into the backpack
    LookAt(*lamp);
    EXPECT_FALSE(ButtonShown());
}

TEST_F(LampTest, ALampWithoutALightOnlyTogglesItsGlow) {
    BuildLamps(false);
    LookAt(*lamp);
    // Raises the event directly instead of clicking; the lamp is still the target from the look
    // before.
    ShowButtonFurniture::Used.Raise();
    EXPECT_TRUE(Glows(*lamp));
    EXPECT_EQ(lamp->ChildCount(), 0);
}

}  // namespace
}  // namespace kh::test
