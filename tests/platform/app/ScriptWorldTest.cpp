/*
 * Runs the scenario commands of ScriptWorld against a small live scene and checks the result they
 * return together with the error text they fill in. The fixture builds the scene on top of the
 * physics fixture and gives ScriptWorld a callback that advances the world by one 1/60 s frame, so
 * a command that takes time runs the frames itself. Trigger events end up in a shared log, which
 * the teleport test reads after stepping physics. Within a test the steps build on one another:
 * objects added, hidden or moved earlier decide what a later command finds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../physics/PhysicsFixture.h"
#include "platform/app/ScriptWorld.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Light.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiSystem.h"
#include "platform/util/PlaceGraph.h"

using namespace kh;

namespace {

// A floor, a porch trigger, a player body with its camera, a joystick and the scenario
// commands over two places; nothing in it walks unless something drives the mover.
struct ScriptScene : kh::test::PhysicsFixture {
    // Members are initialised in the order they are declared, so the systems exist before the
    // canvas is created, and the place graph exists before ScriptWorld is given its address.
    InputSystem& input = world.AddSystem<InputSystem>();
    UiSystem& ui = world.AddSystem<UiSystem>();
    Canvas& canvas = UiBuilder::CreateCanvas(world, "Canvas");
    std::vector<std::string> log;
    // Places are given as (x, z) on the ground. The third field names an object to face on
    // arrival, and an empty one names none. The second list joins places that have a road between
    // them.
    PlaceGraph places{{{"Porch", {10, 10}, "PorchSign"}, {"Field", {-20, 0}, ""}}, {{"Porch", "Field"}}};
    ScriptWorld commands{world, &places, [this] { world.Frame(1.0f / 60); }};
    Object* body = nullptr;

    void SetUp() override {
        input.SetScreenSize(1920, 1080);
        Floor();
        Trigger("PorchVolume", {10, 1.5f, 10}, {4, 3, 4}, &log);
        Make("PorchSign", {10, 1, 14});
        body = &Make("Player", {0, 0.05f, 0});
        body->SetTag("Player");
        // The capsule is 1.8 high and its centre sits at 0.9, half of that, so the object's origin
        // is at the feet. That is why a body standing on the floor reads a y near 0.
        auto& mover = body->AddComponent<CharacterController>();
        mover.radius = 0.35f;
        mover.height = 1.8f;
        mover.center = {0, 0.9f, 0};
        Make("MainCamera", {0, 1.6f, 0}, body).SetTag("MainCamera");
        UiBuilder::CreateJoystick(canvas.GetObject(), "Joystick");
        Steps(2);
    }
};

// The log is compared whole after a physics step, so a doubled or missing enter or exit event
// fails the test as surely as a wrong one.
TEST_F(ScriptScene, ATeleportReportsTriggersAsAWalkWouldAndLandsOnTheGround) {
    std::string error;
    ASSERT_TRUE(commands.TeleportToPlace("Porch", error)) << error;
    EXPECT_TRUE(log.empty());  // reported by the physics step, not by the teleport
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"enter Player"}));
    Vec3 p = body->Position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.z, 10, 1e-4);
    EXPECT_NEAR(p.y, 0, 0.1);
    EXPECT_NEAR(body->Forward().z, 1, 1e-3);  // facing the sign to the north

    // The target is the Field's spot with a heading of 90 degrees, which points along +x. It lies
    // well outside the porch volume, so the next step must add the exit event.
    ASSERT_TRUE(commands.TeleportTo(-20, 0, 90, false, error)) << error;
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"enter Player", "exit Player"}));
    EXPECT_NEAR(body->Forward().x, 1, 1e-3);

    EXPECT_FALSE(commands.TeleportToPlace("Market", error));
    EXPECT_EQ(error, "no place named 'Market'");
}

// Nothing here turns the joystick into movement, so the body stays at the origin. The distance to
// (10, 10) is the square root of 200, about 14.1 m. With 60 s allowed, the 5 s without progress
// end the walk first; with 2 s allowed, time runs out before that and the other message appears.
TEST_F(ScriptScene, AWalkThatMakesNoHeadwayFailsAsStuckAndLetsGoOfTheJoystick) {
    std::string error;
    EXPECT_FALSE(commands.WalkTo("Porch", 60, error));
    EXPECT_EQ(error, "stuck for 5 s at (0.0, 0.0), 14.1 m from the next point (10.0, 10.0) towards Porch");
    // No input events may be left queued after a failed walk, or they would leak into the next
    // command.
    EXPECT_EQ(input.PendingEventCount(), 0u);
    EXPECT_FALSE(commands.WalkTo("Porch", 2, error));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and the rest of the message is free to vary.
    EXPECT_EQ(error.rfind("not at Porch after 2 s at (0.0, 0.0)", 0), 0u) << error;
}

TEST_F(ScriptScene, AWalkToAMovedCarTakesTheRoadsAroundWhereItStandsNow) {
    // The car left its first place (far off) and stands on the crossing next to the player,
    // facing +z; its door is on its -x side. The stuck walk's error names the first point.
    Make("Car", {5, 0.5f, 0});
    // CarDoor and CarBack are tied to the Car object by an offset, and their listed (100, 100) is
    // out of date. With the car at (5, 0) facing +z, the door works out at (3.3, 0.2) and the back
    // at (5, -4). The graph must outlive the walker, which is given its address.
    const PlaceGraph roads{
        {{"Crossing", {5, 0}, ""},
         {"West", {-10, 0}, ""},
         {"Beyond", {60, 0}, ""},
         {"CarDoor", {100, 100}, "Car", true, {-1.7f, 0, 0.2f}},
         {"CarBack", {100, 100}, "Car", true, {0, 0, -4}}},
        {{"Crossing", "West"}, {"Crossing", "Beyond"}, {"Beyond", "CarDoor"}, {"Beyond", "CarBack"}}};
    ScriptWorld walker{world, &roads, [this] { world.Frame(1.0f / 60); }};
    const struct {
        const char* place;
        const char* firstPoint;
    } cases[] = {
        // Not by the crossing under the car, nor all the way to the door's first place: in
        // from the west, beside the car's side.
        {"CarDoor", "(-10.0, 0.0)"},
        // Behind the car: the leg from the crossing would start inside the car.
        {"CarBack", "(-10.0, 0.0)"},
        // A place that stays put: the crossing under the car is no first step either.
        {"Beyond", "(-10.0, 0.0)"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(walker.WalkTo(c.place, 60, error));
        // The player does not move, so the stuck error still names the first point of the route.
        // Only that choice is checked here, not the later legs.
        EXPECT_NE(error.find(std::string("from the next point ") + c.firstPoint), std::string::npos)
            << c.place << ": " << error;
    }
}

TEST_F(ScriptScene, ASliderIsDraggedOntoTheValueWithoutRoundingTheFinger) {
    Slider& fine = UiBuilder::CreateSlider(canvas.GetObject(), "Volume", 0, 1, false);
    fine.GetObject().GetComponent<RectTransform>()->Place({0.5f, 0.7f}, {0, 0}, {333, 40}, {0.5f, 0.5f});
    Slider& whole = UiBuilder::CreateSlider(canvas.GetObject(), "Count", 1, 9, true);
    whole.GetObject().GetComponent<RectTransform>()->Place({0.5f, 0.3f}, {0, 0}, {400, 40}, {0.5f, 0.5f});
    std::string error;
    // A whole pixel is 0.003 of this range; a float finger reaches about 2e-7 of it.
    for (float v : {0.1f, 0.3f, 1.0f / 3, 0.7f, 1.0f, 0.0f}) {
        ASSERT_TRUE(commands.Slide("Volume", v, error)) << error;
        EXPECT_NEAR(fine.Value(), v, 3e-7f);
    }
    // The loop finished with 0, so this compares the low end without any tolerance.
    EXPECT_EQ(fine.Value(), 0.0f);  // the ends exactly
    ASSERT_TRUE(commands.Slide("Count", 4, error)) << error;
    EXPECT_EQ(whole.Value(), 4);

    EXPECT_FALSE(commands.Slide("Count", 10, error));
    EXPECT_EQ(error, "10 is outside the slider's range [1, 9]");
    // The image fills the 1920x1080 screen and is created after the sliders, so it lies over the
    // handle that the drag would have to grab.
    Image& cover = UiBuilder::CreateImage(canvas.GetObject(), "Cover", Color::White());
    cover.GetObject().GetComponent<RectTransform>()->Place({0, 0}, {0, 0}, {1920, 1080}, {0, 0});
    EXPECT_FALSE(commands.Slide("Volume", 0.5f, error));
    EXPECT_EQ(error, "the slider 'Volume' is covered at its handle");
    // The cover goes first, which leaves the hidden slider as the one reason to refuse.
    cover.GetObject().SetActive(false);
    fine.GetObject().SetActive(false);
    EXPECT_FALSE(commands.Slide("Volume", 0.5f, error));
    EXPECT_EQ(error, "the slider 'Volume' is hidden");
}

TEST_F(ScriptScene, CaptionsPressButtonsAndTogglesAndNameEveryCandidate) {
    Button& buy = UiBuilder::CreateButton(canvas.GetObject(), "Buy", "КУПИТЬ");
    buy.GetObject().GetComponent<RectTransform>()->Place({0.3f, 0.5f}, {0, 0}, {240, 90}, {0.5f, 0.5f});
    int bought = 0;
    buy.onClick.AddListener([&] { ++bought; });
    Toggle& sound = UiBuilder::CreateToggle(canvas.GetObject(), "Sound", false);
    sound.GetObject().GetComponent<RectTransform>()->Place({0.7f, 0.5f}, {0, 0}, {60, 60}, {0.5f, 0.5f});
    // The caption is a child of the toggle, so clicking by text has to get from the label to the
    // control that holds it.
    UiBuilder::CreateText(sound.GetObject(), "Label", "Звук");
    std::string error;
    ASSERT_TRUE(commands.ClickText("КУПИТЬ", error)) << error;
    EXPECT_EQ(bought, 1);
    ASSERT_TRUE(commands.ClickText("Звук", error)) << error;
    EXPECT_TRUE(sound.IsOn());

    // A second button with the same caption makes the text ambiguous. The command must refuse and
    // list both paths rather than pick one.
    Button& again = UiBuilder::CreateButton(canvas.GetObject(), "BuyMore", "КУПИТЬ");
    again.GetObject().GetComponent<RectTransform>()->Place({0.5f, 0.2f}, {0, 0}, {240, 90}, {0.5f, 0.5f});
    EXPECT_FALSE(commands.ClickText("КУПИТЬ", error));
    EXPECT_EQ(error, "several buttons read \"КУПИТЬ\": 'Canvas/Buy' 'Canvas/BuyMore'");
    EXPECT_FALSE(commands.ClickText("ПРОДАТЬ", error));
    EXPECT_EQ(error, "no visible button reads \"ПРОДАТЬ\"");
}

TEST_F(ScriptScene, ObjectsLightsAndTextsReadAsAPlayerWouldSeeThem) {
    Object& lamp = Make("Lamp", {0, 3, 0});
    lamp.AddComponent<Light>(LightType::Point).intensity = 0.8f;
    Make("Bulb", {}, &lamp);
    Make("Spare", {}, &lamp).SetActive(false);
    std::string error;
    EXPECT_TRUE(commands.ExpectLight("Lamp", 0.8f, 0.01f, error)) << error;
    // Spare is inactive, so of the lamp's two children only Bulb counts.
    EXPECT_TRUE(commands.ExpectChildren("Lamp", 1, 1, error)) << error;
    EXPECT_FALSE(commands.ExpectChildren("Lamp", 2, 3, error));
    EXPECT_EQ(error, "'Lamp' has 1 active children, expected 2 to 3");
    lamp.GetComponent<Light>()->SetEnabled(false);
    EXPECT_TRUE(commands.ExpectLight("Lamp", 0, 0, error)) << error;  // a light that is off reads 0
    EXPECT_TRUE(commands.ExpectActive("Spare", false, error));
    // No object called Gone was made; a missing object passes as not active, just like a
    // switched-off one.
    EXPECT_TRUE(commands.ExpectActive("Gone", false, error));
    EXPECT_FALSE(commands.ExpectActive("Bulb", false, error));
    EXPECT_EQ(error, "'Bulb' is active");

    auto& birds = Make("Ambience", {}).AddComponent<AudioSource>();
    birds.clip = SoundBank::ByName(SoundBank::kAmbientDay);
    birds.loop = true;
    // The source has a clip but has not been started, and that counts as playing nothing.
    EXPECT_TRUE(commands.ExpectPlaying("Ambience", "<none>", error)) << error;
    birds.Play();
    EXPECT_TRUE(commands.ExpectPlaying("Ambience", "ambient_day", error)) << error;
    EXPECT_FALSE(commands.ExpectPlaying("Ambience", "ambient_night", error));
    EXPECT_EQ(error, "'Ambience' plays ambient_day");
    // A name the sound bank does not know gets its own error, so a misspelt clip is not mistaken
    // for the wrong sound playing.
    EXPECT_FALSE(commands.ExpectPlaying("Ambience", "owls", error));
    EXPECT_EQ(error, "the sound bank has no clip 'owls'");

    UiBuilder::CreateText(canvas.GetObject(), "Timer", "Осталось 12 с");
    EXPECT_TRUE(commands.ExpectTextPrefix("Осталось ", error)) << error;
    EXPECT_TRUE(commands.ExpectTextSuffix(" 12 с", error)) << error;
    // The wanted ending is longer than the label and begins with the label's whole text, so it
    // must fail on length and not match in part.
    EXPECT_FALSE(commands.ExpectTextSuffix("Осталось 12 с и ещё", error));
    EXPECT_EQ(error, "no visible label ends with \"Осталось 12 с и ещё\"");
    EXPECT_TRUE(commands.WaitText("Осталось 12 с", true, 1, error)) << error;
    // With false the command waits for the text to go away. Nothing removes the label, so the 0.5
    // s run out.
    EXPECT_FALSE(commands.WaitText("Осталось 12 с", false, 0.5f, error));
    EXPECT_EQ(error, "a label still shows \"Осталось 12 с\" after 0.5 s");
    EXPECT_NE(commands.Summary().find("visible texts: \"Осталось 12 с\""), std::string::npos)
        << commands.Summary();
}

}  // namespace
