#pragma once
// The woodcutter's job giver, on his door's trigger volume: standing there with empty
// hands offers starting the job, or, while it runs, collecting the pay of 30 roubles for
// every piece put in the box. The job is the three carriers it switches on (the axe, the
// logs for the stump, the halves for the box); nothing of it is saved.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Button;
class Collider;
class CollectObjects;
class Image;
class Object;
class Sprite;
class TakePutObjects;
class TakeTool;
class Text;

class WorkChopTrigger : public Component {
public:
    KH_COMPONENT(WorkChopTrigger)
    static constexpr int kPayPerPiece = 30;
    static constexpr const char* kBusyHandText = "Что-то в руке!";
    static constexpr const char* kStartCaption = "Рубить дрова (1 полено = 30р)";
    static constexpr const char* kStartMessage =
        "Отправляйтесь за дом, возьмите полено и положите его на пенёк. Затем возьмите топор и ударьте по "
        "полену. "
        "Разрубленные части нужно отнести к дому, \nКогда завершите работу, подойдите ко мне.";

    Handle<TakeTool> takeTool;
    Handle<TakePutObjects> takePutObjects;
    Handle<CollectObjects> collectObjects;
    Handle<Object> hold;
    Handle<Button> workButton;
    std::shared_ptr<const Sprite> spriteButton;
    Handle<Object> offObject;  // hidden when the job ends (the collector's count)
    Handle<Text> _textButton;
    Handle<Image> _spriteButton;
    // The delivery job giver's button: hidden while this job runs, never shown from here.
    Handle<Object> workButtonCar;

    // Any of the three carriers switched on.
    bool JobRunning() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void StartWork();
    void EndWork();
    void OffButton();
    void Offer(void (WorkChopTrigger::*action)(), const std::string& caption);

    bool wired_ = false;
};

}  // namespace kh
