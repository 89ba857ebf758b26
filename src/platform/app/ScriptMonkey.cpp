#include "platform/app/ScriptMonkey.h"

#include <algorithm>
#include <random>

#include "platform/app/ScriptRunner.h"

namespace kh {
namespace {

constexpr int kLookFinger = 7;
const char* const kKeys[] = {"E", "Space", "Tab", "I", "M", "Escape", "C", "W", "A", "S", "D"};
// Buttons that take the play away for long: adverts, and those that load the scene again
// (evacuation, a start over, erasing the save). Drawn, they are pressed one time in ten, so
// that a soak spends its time playing rather than watching adverts and loading.
const char* const kAwayButtons[] = {"Advert", "ForAd", "AdMoney", "showAds", "AddSlot", "StartOver",
                                    "Evacuat", "DeleteSave", "DeleteYes", "MenuButton"};
// Buttons and captions that move items: the backpack and the hand, the shops and the put
// and take of the action button.
const char* const kItemButtons[] = {"Backpack", "PutBack", "Good", "Buy", "Sell", "Shop", "ActionButton"};
const char* const kItemCaptions[] = {"МАГАЗИН", "КУПИТЬ", "ПРОДАТЬ", "ДА", "ПОДБОР", "ПОЛОЖИТЬ",
                                     "ПОСТАВИТЬ", "УСТАНОВИТЬ", "ПОСАДИТЬ", "ВЗЯТЬ", "ЕСТЬ", "ПИТЬ"};
constexpr int kDraggedSlots = 12;  // the first ones, where the items are

template <size_t N>
bool Mentions(const std::string& name, const char* const (&parts)[N]) {
    for (const char* part : parts)
        if (name.find(part) != std::string::npos) return true;
    return false;
}

template <size_t N>
std::vector<std::string> Among(const std::vector<std::string>& names, const char* const (&parts)[N]) {
    std::vector<std::string> found;
    for (const std::string& name : names)
        if (Mentions(name, parts)) found.push_back(name);
    return found;
}

bool Shows(const std::vector<std::string>& names, const char* name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// One whole purchase (or, where the seller buys, a sale) through the shop's own buttons:
// the list, a good, an amount on the slider, the confirmation, the list closed. The shop
// itself refuses what the balance or the backpack cannot take.
bool ScriptMonkey::Trade(ScriptHost& host, const MonkeyView& view, const std::vector<std::string>& buttons,
                         std::mt19937& random, std::string& error) {
    auto chance = [&] { return std::uniform_real_distribution<float>(0, 1)(random); };
    std::string ignored;
    const bool sell =
        Shows(buttons, "OpenSellerButton") && (!Shows(buttons, "OpenShopButton") || chance() < 0.3f);
    const std::string side = sell ? "Sell" : "Buy";
    host.Click(sell ? "OpenSellerButton" : "OpenShopButton", ignored);
    if (!host.RunFrames(2, error)) return false;
    std::vector<std::string> goods;
    for (const std::string& name : view.buttons())
        if (name.rfind(sell ? "SellGood" : "Good", 0) == 0) goods.push_back(name);
    if (!goods.empty()) {
        host.Click(goods[std::uniform_int_distribution<size_t>(0, goods.size() - 1)(random)], ignored);
        if (!host.RunFrames(2, error)) return false;
        host.Slide(side + "Slider", std::uniform_real_distribution<float>(0, 1)(random), ignored);
        if (!host.RunFrames(1, error)) return false;
        // A piece of furniture asks a question instead of an amount.
        if (!host.Click(side + "Button", ignored)) host.Click("ConfirmYesButton", ignored);
        if (!host.RunFrames(2, error)) return false;
        host.Click(side == "Buy" ? "CloseBuyButton" : "CloseSellButton", ignored);
    }
    host.Click(sell ? "CloseSellerButton" : "CloseShopButton", ignored);
    return host.RunFrames(2, error);
}

bool ScriptMonkey::Play(ScriptHost& host, const MonkeyView& view, float seconds, unsigned seed,
                        std::string& error) {
    std::mt19937 random(seed);
    auto chance = [&] { return std::uniform_real_distribution<float>(0, 1)(random); };
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    auto between = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); };
    std::string ignored;
    float played = 0, sinceTeleport = 0;
    auto visibleButtons = [&] { return view.buttons ? view.buttons() : std::vector<std::string>{}; };
    auto visibleTexts = [&] { return view.texts ? view.texts() : std::vector<std::string>{}; };
    while (played < seconds) {
        const std::vector<std::string> buttons = visibleButtons();
        const float roll = chance();
        const bool atSeller = Shows(buttons, "OpenShopButton") || Shows(buttons, "OpenSellerButton");
        if (Shows(buttons, "AdvertClose") && chance() < 0.9f) {
            host.Click("AdvertClose", ignored);
        } else if (atSeller && chance() < kTradeChance) {
            if (!Trade(host, view, buttons, random, error)) return false;
        } else if (roll < 0.35f) {
            // Items: drags while the backpack is open, else the buttons and captions that move them.
            if (Shows(buttons, "CloseBackpackButton") && chance() < 0.75f) {
                const float where = chance();
                const std::string to = where < 0.5f    ? "Slot" + std::to_string(pick(kDraggedSlots))
                                       : where < 0.85f ? std::string("HandArea")
                                                       : std::string("TrashArea");
                host.Drag("Slot" + std::to_string(pick(kDraggedSlots)), to, ignored);
            } else {
                std::vector<std::string> texts = Among(visibleTexts(), kItemCaptions);
                std::vector<std::string> items = Among(buttons, kItemButtons);
                if (!texts.empty() && (items.empty() || chance() < 0.5f))
                    host.ClickText(texts[pick(texts.size())], ignored);
                else if (!items.empty())
                    host.Click(items[pick(items.size())], ignored);
            }
        } else if (roll < 0.60f) {
            if (!buttons.empty()) {
                const std::string& button = buttons[pick(buttons.size())];
                if (!Mentions(button, kAwayButtons) || chance() < 0.1f) host.Click(button, ignored);
            }
        } else if (roll < 0.65f) {
            std::vector<std::string> texts = visibleTexts();
            if (!texts.empty()) host.ClickText(texts[pick(texts.size())], ignored);
        } else if (roll < 0.80f) {
            if (chance() < 0.2f)
                host.Joystick(0, 0, ignored);
            else
                host.Joystick(between(-1, 1), between(-1, 1), ignored);
        } else if (roll < 0.92f) {
            // A finger dragged across the right half, a few frames a look.
            Vec2 from{between(0.55f, 0.95f) * view.screen.x, between(0.1f, 0.9f) * view.screen.y};
            Vec2 to{from.x + between(-200, 200), from.y + between(-120, 120)};
            host.Touch("down", kLookFinger, from.x, from.y, ignored);
            if (!host.RunFrames(2, error)) return false;
            host.Touch("move", kLookFinger, to.x, to.y, ignored);
            if (!host.RunFrames(2, error)) return false;
            host.Touch("up", kLookFinger, to.x, to.y, ignored);
        } else if (roll < 0.97f) {
            const char* key = kKeys[pick(std::size(kKeys))];
            host.Key("down", key, ignored);
            if (!host.RunFrames(1 + int(pick(20)), error)) return false;
            host.Key("up", key, ignored);
        }
        if (!view.places.empty() && sinceTeleport >= kTeleportSeconds) {
            host.Joystick(0, 0, ignored);
            // Half the teleports go to a seller, where the backpack fills and empties.
            const std::vector<std::string>& to = !view.shops.empty() && chance() < 0.5f ? view.shops : view.places;
            host.TeleportToPlace(to[pick(to.size())], ignored);
            sinceTeleport = 0;
            // Arrived at a seller, the player mostly trades before wandering off.
            if (!host.RunFrames(2, error)) return false;
            const std::vector<std::string> there = visibleButtons();
            if ((Shows(there, "OpenShopButton") || Shows(there, "OpenSellerButton")) && chance() < 0.6f &&
                !Trade(host, view, there, random, error))
                return false;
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
