#pragma once
// A short swell and glow of an element (Play()), to say "something happened here": the
// backpack button when an item goes into it. The element grows by `grow` of its size and
// its image shifts towards `glow` and back over `seconds`; a Play() during a pulse
// starts it again.
#include "platform/base/Color.h"
#include "platform/base/Math.h"
#include "platform/core/Component.h"

namespace kh {

class UiPulse : public Component {
public:
    KH_COMPONENT(UiPulse)

    float seconds = 0.45f;
    float grow = 0.22f;
    Color glow{1, 0.8f, 0.3f, 1};

    void Play();
    bool IsPlaying() const { return left_ > 0; }

    void Update() override;
    void OnDisable() override;

private:
    void Restore();
    float left_ = 0;
    Vec2 restSize_;
    Color restColor_;
};

}  // namespace kh
