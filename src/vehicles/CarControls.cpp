/*
 * Implements the helpers as free functions that keep no state of their own: the caller passes in
 * its sources, flags and poses. The functions accept null objects, so a car with a missing sound,
 * camera or label still drives.
 */
#include "vehicles/CarControls.h"

#include <cstdio>

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "vehicles/CameraPosition.h"

namespace kh::car {

// Reuses the component already on the button, so listeners from several cars gather on one
// PointerEvents.
PointerEvents* PointerEventsOf(Button* button) {
    if (!button) return nullptr;
    Object& o = button->GetObject();
    if (auto* existing = o.GetComponent<PointerEvents>()) return existing;
    return &o.AddComponent<PointerEvents>();
}

// The flag is set even without a source, so callers can rely on it alone. It also keeps a call on
// every physics step from restarting the clip.
void StartSound(AudioSource* source, bool& playing) {
    if (playing) return;
    if (source) source->Play();
    playing = true;
}

void StopSound(AudioSource* source, bool& playing) {
    if (!playing) return;
    if (source) source->Stop();
    playing = false;
}

void SwitchSound(AudioSource* on, bool& onPlaying, AudioSource* offA, bool& offAPlaying, AudioSource* offB,
                 bool& offBPlaying) {
    StartSound(on, onPlaying);
    StopSound(offA, offAPlaying);
    StopSound(offB, offBPlaying);
}

void SetPitch(AudioSource* source, float pitch) {
    if (source) source->pitch = pitch;
}

void PositionCamera(Object* camera, Vec3 rotationOne, Vec3 rotationTwo, Vec3 positionOne, Vec3 positionTwo) {
    if (!camera) return;
    // Read on each call, so a changed view takes effect the next time the camera is placed.
    bool one = CameraPosition::IsPositionOne();
    camera->SetLocalPositionAndRotation(one ? positionOne : positionTwo,
                                        Quat::Euler(one ? rotationOne : rotationTwo));
}

// One metre per second is 3.6 km/h, so 10 m/s reads 36. Without a body the speed is 0.
float SpeedKmh(const Rigidbody* body) { return body ? body->Velocity().Length() * 3.6f : 0.0f; }

void SetSpeedText(Text* label, long value) {
    if (!label) return;
    char buffer[32];
    // The longest long takes 20 characters, and the space and unit add 8 bytes in UTF-8, so 29
    // with the terminator fit in the buffer.
    int n = std::snprintf(buffer, sizeof buffer, "%ld км/ч", value);
    std::string_view text(buffer, n > 0 ? size_t(n) : 0);
    if (label->text != text) label->text.assign(text);
}

}  // namespace kh::car
