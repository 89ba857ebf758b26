#pragma once
// Shared looks for scenes built in code: flat-coloured surfaces and the interface's
// pictures, each made once and shared by every object that shows it.
#include <memory>
#include <string>

#include "platform/base/Color.h"

namespace kh {

class AudioClip;
class Material;
class Sprite;

class SceneArt {
public:
    // A lit, diffuse surface of one colour, shared by name.
    static std::shared_ptr<Material> Paint(const std::string& name, Color color);
    // A see-through surface (a placement tint), shared by name.
    static std::shared_ptr<Material> Glaze(const std::string& name, Color color);

    // The joystick's pictures (icons and panels come from platform/ui: Icons, UiStyle).
    static std::shared_ptr<const Sprite> JoystickPad();
    static std::shared_ptr<const Sprite> JoystickKnob();

    // A soft step on earth: a short, darkening burst of noise.
    static std::shared_ptr<const AudioClip> FootstepClip();
};

}  // namespace kh
