/*
 * Builds one world in which both car jobs can run. BuildJobs clears the remembered balance, then
 * creates the buttons, car, templates, loading zone and both givers inside the callback it hands
 * to Build. The two givers share one platform and one door and point at each other. Handles to
 * these objects stay in the world struct, and tests drive the scene through them once two frames
 * have passed.
 */
#pragma once
// The player rig with the managers, the action and drop buttons, and a stand-in for the
// job car: a body tagged "Car_Pickup" with its door and an empty cargo platform. Both car
// jobs' givers are wired to it; each test adds the pieces it looks at.
#include <string>

#include "jobs/CarJobsSceneResets.h"
#include "jobs/Discharge.h"
#include "jobs/TrashCounter.h"
#include "jobs/TrashWorkTrigger.h"
#include "jobs/WorkCarTrigger.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/ManagerScene.h"
#include "player/MoneyManager.h"
#include "player/MyObjectTag.h"
#include "player/RigScene.h"
#include "vehicles/GetInCar.h"

namespace kh::test {

// The button starts inactive, so a test that finds it shown knows that a giver showed it.
inline Button& MakeButton(World& w, Object& canvas, const std::string& name) {
    Object& o = w.CreateObject(name, &canvas);
    o.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {100, 100});
    o.AddComponent<Image>();
    auto& button = o.AddComponent<Button>();
    w.CreateObject("Caption", &o).AddComponent<Text>();
    o.SetActive(false);
    return button;
}

struct CarJobWorld : RigWorld {
    ManagerScene managers;
    Handle<Object> car, platform, loadingZone;
    Handle<BoxCollider> carCollider;
    Handle<GetInCar> door;
    Handle<Button> action, drop, deliveryButton, trashButton;
    Handle<WorkCarTrigger> delivery;
    Handle<TrashWorkTrigger> rubbish;
    Handle<Object> zoneTemplate, cargoTemplate;

    // `extra` adds more to the same build, after the givers.
    void BuildJobs(bool locked = false, const std::function<void(World&)>& extra = {}) {
        // Saved job state must be in the preferences before this method is called, because the
        // givers restore it while the scene is built and started.
        RegisterCarJobsSceneResets();
        MoneyManager::ForgetBalance();
        Build({0, 0.05f, 0}, true, [&](World& w) {
            managers.Build(w);
            Object& canvas = *w.FindByPath("Canvas");
            action = &MakeButton(w, canvas, "ActionButton");
            drop = &MakeButton(w, canvas, "DropButton");
            deliveryButton = &MakeButton(w, canvas, "DeliveryJobButton");
            trashButton = &MakeButton(w, canvas, "TrashJobButton");

            Object& c = w.CreateObject("Pickup");
            c.SetPosition({20, 0.5f, 0});
            c.SetTag("Car_Pickup");
            auto& hull = c.AddComponent<BoxCollider>();
            hull.size = {1.8f, 1.2f, 4};
            carCollider = &hull;
            auto& d = c.AddComponent<GetInCar>();
            d.carTag = "Car_Pickup";
            d.SetLockDoor(locked);
            door = &d;
            Object& p = w.CreateObject("CargoPlatform", &c);
            // The offset is local to the car: with the car unturned at (20, 0.5, 0) the platform
            // sits at (20, 1.1, -1.2).
            p.SetLocalPosition({0, 0.6f, -1.2f});
            car = &c, platform = &p;

            Object& zt = w.CreateTemplate("TrashZone");
            auto& zoneBox = zt.AddComponent<BoxCollider>();
            zoneBox.size = {1.62f, 1, 2.02f};
            // A box 1 high centred at -0.5 spans -1 to 0, so the zone's top lies level with its
            // origin.
            zoneBox.center = {0, -0.5f, 0};
            zt.AddComponent<MyObjectTag>().objectTag = "TrashZone";
            zoneTemplate = &zt;
            Object& ct = w.CreateTemplate("FirewoodLoad");
            ct.AddComponent<MeshRenderer>(Primitives::Box({1, 0.5f, 1}), nullptr);
            cargoTemplate = &ct;

            Object& lz = w.CreateObject("LoadingZone");
            // Starts hidden, so that an active zone shows that a delivery job was started or
            // restored.
            lz.SetActive(false);
            loadingZone = &lz;

            auto& wc = w.CreateObject("SawmillGiver").AddComponent<WorkCarTrigger>();
            wc.workButton = deliveryButton;
            wc.platform = &p;
            wc.triggerLoad = &lz;
            wc.inCar = &d;
            delivery = &wc;
            auto& tw = w.CreateObject("AdministrationGiver").AddComponent<TrashWorkTrigger>();
            tw.workButton = trashButton;
            tw.platform = &p;
            tw.inCar = &d;
            tw.trashZone = &zt;
            rubbish = &tw;
            // Each giver needs the other one to refuse a job while the other's runs.
            wc.trash = &tw;
            tw.workCarTrigger = &wc;
            // Runs last in the build, when the handles above are set, so the callback may use the
            // platform, the loading zone and the templates.
            if (extra) extra(w);
        });
        Frames(2);
    }

    const std::string& Message() const { return managers.Message(); }
};

}  // namespace kh::test
