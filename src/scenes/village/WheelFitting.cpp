// The wheel fitting place by the rear-left hub of дед's pickup: a see-through wheel that
// shows while the wheel is in the hand, and the car's lock that holds until he hands over
// the keys. The place stands on its own (the pickup does not move before the wheel is on).
#include "inventory/TestSave.h"
#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icons.h"
#include "quests/ObjectSet.h"
#include "quests/OpenCar.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/CarsData.h"
#include "scenes/village/VillageScene.h"
#include "vehicles/GetInCar.h"

namespace kh::village {
namespace {

// The guide's layer: look rays see it, nothing collides with it (it overlaps the car).
constexpr int kLookOnlyLayer = 9;
constexpr int kLayerCount = 32;
constexpr const char* kFitCaption = "ПОСТАВИТЬ КОЛЕСО";
// The drawn rear-left wheel's centre in the car's frame, and the guide a little outboard
// of it so that a look from beside the car meets the guide before the hull.
constexpr Vec3 kRearLeftHub{-kWheelX, kWheelY - kSuspension / 2, kRearAxleZ};
constexpr Vec3 kGuideOutboard{-0.04f, 0, 0};
constexpr Vec3 kGuideBox{0.42f, 2 * kWheelRadius + 0.08f, 2 * kWheelRadius + 0.08f};
constexpr Color kGuideColor{0.5f, 0.9f, 1.0f, 0.55f};

}  // namespace

void BuildWheelFitting(SceneBuilder& b, Village& v) {
    const CarModel& pickup = kCars[0];
    GetInCar* door = v.cars.pickup.Get();
    Object* fitted = b.GetWorld().FindByPath(std::string(pickup.name) + "/FittedWheel");
    if (!door || !fitted) {
        Log::Error("Wheel fitting: the pickup or its fitted wheel is missing");
        return;
    }
    Quat turn = Quat::Euler(pickup.euler);
    SceneNode place = b.Root("WheelFitPlace").KeyName();
    place.At(pickup.position + turn * kRearLeftHub).Turned(pickup.euler);

    for (int layer = 0; layer < kLayerCount; ++layer) Physics::IgnoreLayerCollision(kLookOnlyLayer, layer);
    SceneNode guide = place.Child("WheelGuide").KeyName().Layer(kLookOnlyLayer).At(kGuideOutboard);
    guide.Add<MeshRenderer>(Primitives::Cylinder(kWheelRadius + 0.02f, kWheelWidth + 0.04f, 20),
                            SceneArt::Glaze("Surf_WheelGuide", kGuideColor));
    guide->SetLocalRotation(Quat::Euler({0, 0, 90}));  // the axle across the car
    guide.Add<BoxCollider>().size = {kGuideBox.y, kGuideBox.x, kGuideBox.z};
    guide.Inactive();

    auto& set = place.Add<ObjectSet>();
    b.Ref(set, "helpObjects", set.helpObjects, &guide.Obj());
    b.Ref(set, "ActiveObjects", set.ActiveObjects, fitted);
    b.Ref(set, "hold", set.hold, v.rig.holdPoint.Get());
    b.Ref(set, "universalButton", set.universalButton, v.ui.actionButton.Get());
    set.textButton = kFitCaption;
    set.spriteButton = Icons::Get(Icon::FitWheel);
    b.Ref(set, "tSave", set.tSave, v.backpack.testSave.Get());
    b.Ref(set, "removeButton", set.removeButton, v.backpack.putBackButton.Get());

    auto& lock = b.Node(door->GetObject()).Add<OpenCar>();
    b.Ref(lock, "Wheel", lock.Wheel, fitted);
    b.Ref(lock, "InCar", lock.InCar, door);

    for (const std::string& fault : ObjectSet::Faults(b.GetWorld())) Log::Error("Wheel fitting: " + fault);
}

}  // namespace kh::village
