#include "platform/app/ScriptMonkey.h"

#include <random>

#include "platform/app/ScriptRunner.h"

namespace kh {
namespace {

constexpr int kLookFinger = 7;
const char* const kKeys[] = {"E", "Space", "Tab", "I", "M", "Escape", "C", "W", "A", "S", "D"};

}  // namespace

bool ScriptMonkey::Play(ScriptHost& host, const MonkeyView& view, float seconds, unsigned seed,
                        std::string& error) {
    std::mt19937 random(seed);
    auto chance = [&] { return std::uniform_real_distribution<float>(0, 1)(random); };
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    auto between = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); };
    std::string ignored;
    float played = 0, sinceTeleport = 0;
    while (played < seconds) {
        const float roll = chance();
        if (roll < 0.45f) {
            std::vector<std::string> buttons = view.buttons ? view.buttons() : std::vector<std::string>{};
            if (!buttons.empty()) host.Click(buttons[pick(buttons.size())], ignored);
        } else if (roll < 0.52f) {
            std::vector<std::string> texts = view.texts ? view.texts() : std::vector<std::string>{};
            if (!texts.empty()) host.ClickText(texts[pick(texts.size())], ignored);
        } else if (roll < 0.70f) {
            if (chance() < 0.2f)
                host.Joystick(0, 0, ignored);
            else
                host.Joystick(between(-1, 1), between(-1, 1), ignored);
        } else if (roll < 0.85f) {
            // A finger dragged across the right half, a few frames a look.
            Vec2 from{between(0.55f, 0.95f) * view.screen.x, between(0.1f, 0.9f) * view.screen.y};
            Vec2 to{from.x + between(-200, 200), from.y + between(-120, 120)};
            host.Touch("down", kLookFinger, from.x, from.y, ignored);
            if (!host.RunFrames(2, error)) return false;
            host.Touch("move", kLookFinger, to.x, to.y, ignored);
            if (!host.RunFrames(2, error)) return false;
            host.Touch("up", kLookFinger, to.x, to.y, ignored);
        } else if (roll < 0.95f) {
            const char* key = kKeys[pick(std::size(kKeys))];
            host.Key("down", key, ignored);
            if (!host.RunFrames(1 + int(pick(20)), error)) return false;
            host.Key("up", key, ignored);
        }
        if (!view.places.empty() && sinceTeleport >= kTeleportSeconds) {
            host.Joystick(0, 0, ignored);
            host.TeleportToPlace(view.places[pick(view.places.size())], ignored);
            sinceTeleport = 0;
        }
        const float step = between(0.05f, 0.6f);
        if (!host.RunSeconds(step, error)) return false;
        played += step;
        sinceTeleport += step;
    }
    host.Joystick(0, 0, ignored);
    return host.RunFrames(2, error);
}

}  // namespace kh
