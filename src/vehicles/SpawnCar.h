#pragma once
// The evacuation button of one car: for 250 roubles the car goes back to its default
// place, as long as nobody sits in it.
#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class GetInCar;
class Object;
class SavePositionCar;

class SpawnCar : public Component {
public:
    KH_COMPONENT(SpawnCar)
    static constexpr int kPrice = 250;
    static constexpr const char* kSeatedMessage = "Для эвакуации нужно выйти из авто";

    Vec3 carPositionDefault{};
    Vec3 carRotationDefault{};
    Handle<Object> seat;
    Handle<GetInCar> car;
    Handle<SavePositionCar> savePositionCar;

    Vec3 CarPositionDefault() const { return carPositionDefault; }
    void SetCarPositionDefault(Vec3 p) { carPositionDefault = p; }
    Vec3 CarRotationDefault() const { return carRotationDefault; }
    void SetCarRotationDefault(Vec3 r) { carRotationDefault = r; }

    void OnClickSpawn();
};

}  // namespace kh
