#pragma once
// An old villager sells his car: standing by him opens the sale panel with his story and
// a buy button. The price is lower once the player's house is complete. Buying unlocks
// the car for good and moves its evacuation place.
#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Button;
class Collider;
class GetInCar;
class Object;
class SpawnCar;
class Text;

class BuyAvto : public Component {
public:
    KH_COMPONENT(BuyAvto)
    static constexpr const char* kBoughtKey = "BuyCar";
    // Written by the house construction when the last module is installed.
    static constexpr const char* kHomeStatusKey = "HomeStatus";
    static constexpr int kPrice = 50000;
    static constexpr int kPriceWithHouse = 27000;
    static constexpr const char* kOfferText =
        "Приветствую! Не желаешь купить мой автомобиль? Сам я уже не смогу водить — зрение подводит. Поэтому "
        "продаю недорого, за 50.000 рублей. Этот автомобиль дорог мне, и хотелось бы видеть его рядом и знать, "
        "что с ним все хорошо. Я заметил, что ты строишь дом. Если ты его достроишь, я отдам автомобиль за "
        "27 000, ведь тогда буду уверен, что машина всегда рядом и с ней все в порядке.";
    static constexpr const char* kOfferTextWithHouse =
        "Поздравляю тебя с постройкой! В честь такого события я продам тебе машину за 27.000 рублей. "
        "Пожалуйста, береги её и заезжай иногда, чтобы я был спокоен.";

    Handle<GetInCar> inCar;
    Handle<SpawnCar> spawnCar;
    Handle<Object> panel;
    Handle<Text> textInfo;
    Handle<Button> buyButton;
    bool isBuy = false;
    Vec3 carPositionDefault{};
    Vec3 carRotationDefault{};
    int cost = 0;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void Buy();

    // The house state the price follows.
    static bool HouseComplete();

private:
    void Clear();
    void ApplyPurchase();
};

}  // namespace kh
