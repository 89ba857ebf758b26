#pragma once
// Random play for long soaks: seeded presses through the scenario host's own commands,
// so every one goes down the real input path. Most presses move items (drags between the
// slots, the hand and the bin while the backpack is open; the backpack, shop and action
// buttons and their captions) or go to any button on screen, though seldom to those that
// show adverts or load the scene again, and an advert on screen is soon closed; the rest
// are the joystick, looks across the right half, keys, captions of visible labels, and now
// and then a teleport to a named place. A press that cannot happen (a button covered since
// it was seen) is simply skipped; only a stopped host fails.
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/base/Math.h"

namespace kh {

class ScriptHost;

struct MonkeyView {
    std::function<std::vector<std::string>()> buttons;  // names of the visible buttons
    std::function<std::vector<std::string>()> texts;    // visible labels
    std::vector<std::string> places;                    // teleport targets
    std::vector<std::string> shops;                     // the places with a seller, half the teleports
    Vec2 screen{1280, 720};                             // pixels, for looks
};

class ScriptMonkey {
public:
    static constexpr float kTeleportSeconds = 45;

    // The share of moves at a seller that are a whole trade.
    static constexpr float kTradeChance = 0.08f;

    static bool Play(ScriptHost& host, const MonkeyView& view, float seconds, unsigned seed,
                     std::string& error);

private:
    static bool Trade(ScriptHost& host, const MonkeyView& view, const std::vector<std::string>& buttons,
                      std::mt19937& random, std::string& error);
};

}  // namespace kh
