/*
 * Drives a map controller through real frames and checks its zoom, drag and look lock on an
 * orthographic camera. The fixture builds the player rig, adds the map's camera, buttons and drag
 * area to it, and runs one frame before a test acts. Tests zoom by direct calls but drag through
 * simulated pointer input. Frames must pass after each change, because the zoom glides over time
 * and input is taken in by the frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RigScene.h"
#include "platform/base/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/MapController.h"

using namespace kh;

namespace {

struct Map : ::testing::Test {
    test::RigWorld rig;
    Handle<MapController> map;
    Handle<Camera> camera;
    Handle<Button> plus, minus;

    // The village's map: sizes 250 .. 100 in steps of 75, looking down from (250, 300, 250).
    void SetUp() override {
        // The rig comes first, because its build creates the canvas that is found below by the
        // path "Ui".
        rig.Build();
        World& w = rig.world;
        Object& eye = w.CreateObject("MapCamera");
        eye.SetPosition({250, 300, 250});
        eye.SetRotation(Quat::Euler(90, 0, 0));
        camera = &eye.AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 250;
        camera->SetEnabled(false);
        Object& canvas = *w.FindByPath("Ui");
        auto button = [&](const char* name, Vec2 at) {
            Object& o = w.CreateObject(name, &canvas);
            o.AddComponent<RectTransform>().Place({0, 0}, at, {100, 100});
            return Handle<Button>(&o.AddComponent<Button>());
        };
        plus = button("ZoomIn", {1850, 900});
        minus = button("ZoomOut", {1850, 700});
        Object& area = w.CreateObject("MoveArea", &canvas);
        auto& rect = area.AddComponent<RectTransform>();
        // The area covers x from 0 to 1700, which holds the drags that start at 900 and ends short
        // of the zoom buttons placed at x 1850.
        rect.Place({0, 0}, {0, 0}, {1700, 1080}, {0, 0});
        auto& m = w.CreateObject("Map").AddComponent<MapController>();
        m.mapCamera = camera;
        m.sizePlus = plus;
        m.sizeMinus = minus;
        m.moveArea = &rect;
        m.maxSize = 250;
        m.sizeChangeAmount = 75;
        m.minSize = 100;
        m.moveDuration = 0.3f;
        map = &m;
        rig.Frames(1);
    }
    Vec3 Eye() const { return camera->GetObject().Position(); }
    void ZoomTo(int size) {
        // Works only towards closer views, and the size must not lie below minSize, where the
        // camera stops and the loop would not end. The half unit absorbs rounding: for 100, the
        // size goes 250, 175, 100 and then fails the test against 100.5. Each pass waits 0.4 s so
        // that the 0.3 s glide is over before the next step.
        while (camera->orthographicSize > float(size) + 0.5f) {
            map->DecreaseSize();
            rig.Seconds(0.4f);
        }
    }
    // A finger dragged left across the map in even steps; the camera x after each.
    std::vector<float> DragLeft(int steps) {
        std::vector<float> xs;
        rig.input.PointerDown(0, {900, 500});
        // The press gets a frame of its own, so that the first move is measured from x 900.
        rig.Frames(1);
        for (int i = 1; i <= steps; ++i) {
            rig.input.PointerMove(0, {900 - 10.0f * float(i), 500});
            rig.Frames(1);
            xs.push_back(Eye().x);
        }
        rig.input.PointerUp(0, {900 - 10.0f * float(steps), 500});
        rig.Frames(2);
        return xs;
    }
};

TEST_F(Map, EachStepCloserLetsTheViewGoAStepFarther) {
    const struct {
        int size;
        // How far the view may leave the centre at 250. It is twice the size given up: 2 * (250 -
        // 175) = 150, and 2 * (250 - 100) = 300.
        float reach;
    } cases[] = {{250, 0}, {175, 150}, {100, 300}};
    for (const auto& c : cases) {
        ZoomTo(c.size);
        EXPECT_FLOAT_EQ(camera->orthographicSize, float(c.size));
        EXPECT_FLOAT_EQ(map->positionMaxX - 250, c.reach);
        EXPECT_FLOAT_EQ(250 - map->positionMinZ, c.reach);
    }
    map->DecreaseSize();  // already closest
    rig.Seconds(0.4f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 100);
}

TEST_F(Map, ASteadyDragMovesTheViewSteadilyAndOnlyWhileTheMapIsOpen) {
    DragLeft(5);
    EXPECT_FLOAT_EQ(Eye().x, 250);  // closed
    map->SwithRotateLock(true);
    DragLeft(5);
    EXPECT_FLOAT_EQ(Eye().x, 250);  // open, but no room at the widest view
    ZoomTo(100);
    const std::vector<float> xs = DragLeft(8);
    for (size_t i = 1; i < xs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(xs[i], xs[i - 1]);  // the finger goes left, the view goes right
        // The gap between the first two recorded positions is the yardstick for all later gaps, so
        // a view that speeds up or lags behind the finger fails.
        EXPECT_NEAR(xs[i] - xs[i - 1], xs[1] - xs[0], 1e-2);
    }
    EXPECT_LE(xs.back(), map->positionMaxX);
}

TEST_F(Map, AZoomDisablesBothButtonsEndsExactlyAndZoomingOutGlidesToTheCentre) {
    map->SwithRotateLock(true);
    ZoomTo(100);
    DragLeft(8);
    const float draggedX = Eye().x;
    // Without a real offset from the centre, the glide back checked below would prove nothing.
    ASSERT_GT(draggedX, 251);
    map->IncreaseSize();
    // Two frames are 0.04 s of a 0.3 s zoom, so the next checks catch it under way.
    rig.Frames(2);
    EXPECT_FALSE(plus->interactable);
    EXPECT_FALSE(minus->interactable);
    EXPECT_GT(camera->orthographicSize, 100);
    EXPECT_LT(Eye().x, draggedX);
    rig.Seconds(0.4f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 175);
    // Size 175 would allow an offset of up to 150, yet the view ends at the centre: zooming out
    // recentres it rather than just clamping it.
    EXPECT_FLOAT_EQ(Eye().x, 250);
    EXPECT_FLOAT_EQ(Eye().z, 250);
    EXPECT_TRUE(plus->interactable && minus->interactable);
}

TEST_F(Map, ClosingTheMapWithALookFingerHeldLeavesNoLookInput) {
    rig.input.PointerDown(1, {1500, 500});
    rig.Frames(1);
    rig.input.PointerMove(1, {1540, 520});
    rig.Frames(1);
    map->SwithRotateLock(true);
    rig.input.PointerMove(1, {1580, 540});
    rig.Frames(1);
    map->SwithRotateLock(false);
    // No frame has run since the closing call, so that call itself must have dropped the finger
    // and its look input.
    EXPECT_EQ(rig.controller->rightFingerId, -1);
    EXPECT_FLOAT_EQ(rig.controller->lookInput.x, 0);
    // The finger is still down and moving. It must not be picked up again, since its press is long
    // past.
    rig.input.PointerMove(1, {1620, 560});
    rig.Frames(2);
    EXPECT_FLOAT_EQ(rig.controller->lookInput.x, 0);
}

TEST_F(Map, AStepOfNoSizeOrAMissingCameraLeavesTheMapStill) {
    // Capturing begins before the component exists, so that the complaint from its first frame is
    // caught.
    LogCapture log;
    auto& broken = rig.world.CreateObject("Broken").AddComponent<MapController>();
    rig.Frames(1);
    EXPECT_TRUE(log.ContainsSubstring("карта не работает"));
    broken.IncreaseSize();
    // With a step of zero, both directions must leave the size at 250.
    map->sizeChangeAmount = 0;
    map->IncreaseSize();
    map->DecreaseSize();
    rig.Seconds(0.4f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 250);
}

}  // namespace
