/*
 * Puts the car at its saved place when the scene starts and records that place when GetInCar::Exit
 * asks for it. Loaded values are checked before use, and the defaults stand in when they are
 * absent or out of range. The move runs as a routine that keeps the car's door component disabled
 * until the next frame.
 */
#include "vehicles/SavePositionCar.h"

#include <cmath>

#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/PreferenceStore.h"
#include "vehicles/GetInCar.h"

namespace kh {

namespace {
// Both arrays run in x, y, z order, and the loading and saving code index them by axis. Renaming
// an entry would leave earlier saves unread.
constexpr const char* kPosition[] = {"_CarPositionX", "_CarPositionY", "_CarPositionZ"};
constexpr const char* kRotation[] = {"_CarRotationX", "_CarRotationY", "_CarRotationZ"};

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void SavePositionCar::Start() {
    car = GetObject().GetComponent<GetInCar>();
    Vec3 position = carPositionDefault, euler = carRotationDefault;
    if (!LoadSaved(position, euler)) {
        // LoadSaved may have overwritten both values before rejecting them, so the defaults are
        // set again.
        position = carPositionDefault;
        euler = carRotationDefault;
    }
    Reposition(position, euler);
}

bool SavePositionCar::LoadSaved(Vec3& position, Vec3& euler) const {
    // The x key alone tells whether a save exists. If it is absent or not a float, the default
    // place is used without a warning.
    if (PreferenceStore::TypeOf(Key(kPosition[0])) != PreferenceType::Float) return false;
    position = {PreferenceStore::GetFloat(Key(kPosition[0])), PreferenceStore::GetFloat(Key(kPosition[1])),
                PreferenceStore::GetFloat(Key(kPosition[2]))};
    euler = {PreferenceStore::GetFloat(Key(kRotation[0])), PreferenceStore::GetFloat(Key(kRotation[1])),
             PreferenceStore::GetFloat(Key(kRotation[2]))};
    // The bounds are inclusive, and height has its own range. Finite is still needed for the
    // angles, which have no bounds here.
    bool inWorld = position.x >= kWorldMin && position.x <= kWorldMax && position.z >= kWorldMin &&
                   position.z <= kWorldMax && position.y >= kHeightMin && position.y <= kHeightMax;
    if (Finite(position) && Finite(euler) && inWorld) return true;
    Log::Warning("The saved place of " + carName + " is not in the world; the car stands at its default place");
    return false;
}

void SavePositionCar::SaveCarPosition(const GetInCar& door) {
    const Object& body = door.GetObject();
    Vec3 p = body.Position();
    Vec3 r = body.EulerAngles();
    // Position fills 0 to 2 and rotation 3 to 5, so i = 1 writes the y position from values[1] and
    // the y angle from values[4].
    const float values[] = {p.x, p.y, p.z, r.x, r.y, r.z};
    for (int i = 0; i < 3; ++i) {
        PreferenceStore::SetFloat(Key(kPosition[i]), values[i]);
        PreferenceStore::SetFloat(Key(kRotation[i]), values[3 + i]);
    }
    PreferenceStore::Save();
}

void SavePositionCar::Reposition(Vec3 position, Vec3 euler) { StartRoutine(RepositionRoutine(position, euler)); }

// The parameters are taken by value so that the coroutine holds its own copies across the wait;
// references could dangle once the caller returns.
Routine SavePositionCar::RepositionRoutine(Vec3 position, Vec3 euler) {
    Handle<GetInCar> door = car ? car : Handle<GetInCar>(GetObject().GetComponent<GetInCar>());
    if (door) door->SetEnabled(false);
    GetObject().SetPositionAndRotation(position, Quat::Euler(euler));
    // A car evacuated while sliding or falling would otherwise arrive moving.
    if (auto* body = GetObject().GetComponent<Rigidbody>()) body->Stop();
    co_await NextFrame{};
    // Tested again because the door may have been destroyed during the wait.
    if (door) door->SetEnabled(true);
}

}  // namespace kh
