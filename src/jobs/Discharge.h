#pragma once
// A delivery house's unloading zone: the job car standing in it for a few seconds has its
// load put down on the ground behind it, the delivery is counted and saved (one count
// for all houses), and the loading zone is shown again.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace kh {

class Collider;
class Object;

class Discharge : public Component {
public:
    KH_COMPONENT(Discharge)
    static constexpr const char* kUnloadedKey = "Unloaded";
    static constexpr const char* kLeftMessage = "Выгрузка отменена: ты покинул зону выгрузки.";
    static constexpr const char* kNoLoadMessage = "Выгрузка отменена: нет груза на платформе.";

    // Deliveries since the job was last paid; back to 0 at every scene load, then read
    // from the save by the job giver.
    static inline int numberItems = 0;

    Handle<Object> platform;
    float unloadOffset = 5;
    float unloadDelay = 5;  // whole seconds
    std::string tagCar;
    Handle<Object> loadTrigger;
    Handle<Object> unloadParent;
    RoutineHandle unloadRoutine;
    bool isUnloading = false;

    // "Unloaded" = numberItems, flushed.
    static void SaveCount();
    static void RegisterSceneResets();

    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    Routine Countdown();
    void Unload();
};

}  // namespace kh
