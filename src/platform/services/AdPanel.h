#pragma once
// The full-screen interface of a showing advert: it says it is an advert ("Реклама"),
// shows the advert itself (pressing it counts as a click), a countdown and a close
// button. Built by the AdProvider in the current scene; rebuilt after a scene change.
#include <functional>
#include <string>

#include "platform/core/Handle.h"
#include "platform/services/AdTypes.h"

namespace kh {

class Button;
class Object;
class Text;
class World;

class AdPanel {
public:
    static constexpr const char* kCanvasName = "AdvertCanvas";
    static constexpr const char* kContentName = "AdvertContent";
    static constexpr const char* kCountdownName = "AdvertCountdown";
    static constexpr const char* kCloseName = "AdvertClose";
    static constexpr int kSortingOrder = 30000;  // above every game panel

    void Build(World& world, std::function<void()> onClose, std::function<void()> onClick);
    void Destroy();  // at the end of the frame, as every destruction
    bool IsBuilt() const { return bool(canvas_); }

    void SetCountdown(const std::string& text);
    void SetCloseVisible(bool visible);
    std::string Countdown() const;
    bool CloseVisible() const;

private:
    Handle<Object> canvas_;
    Handle<Text> countdown_;
    Handle<Button> close_;
};

}  // namespace kh
