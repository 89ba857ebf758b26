#pragma once
// The sawmill's loading zone: the job car standing in it for five seconds gets a load of
// firewood on its cargo platform, and one house not chosen before is marked as where it
// goes. The zone hides itself once the car is loaded.
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace kh {

class Collider;
class Object;

class LoadIntoCar : public Component {
public:
    KH_COMPONENT(LoadIntoCar)
    static constexpr int kCountdownSteps = 5;
    static constexpr const char* kCancelledMessage = "Загрузка отменена: ты покинул зону погрузки.";
    static constexpr const char* kLoadedMessage =
        "Груз успешно загружен! На карте отображен пункт отправки (красная метка)";
    static constexpr const char* kNoOrdersMessage = "Нет заказов на дрова, закончи работу";

    Handle<Object> platform;
    Handle<Object> cargo;  // template
    std::vector<Handle<Object>> pointDeparture;
    std::string tagCar;
    Vec3 positionItem{};
    Vec3 rotationItem{};
    bool isOnTrigger = false;
    RoutineHandle loadRoutine;
    std::vector<Handle<Object>> availablePoints;

    void Start() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    Routine Countdown();
    void Load();
    void ChooseDestination();
};

}  // namespace kh
