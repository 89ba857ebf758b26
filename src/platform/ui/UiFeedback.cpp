/*
 * Plays one-shot sounds through whichever UiFeedback was enabled last, held in a static handle
 * that OnEnable fills and OnDisable empties.
 */
#include "platform/ui/UiFeedback.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace kh {

namespace {
Handle<UiFeedback>& Instance() {
    static Handle<UiFeedback> instance;
    return instance;
}
}  // namespace

std::shared_ptr<const AudioClip> UiFeedback::ClipOf(Feedback feedback) {
    switch (feedback) {
        case Feedback::Pickup: return SoundBank::Pickup();
        case Feedback::Purchase: return SoundBank::Purchase();
        case Feedback::Install: return SoundBank::Hammering();
        case Feedback::Payment: return SoundBank::Coins();
    }
    return nullptr;
}

UiFeedback* UiFeedback::Current() { return Instance().Get(); }

void UiFeedback::Play(Feedback feedback) {
    UiFeedback* self = Current();
    if (!self) return;
    // Without an AudioSource on the same object the call is silent too.
    if (auto* source = self->GetObject().GetComponent<AudioSource>()) source->PlayOneShot(ClipOf(feedback));
}

void UiFeedback::OnEnable() { Instance() = this; }

void UiFeedback::OnDisable() {
    // Clears the handle only while it still points here, so disabling an older component does not
    // silence a newer one.
    if (Instance() == this) Instance().Reset();
}

}  // namespace kh
