#pragma once
// Keeps one car's place between games: saved under keys that begin with the car's name
// whenever the player gets out (and after an evacuation), put back when the scene starts.
#include <string>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace kh {

class GetInCar;

class SavePositionCar : public Component {
public:
    KH_COMPONENT(SavePositionCar)
    std::string carName;
    Vec3 carPositionDefault{};
    Vec3 carRotationDefault{};
    Handle<GetInCar> car;

    // A saved place outside this box (or not a number) is not believed.
    static constexpr float kWorldMin = 0, kWorldMax = 500, kHeightMin = -20, kHeightMax = 200;

    void Start() override;
    // Writes the six keys from the pose of the object carrying `door`, then flushes.
    void SaveCarPosition(const GetInCar& door);
    // Puts the car at once (its door off for one frame, so nobody gets in mid-move), at
    // rest.
    void Reposition(Vec3 position, Vec3 euler);

    std::string Key(const char* suffix) const { return carName + suffix; }

private:
    Routine RepositionRoutine(Vec3 position, Vec3 euler);
    bool LoadSaved(Vec3& position, Vec3& euler) const;
};

}  // namespace kh
