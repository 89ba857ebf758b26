#pragma once
// The small dot at the screen's centre that shows where the look goes. While one of
// `offers` (the buttons a look target brings up) is visible it grows and takes the
// accent colour, easing between the two; it changes nothing else. Put it on an element
// with an Image; the dot's picture is Picture().
#include <memory>
#include <vector>

#include "platform/base/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Button;
class Sprite;

class AimDot : public Component {
public:
    KH_COMPONENT(AimDot)

    std::vector<Handle<Button>> offers;
    float restSize = 14;  // reference units
    float litSize = 30;
    Color restColor{1, 1, 1, 0.75f};
    Color litColor{1, 0.8f, 0.3f, 1};
    float easeSeconds = 0.12f;

    // True while an offer is visible.
    bool IsLit() const { return lit_; }

    // A white disc with a dark rim, legible on sky and snow.
    static std::shared_ptr<const Sprite> Picture();

    void Start() override;
    void LateUpdate() override;

private:
    bool lit_ = false;
    float amount_ = 0;  // 0 at rest, 1 lit
    void Apply();
};

}  // namespace kh
