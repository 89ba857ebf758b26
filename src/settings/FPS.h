#pragma once
// The frame-rate counter in a corner of the HUD: the average of the last second.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Text;

class FPS : public Component {
public:
    KH_COMPONENT(FPS)

    static constexpr float _updateInterval = 1;

    float _accum = 0;
    int _frames = 0;
    float _timeLeft = 0;
    std::string fpsFormat;
    Handle<Text> fpsText;

    void Start() override;
    void Update() override;

private:
    bool zeroFrameLogged_ = false;
};

}  // namespace kh
