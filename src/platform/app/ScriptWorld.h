#pragma once
// The scenario commands that look at or move things in the running scene: captions,
// waits for texts, the player's body (teleport, walk, look), sliders, objects, lights,
// sounds and the advert stand-in. The application owns the frame loop and hands a
// function that runs one frame; everything here goes through the same input path and
// components a player's game uses.
#include <functional>
#include <string>

#include "platform/base/Math.h"

namespace kh {

class Object;
class PlaceGraph;
struct Place;
class World;

class ScriptWorld {
public:
    ScriptWorld(World& world, const PlaceGraph* places, std::function<void()> runFrame);

    bool ClickText(const std::string& caption, std::string& error);
    bool WaitText(const std::string& text, bool present, float seconds, std::string& error);
    bool ExpectTextPrefix(const std::string& prefix, std::string& error);
    bool ExpectTextSuffix(const std::string& suffix, std::string& error);
    bool LookAt(const std::string& objectOrPlace, std::string& error);
    bool LookAtPoint(Vec3 point, std::string& error);
    bool TeleportToPlace(const std::string& place, std::string& error);
    bool TeleportTo(float x, float z, float yaw, bool keepYaw, std::string& error);
    bool Approach(const std::string& name, float metres, std::string& error);
    bool WalkTo(const std::string& place, float seconds, std::string& error);
    // Drives the car the player sits in along the roads on the real pedals and steering
    // buttons at about `kmh`, brakes to a stop within 4 m of the place; fails after 300 s
    // of game time or 5 s stuck.
    bool DriveTo(const std::string& place, float kmh, std::string& error);
    bool ExpectMoving(const std::string& name, bool moving, std::string& error);
    bool Slide(const std::string& name, float value, std::string& error);
    // A finger put down on the centre of the visible element FROM, drawn over to the centre
    // of the visible element TO and lifted there, a frame a step.
    bool Drag(const std::string& from, const std::string& to, std::string& error);
    bool ExpectActive(const std::string& name, bool active, std::string& error);
    bool ExpectChildren(const std::string& name, int min, int max, std::string& error);
    bool ExpectLight(const std::string& name, float intensity, float tolerance, std::string& error);
    bool ExpectPlaying(const std::string& name, const std::string& clip, std::string& error);
    bool Advert(const std::string& action, std::string& error);
    // Player position and heading, visible texts, visible buttons: one line each.
    std::string Summary();

    struct ParkedCar {
        Vec2 at;
        float yaw;  // degrees about y
    };

private:
    Object* FindOne(const std::string& name, std::string& error);
    bool Player(Object*& body, Object*& camera, std::string& error);
    // Turns the body (yaw) and the camera (pitch) towards the centre of `target`.
    void Face(Object& body, Object& camera, const Object& target);
    void FacePoint(Object& body, Object& camera, Vec3 aim);
    void Settle();
    bool PlaceBody(Vec2 at, std::string& error);
    Vec2 ApproachOf(const Place& place);
    // Where the cars stand that are away from their first places, and which way they face.
    std::vector<ParkedCar> ParkedCars();
    // The place nearest to `at` (one that stays put, with `fixedOnly`) whose straight way to
    // `at` keeps clear of every car in `cars`.
    const Place* NearestClear(Vec2 at, const std::vector<ParkedCar>& cars, bool fixedOnly) const;
    bool ReleaseJoystick(std::string& error);
    // The car the player is seated in: the nearest body with a rigidbody above the player.
    Object* SeatedCar(std::string& error);
    // Holds or lets go the visible pedal of `role` (forward, brake, left, right).
    bool HoldPedal(const char* role, bool down, std::string& error);

    World& world_;
    const PlaceGraph* places_;
    std::function<void()> runFrame_;
};

}  // namespace kh
