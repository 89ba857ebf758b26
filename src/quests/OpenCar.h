#pragma once
// Keeps дед's pickup locked until its keys have been handed over, and shows its fitted
// wheel once the wheel is on. When both are done the component is no longer needed.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class GetInCar;
class Object;

class OpenCar : public Component {
public:
    KH_COMPONENT(OpenCar)
    static constexpr const char* kUnlockedDiagnostic = "Машина открыта";

    Handle<Object> Wheel;  // the fitted wheel on the car
    Handle<GetInCar> InCar;

    void Start() override;
    // Unlike the other quest components this one listens only while enabled.
    void OnEnable() override;
    void OnDisable() override;
    void UpdateState();
};

}  // namespace kh
