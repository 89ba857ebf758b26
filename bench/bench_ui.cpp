// bench-deps: khutor_ui
// Interface layout, hit testing and press dispatch over 1,000 elements.
#include <benchmark/benchmark.h>

#include "platform/base/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiSystem.h"

using namespace kh;

namespace {

// 32 panels, each a background, a title, two captioned buttons and a grid of 12 slots
// with a count label: 32 x 31 = 992 elements plus the canvas.
struct UiScene {
    // Declared first because the initialisers of input and ui call world.AddSystem; moving world
    // below them would use it before it is constructed. Both references point to systems added to
    // this world.
    World world;
    InputSystem& input = world.AddSystem<InputSystem>();
    UiSystem& ui = world.AddSystem<UiSystem>();
    int elements = 0;
    Vec2 buttonCentre;

    UiScene() {
        Log::SetQuiet(true);
        Object& canvas = UiBuilder::CreateCanvas(world, "Canvas").GetObject();
        for (int p = 0; p < 32; ++p) {
            Image& panel = UiBuilder::CreateImage(canvas, "Panel", Color(0.9f, 0.9f, 0.9f));
            // Eight columns 240 apart and four rows 270 apart, so a 230 x 260 panel leaves gaps of
            // 10. Panel 13 has 13 % 8 = 5 and 13 / 8 = 1, which puts it at (1200, 270).
            panel.GetObject().GetComponent<RectTransform>()->Place({0, 0}, {float(p % 8) * 240, float(p / 8) * 270}, {230, 260}, {0, 0});
            Object& po = panel.GetObject();
            UiBuilder::CreateText(po, "Title", "Панель " + std::to_string(p), 24);
            for (int b = 0; b < 2; ++b) {
                Button& button = UiBuilder::CreateButton(po, b ? "Close" : "Buy", b ? "ЗАКРЫТЬ" : "КУПИТЬ");
                // The pair spans x 10 to 110 and 120 to 220, inside the panel's width of 230.
                button.GetObject().GetComponent<RectTransform>()->Place({0, 0}, {10 + b * 110.0f, 10}, {100, 40}, {0, 0});
                button.onClick.AddListener([] {});
            }
            RectTransform& grid = UiBuilder::CreateElement(po, "Grid");
            grid.Stretch(5, 60, 5, 40);
            auto& layout = grid.GetObject().AddComponent<GridLayout>();
            layout.cellSize = {50, 50};
            layout.spacing = {5, 5};
            for (int s = 0; s < 12; ++s) {
                Image& slot = UiBuilder::CreateImage(grid.GetObject(), "Slot", Color::White());
                // Keeps the label out of hit tests, so a ray over a slot finds the slot's image
                // and not its text.
                UiBuilder::CreateText(slot.GetObject(), "Count", std::to_string(s), 18).raycastTarget = false;
            }
            elements += 31;
        }
        // The first frame runs here, so its set-up work stays outside the timed loops.
        world.Frame(0.016f);
        Button* first = world.FindFirst<Button>();
        buttonCentre = UiSystem::ScreenCenter(*first);
    }
};

void BM_LayoutAndHitTest(benchmark::State& state) {
    UiScene s;
    std::vector<Object*> hits;
    hits.reserve(64);
    float x = 0;
    for (auto _ : state) {
        s.ui.RaycastAll({x, 500}, hits);  // lays out, then hit-tests
        benchmark::DoNotOptimize(hits.data());
        // Moves the ray each time so that it crosses different panels and gaps: 0, 37, 74 and on
        // to 1924, the first value above 1900, then back to 0.
        x = x > 1900 ? 0 : x + 37;
    }
    state.counters["elements"] = s.elements;
}
BENCHMARK(BM_LayoutAndHitTest)->Unit(benchmark::kMicrosecond);

// A whole frame with a finger tapping a button every other frame (press, click).
void BM_FrameWithTaps(benchmark::State& state) {
    UiScene s;
    int clicks = 0;
    // FindFirst was also used for buttonCentre, so this counts clicks on the very button being
    // tapped.
    s.world.FindFirst<Button>()->onClick.AddListener([&clicks] { ++clicks; });
    bool down = false;
    for (auto _ : state) {
        // The pointer event goes in before the frame that handles it. One tap takes two
        // iterations, so the reported time averages a press frame and a release frame, and 1,000
        // iterations make at most 500 clicks.
        if (down) s.input.PointerUp(0, s.buttonCentre);
        else s.input.PointerDown(0, s.buttonCentre);
        down = !down;
        s.world.Frame(1.0f / 60.0f);
    }
    state.counters["clicks"] = clicks;
}
BENCHMARK(BM_FrameWithTaps)->Unit(benchmark::kMicrosecond);

void BM_BuildDrawList(benchmark::State& state) {
    UiScene s;
    std::vector<UiDrawItem> items;
    items.reserve(2048);
    for (auto _ : state) {
        // No frame runs in this loop, so the scene stays unchanged and only the list building is
        // timed.
        s.ui.BuildDrawList(s.world, items);
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["items"] = double(items.size());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
