#pragma once
// The administration's job giver for rubbish collection by car (a fee per bag thrown
// into the dumpster): starting puts a cargo area on the job car's platform, ending pays
// for the bags counted and takes the area off. The job state is saved.
#include <memory>

#include "platform/base/Math.h"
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
class WorkCarTrigger;

class TrashWorkTrigger : public Component {
public:
    KH_COMPONENT(TrashWorkTrigger)
    static constexpr const char* kWorkStateKey = "workState_2";
    static constexpr const char* kNoCarMessage = "У вас нет подходящей машины";
    static constexpr const char* kDeliveryRunsMessage = "Сначала закончи работу с развоза дров";
    static constexpr const char* kPlatformBusyMessage = "В машине уже что-то загружено";
    static constexpr const char* kStartMessage =
        "Езжайте по адресам, ищите переполненные мусорные баки и загружайте пакеты в машину. Затем вывезете "
        "мусор на свалку (отмеченную на карте символом мусорного бака) и перегрузите пакеты с машины в баки. "
        "За деньгами прийти в администрацию. ";
    static constexpr Vec3 kZoneOnPlatform{0.06f, 1, -0.36f};

    Handle<Object> platform;
    Handle<Button> workButton;
    std::shared_ptr<const Sprite> spriteButton;
    Handle<GetInCar> inCar;
    Handle<Object> trashZone;  // template
    Handle<WorkCarTrigger> workCarTrigger;
    Handle<Text> _textButton;
    Handle<Image> _spriteButton;

    bool WorkState() const { return workState; }
    void SetWorkState(bool on) { workState = on; }
    int UnitFee() const { return unitFee_; }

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
    int unitFee_ = 150;
    bool wired_ = false;
};

}  // namespace kh
