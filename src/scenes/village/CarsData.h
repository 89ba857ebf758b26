#pragma once
// The village's three cars, their seller and the advert-earned truck: places, tuning and
// the driving interface's layout (reference units of a 1920 x 1080 screen).
#include "platform/base/Color.h"
#include "platform/base/Math.h"
#include "scenes/village/OnFootUiLayout.h"

namespace kh::village {

enum class CarKind { Pickup, Sedan, Truck };

struct CarModel {
    CarKind kind;
    const char* name;  // the object's name and the prefix of its save keys
    const char* tag;   // on its one tagged hull collider
    Vec3 position;     // default place
    Vec3 euler;
    float mass;
    Color paint;
    Vec3 hullSize;     // the solid box, its bottom at kHullBottom
};

constexpr float kHullBottom = 0.15f;
constexpr CarModel kCars[] = {
    {CarKind::Pickup, "Pickup", "Car_Pickup", {366, 0.6f, 284}, {0, 90, 0}, 1600, {0.32f, 0.46f, 0.62f}, {1.8f, 1.45f, 4.6f}},
    {CarKind::Sedan, "Sedan", "Car_Sedan", {286, 0.6f, 322}, {0, 270, 0}, 1300, {0.62f, 0.12f, 0.14f}, {1.8f, 1.25f, 4.3f}},
    {CarKind::Truck, "RewardTruck", "Car_Reward", {384, 0.8f, 118}, {0, 0, 0}, 2400, {0.86f, 0.44f, 0.12f}, {1.8f, 1.7f, 4.6f}},
};

// Every car has the same seat, door and wheel layout; wheel objects are the centres at
// full compression.
constexpr Vec3 kSeat{-0.35f, 0.75f, 0.2f};
constexpr Vec3 kExitPoint{-1.5f, 0.3f, 0.2f};  // 0.6 m outside the driver's (left) side
constexpr float kWheelRadius = 0.36f, kWheelWidth = 0.26f, kSuspension = 0.3f;
constexpr float kWheelX = 0.78f, kFrontAxleZ = 1.35f, kRearAxleZ = -1.3f, kWheelY = 0.05f;

// The driver's door as a place for scripts: a little further out than the exit point.
constexpr Vec3 kDoorApproach{-1.7f, 0, 0.2f};

// The camera: view one behind (or, reversing, ahead of) the car, view two in the cab.
constexpr Vec3 kForwardPositionOne{0, 2.6f, -6.5f}, kForwardRotationOne{12, 0, 0};
constexpr Vec3 kReversePositionOne{0, 2.6f, 6.5f}, kReverseRotationOne{12, 180, 0};
constexpr Vec3 kPositionTwo{-0.35f, 1.25f, 0.2f}, kRotationTwo{6, 0, 0};
constexpr float kCarCameraFar = 600;

constexpr float kGetInReach = 3;
constexpr const char* kGetInCaption = "СЕСТЬ";

// The seller, дед Пётр, and where the bought sedan is evacuated to.
constexpr Vec3 kSellerPosition{280, 0, 320};
constexpr Vec3 kSellerTriggerSize{4, 3, 4};
constexpr Vec3 kBoughtSedanPosition{306, 0.6f, 220}, kBoughtSedanEuler{0, 90, 0};
// The truck's reward panel opens within this box around it.
constexpr Vec3 kRewardTriggerCentre{384, 1.5f, 118}, kRewardTriggerSize{6, 3, 6};

// The driving interface.
constexpr UiPlace kLeftPedalPlace{{0, 0}, {190, 200}, {220, 220}};
constexpr UiPlace kRightPedalPlace{{0, 0}, {450, 200}, {220, 220}};
constexpr UiPlace kGasPedalPlace{{1, 0}, {-170, 250}, {230, 320}};
// Low enough to leave the job givers' captions above it (OnFootUiLayout.h).
constexpr UiPlace kReversePedalPlace{{1, 0}, {-440, 305}, {250, 90}};
constexpr UiPlace kBrakePedalPlace{{1, 0}, {-440, 170}, {250, 170}};
// Below the view's centre between the pedals: the clock has the top centre.
constexpr UiPlace kSpeedPlace{{0.5f, 0}, {0, 110}, {420, 96}};
// The right column, under the money and the advert offer, clear of the messages in the
// middle: the needs have the top left corner.
constexpr UiPlace kExitButtonPlace{{1, 1}, {-40, -192}, {360, 96}, {1, 1}};
constexpr UiPlace kCameraButtonPlace{{1, 1}, {-40, -300}, {360, 96}, {1, 1}};
// The left column, under the materials list.
constexpr UiPlace kEvacuationButtonPlace{{0, 1}, {40, -500}, {300, 84}, {0, 1}};
constexpr UiPlace kEvacuationPanelPlace{{0.5f, 0.5f}, {0, 0}, {980, 640}};
constexpr UiPlace kSalePanelPlace{{0.5f, 0.5f}, {0, 40}, {1280, 620}};
constexpr UiPlace kRewardPanelPlace{{0.5f, 0.5f}, {0, 40}, {1000, 520}};
constexpr Color kPedalColor{0.16f, 0.18f, 0.2f, 0.78f};
constexpr Color kGasColor{0.2f, 0.46f, 0.26f, 0.85f};
constexpr Color kBrakeColor{0.6f, 0.2f, 0.18f, 0.85f};
constexpr Color kButtonColor{0.93f, 0.9f, 0.82f, 1};
constexpr float kPedalFontSize = 46, kSpeedFontSize = 56, kPanelFontSize = 40;

}  // namespace kh::village
