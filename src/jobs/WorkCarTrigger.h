#pragma once
// The sawmill's job giver for firewood delivery by car (500 roubles a house): starts the
// job (the loading zone appears), pays for the deliveries counted and ends it. The job
// state is saved; a job saved as running starts again, with its checks, at the next start.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Button;
class Collider;
class GetInCar;
class Image;
class Object;
class Sprite;
class Text;
class TrashWorkTrigger;

class WorkCarTrigger : public Component {
public:
    KH_COMPONENT(WorkCarTrigger)
    static constexpr const char* kWorkStateKey = "workState";
    static constexpr int kPayPerHouse = 500;
    static constexpr const char* kStartCaption = "Развозка (1 дом - 500р)";
    static constexpr const char* kNoCarMessage = "У тебя нет подходящей машины";
    static constexpr const char* kRubbishRunsMessage = "Сначала закончи работу с вывоза мусора";
    static constexpr const char* kPlatformBusyMessage = "В машине уже что-то загружено";
    static constexpr const char* kStartMessage = "Подъедь в зону погрузки, тебе загрузят дрова";

    Handle<Button> workButton;
    std::shared_ptr<const Sprite> spriteButton;
    Handle<Object> platform;
    Handle<Object> triggerLoad;
    Handle<GetInCar> inCar;
    Handle<Text> _textButton;
    Handle<Image> _spriteButton;
    Handle<Object> workButtonChop;  // may be none: only hidden, never shown
    std::vector<Handle<Object>> points;
    Handle<TrashWorkTrigger> trash;

    bool WorkState() const { return workState; }
    void SetWorkState(bool on) { workState = on; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // Bound to the job button.
    void StartWork();
    void EndWork();

private:
    void OffButton();
    bool workState = false;
    bool wired_ = false;  // every reference the job needs is there
};

}  // namespace kh
