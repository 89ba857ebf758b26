#pragma once
// Painting the quest's wall sections: with a wet brush in the hand, looking at a section
// offers "paint"; each dip paints one section, tilting the brush over it for two seconds
// before the section takes the painted look.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace kh {

class Brush;
class Button;
class Material;
class MeshRenderer;
class Object;
class Sprite;

class Paint : public Component {
public:
    KH_COMPONENT(Paint)
    Handle<Brush> brush;
    Handle<Object> hold;
    Handle<Button> universalButton;
    Handle<Object> coloredBrush;
    Handle<Object> removeToolButton;
    std::string text;
    std::shared_ptr<const Sprite> sprite;
    std::shared_ptr<Material> paintedMaterial;
    std::string wallTag = "ColorWall";
    float maxDistanceRay = 5;
    int quantityObject = 0;  // sections present at start
    int index = 0;           // sections painted in this run
    bool isButtonActive = false;

    static constexpr float kPaintSeconds = 2;
    static constexpr const char* kDryBrush =
        "На кисточке не осталось краски, её нужно окунуть в ведро с краской.";
    static constexpr const char* kAlreadyPainted = "Эта часть уже покрашена";
    static constexpr const char* kAllPainted = "Дом полностью покрашен";

    bool Colored() const { return colored_; }

    void PaintWall();

    void Start() override;
    void Update() override;

private:
    bool Holding() const;
    Routine PaintSection(Handle<MeshRenderer> wall);

    bool colored_ = false;
    std::function<void()> paintAction_;
};

}  // namespace kh
