#pragma once
// The interface's sounds for things that went right. One UiFeedback sits on the playing
// scene's interface with a non-spatial AudioSource; game code calls the one static
// UiFeedback::Play(Feedback::Purchase) and so on. Without one in the scene (tests,
// headless tools) the call does nothing.
#include <memory>

#include "platform/core/Component.h"

namespace kh {

class AudioClip;

enum class Feedback {
    Pickup,    // an item went into the backpack
    Purchase,  // something bought
    Install,   // a construction element put in place
    Payment,   // money paid out to the player
};

class UiFeedback : public Component {
public:
    KH_COMPONENT(UiFeedback)

    static void Play(Feedback feedback);
    static std::shared_ptr<const AudioClip> ClipOf(Feedback feedback);
    // The scene's one, or none.
    static UiFeedback* Current();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace kh
