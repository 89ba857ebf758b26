#pragma once
// Dipping the painting quest's brush: with the brush in the hand, looking at the bucket
// offers the dip; the dip bobs a copy of the brush in the paint for three seconds while
// the brush in the hand is hidden, then the brush comes back wet.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace kh {

class Button;
class Object;
class Sprite;

class Brush : public Component {
public:
    KH_COMPONENT(Brush)
    Handle<Button> universalButton;
    std::string textTake;
    std::shared_ptr<const Sprite> spriteTake;
    Handle<Object> paint;           // the bucket
    Handle<Object> hold;            // the hand's hold point
    Handle<Object> brushTransform;  // where the dipping copy bobs
    Handle<Object> brushTemplate;
    Handle<Object> coloredBrush;  // the paint on the brush
    Handle<Object> removeToolButton;
    std::string brushTag = "Brush";
    float maxDistanceRay = 5;
    bool isAnimating = false;
    bool isButtonActive = false;

    static constexpr float kDipSeconds = 3;
    static constexpr float kDipHeight = 0.35f;
    static constexpr const char* kAlreadyWet = "Кисть уже в краске, можно приступать к покраске стены.";

    bool InPaint() const { return inPaint_; }
    void SetInPaint(bool wet) { inPaint_ = wet; }
    // The hold point has exactly one child, tagged `brushTag`, and it is active.
    bool Holding() const;

    void CollectPaint();
    void OffButton();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Routine Dip();

    bool inPaint_ = false;
    std::function<void()> dipAction_;  // made once, handed to the button every frame
};

// Up from 0 to 1 in the first second, down in the next, and so on.
float TriangleWave(float seconds);

}  // namespace kh
