/*
 * Makes materials, joystick pictures and a footstep sound in code, each on first request, and
 * keeps them in function statics for the rest of the run. Later calls hand out the same object.
 */
#include "scenes/SceneArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/render/Material.h"
#include "platform/ui/Sprite.h"

namespace kh {
namespace {

std::shared_ptr<Material> Shared(const std::string& name, Color color, bool seeThrough) {
    static std::map<std::string, std::shared_ptr<Material>> made;
    // The name alone is the key, for Paint and Glaze together: a second call with a known name
    // gets the first material, whatever colour or transparency it asks for.
    auto& m = made[name];
    if (!m) {
        m = Material::Create(name, "Mobile/Diffuse", color);
        if (seeThrough) m->SetBlendMode(BlendMode::Transparent);
    }
    return m;
}

}  // namespace

std::shared_ptr<Material> SceneArt::Paint(const std::string& name, Color color) { return Shared(name, color, false); }

std::shared_ptr<Material> SceneArt::Glaze(const std::string& name, Color color) { return Shared(name, color, true); }

std::shared_ptr<const Sprite> SceneArt::JoystickPad() {
    static const auto pad = Sprite::Circle("JoystickPad", 128, Color{1, 1, 1, 0.25f});
    return pad;
}

std::shared_ptr<const Sprite> SceneArt::JoystickKnob() {
    static const auto knob = Sprite::Circle("JoystickKnob", 64, Color{1, 1, 1, 0.7f});
    return knob;
}

std::shared_ptr<const AudioClip> SceneArt::FootstepClip() {
    static const auto clip = [] {
        constexpr int kRate = 22050;
        constexpr int kCount = kRate * 14 / 100;
        std::vector<float> samples(kCount);
        uint32_t seed = 12345;
        float low = 0;
        for (int i = 0; i < kCount; ++i) {
            seed = seed * 1664525u + 1013904223u;
            // The top 24 bits fit a float exactly and map to -1 up to just under 1. The fixed seed
            // gives the same step on every run.
            float noise = float(seed >> 8) / float(1u << 24) * 2 - 1;
            low += (noise - low) * 0.2f;  // a one-pole low pass: a thud, not a hiss
            float t = float(i) / kCount;
            // The level climbs over the first fortieth of the clip, about 77 of 3087 samples, to
            // avoid a click, while the exponential fades it to about 0.0025 by the end.
            samples[size_t(i)] = low * 0.8f * std::exp(-6 * t) * std::min(1.0f, t * 40);
        }
        return AudioClip::FromFloat("Footstep", kRate, std::move(samples));
    }();
    return clip;
}

}  // namespace kh
