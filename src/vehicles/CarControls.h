#pragma once
// What both driving controllers do the same way: pedals held through pointer events,
// engine sounds started and stopped once, the camera placed for the chosen view, the
// speed read in km/h and a label written only when its text changes.
#include <string_view>

#include "platform/base/Math.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEvents.h"

namespace kh {

class AudioSource;
class Object;
class Rigidbody;
class Text;

namespace car {

PointerEvents* PointerEventsOf(Button* button);

// Down sets `flag`, up clears it: a pedal acts exactly while a finger is on it. Every
// car adds its own pair to the shared pedal; a destroyed car's entries do nothing.
template <class C>
void BindPedal(Button* button, C& owner, bool C::*flag) {
    PointerEvents* events = PointerEventsOf(button);
    if (!events) return;
    Handle<C> handle(&owner);
    events->onPointerDown.AddListener([handle, flag] {
        if (C* c = handle.Get()) c->*flag = true;
    });
    events->onPointerUp.AddListener([handle, flag] {
        if (C* c = handle.Get()) c->*flag = false;
    });
}

void StartSound(AudioSource* source, bool& playing);
void StopSound(AudioSource* source, bool& playing);
void SetPitch(AudioSource* source, float pitch);
// One engine sound on, the other two off.
void SwitchSound(AudioSource* on, bool& onPlaying, AudioSource* offA, bool& offAPlaying, AudioSource* offB,
                 bool& offBPlaying);

// View one (outside) or view two (the cab), as the player last chose.
void PositionCamera(Object* camera, Vec3 rotationOne, Vec3 rotationTwo, Vec3 positionOne, Vec3 positionTwo);

// Magnitude of the body's velocity over all three axes, in km/h.
float SpeedKmh(const Rigidbody* body);

// Writes "<value> км/ч" only when it differs from what the label shows.
void SetSpeedText(Text* label, long value);

}  // namespace car
}  // namespace kh
