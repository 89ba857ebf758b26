#include "platform/app/ScriptWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/services/AdProvider.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"
#include "platform/util/Format.h"
#include "platform/util/PlaceGraph.h"

namespace kh {
namespace {

constexpr float kPassRadius = 1.0f;    // a crossing on the way counts as passed this close
constexpr float kArriveRadius = 0.3f;  // well inside the promised metre, with a frame's step to spare
constexpr float kStuckSeconds = 5.0f;
constexpr float kStuckDistance = 0.5f;  // less progress than this in kStuckSeconds is stuck
constexpr float kDropHeight = 0.05f;
constexpr float kMovedPlace = 10.0f;  // a car this far from its first place is walked to by the nearest road
// A parked car's footprint, half its width and half its length: a leg that only grazes it
// lets the walker's body slide round the corner.
constexpr float kCarHalfWidth = 0.9f, kCarHalfLength = 2.3f;
constexpr uint64_t kSettleFrames = 2;  // above the ground, so the mover lands rather than starts inside it

// Driving: the car follows the road from crossing to crossing, aiming a little ahead of
// itself along it; the next leg begins this close to a crossing, and the place is reached
// within kDriveArrive.
constexpr float kDriveTurn = 2.5f;
constexpr float kDriveArrive = 4.0f;
constexpr float kFirstCrossingNear = 6.0f;
constexpr float kDriveSeconds = 300.0f;
constexpr float kLookAhead = 3.0f;                  // metres
constexpr float kLookAheadPerMs = 0.6f;             // more metres for each metre a second
constexpr float kTurn = 25.0f, kSharpTurn = 60.0f;  // degrees between the legs at a crossing
constexpr float kCornerKmh = 16.0f, kSharpCornerKmh = 10.0f, kArriveKmh = 5.0f;
constexpr float kSlowingKmhPerM = 2.0f;  // how soon the car slows for a turn or the end
constexpr float kSteerDeadband = 1.5f;   // degrees; the steering buttons are all or nothing
constexpr float kSteerLead = 0.12f;      // seconds of turning still to come after letting go
constexpr float kStoppedKmh = 0.05f;
constexpr float kStopSeconds = 15.0f;
constexpr float kBackRound = 100;   // degrees off: the place is behind, back round towards it
constexpr float kBackedRound = 60;  // until it is this far off
constexpr float kBackingKmh = 8;
constexpr const char* kPedalRoles[] = {"forward", "brake", "left", "right", "reverse"};
enum Pedal { kGas, kBrake, kLeft, kRight, kReverse, kPedals };

std::string Texts(World& world) {
    std::vector<std::string> texts;
    world.GetSystem<UiSystem>()->VisibleTexts(texts);
    std::string out;
    for (const std::string& t : texts) out += (out.empty() ? "\"" : ", \"") + t + "\"";
    return out.empty() ? "none" : out;
}

bool ShowsText(World& world, const std::string& text) {
    std::vector<std::string> texts;
    world.GetSystem<UiSystem>()->VisibleTexts(texts);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

float Yaw(Vec2 direction) {
    return std::atan2(direction.x, direction.y) * kRad2Deg;
}

// In (-180, 180].
float AngleBetween(float fromYaw, float toYaw) {
    float d = std::fmod(toYaw - fromYaw, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

Vec2 Flat(Vec3 v) {
    return {v.x, v.z};
}

}  // namespace

ScriptWorld::ScriptWorld(World& world, const PlaceGraph* places, std::function<void()> runFrame)
    : world_(world), places_(places), runFrame_(std::move(runFrame)) {}

Object* ScriptWorld::FindOne(const std::string& name, std::string& error) {
    bool ambiguous = false;
    Object* o = world_.FindByPath(name, &ambiguous);
    if (!o) return error = "no object named '" + name + "'", nullptr;
    if (ambiguous) return error = "several objects are named '" + name + "'", nullptr;
    return o;
}

bool ScriptWorld::Player(Object*& body, Object*& camera, std::string& error) {
    body = world_.FindWithTag("Player");
    camera = world_.FindWithTag("MainCamera");
    if (!body || !camera) return error = "no player or main camera in the scene", false;
    return true;
}

void ScriptWorld::Face(Object& body, Object& camera, const Object& target) {
    Bounds b = target.WorldBounds();
    FacePoint(body, camera, b.IsEmpty() ? target.Position() : b.Center());
}

void ScriptWorld::FacePoint(Object& body, Object& camera, Vec3 aim) {
    Vec3 d = aim - camera.Position();
    float flat = std::sqrt(d.x * d.x + d.z * d.z);
    body.SetRotation(Quat::Euler(0, Yaw({d.x, d.z}), 0));
    camera.SetLocalRotation(Quat::Euler(-std::atan2(d.y, flat) * kRad2Deg, 0, 0));
}

bool ScriptWorld::ClickText(const std::string& caption, std::string& error) {
    if (!world_.GetSystem<UiSystem>()->ClickCaption(caption, error)) return false;
    // Down in the next frame, the click in the one after, as a finger's tap.
    runFrame_();
    runFrame_();
    return true;
}

bool ScriptWorld::WaitText(const std::string& text, bool present, float seconds, std::string& error) {
    double end = world_.TimeSinceStart() + seconds;
    while (ShowsText(world_, text) != present) {
        if (world_.TimeSinceStart() + 1e-6 >= end) {
            error = Format(present ? "no visible label showed \"{0}\" within {1} s"
                                   : "a label still shows \"{0}\" after {1} s",
                           text, seconds);
            return false;
        }
        runFrame_();
    }
    return true;
}

bool ScriptWorld::ExpectTextPrefix(const std::string& prefix, std::string& error) {
    std::vector<std::string> texts;
    world_.GetSystem<UiSystem>()->VisibleTexts(texts);
    for (const std::string& t : texts)
        if (t.compare(0, prefix.size(), prefix) == 0) return true;
    return error = "no visible label starts with \"" + prefix + "\"", false;
}

bool ScriptWorld::ExpectTextSuffix(const std::string& suffix, std::string& error) {
    std::vector<std::string> texts;
    world_.GetSystem<UiSystem>()->VisibleTexts(texts);
    for (const std::string& t : texts)
        if (t.size() >= suffix.size() && t.compare(t.size() - suffix.size(), suffix.size(), suffix) == 0)
            return true;
    return error = "no visible label ends with \"" + suffix + "\"", false;
}

bool ScriptWorld::LookAt(const std::string& objectOrPlace, std::string& error) {
    const Place* place = places_ ? places_->Find(objectOrPlace) : nullptr;
    if (place && place->lookTarget.empty())
        return error = "the crossing '" + objectOrPlace + "' has nothing to look at", false;
    Object* target = FindOne(place ? place->lookTarget : objectOrPlace, error);
    Object *body, *camera;
    if (!target || !Player(body, camera, error)) return false;
    Face(*body, *camera, *target);
    return true;
}

bool ScriptWorld::LookAtPoint(Vec3 point, std::string& error) {
    Object *body, *camera;
    if (!Player(body, camera, error)) return false;
    FacePoint(*body, *camera, point);
    return true;
}

// The mover keeps its place in the physics world, so the trigger volumes it leaves and
// enters report on the next step exactly as if it had walked; only the body's pose
// changes, and no position is saved (the next ended walk saves it).
// The scene's own start puts the body where the game was left, a frame after the load;
// a teleport or walk in the very first lines must come after that, not be undone by it.
void ScriptWorld::Settle() {
    while (world_.FrameCount() < kSettleFrames) runFrame_();
}

bool ScriptWorld::PlaceBody(Vec2 at, std::string& error) {
    Settle();
    Object *body, *camera;
    if (!Player(body, camera, error)) return false;
    Vec3 from{at.x, 1000, at.y};
    RaycastHit hit;
    // The player's own capsule may stand in the way of the ray; look past it.
    while (Physics::Raycast(from, {0, -1, 0}, hit, 2000) && hit.object && hit.object->IsChildOf(*body))
        from = hit.point - Vec3{0, 0.01f, 0};
    if (!hit.object) return error = Format("no ground under ({0}, {1})", at.x, at.y), false;
    body->SetPosition(hit.point + Vec3{0, kDropHeight, 0});
    return true;
}

namespace {

// A straight leg from `a` to `b` stays outside the footprint of a car standing at `car`.
bool LegClear(Vec2 a, Vec2 b, const ScriptWorld::ParkedCar& car) {
    // Into the car's frame, where the footprint is a box round the origin.
    const float c = std::cos(car.yaw * kDeg2Rad), s = std::sin(car.yaw * kDeg2Rad);
    auto local = [&](Vec2 p) {
        const Vec2 d = p - car.at;
        return Vec2{d.x * c - d.y * s, d.x * s + d.y * c};
    };
    const Vec2 from = local(a), leg = local(b) - from;
    float enter = 0, leave = 1;
    const float extent[2] = {kCarHalfWidth, kCarHalfLength};
    const float start[2] = {from.x, from.y}, step[2] = {leg.x, leg.y};
    for (int axis = 0; axis < 2; ++axis) {
        if (std::fabs(step[axis]) < 1e-6f) {
            if (std::fabs(start[axis]) >= extent[axis]) return true;
            continue;
        }
        float t0 = (-extent[axis] - start[axis]) / step[axis], t1 = (extent[axis] - start[axis]) / step[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter >= leave) return true;
    }
    return false;
}

}  // namespace

std::vector<ScriptWorld::ParkedCar> ScriptWorld::ParkedCars() {
    std::vector<ParkedCar> cars;
    for (const Place& p : places_->Places()) {
        if (!p.followsTarget || (ApproachOf(p) - p.approach).Length() <= kMovedPlace) continue;
        std::string ignored;
        if (const Object* target = FindOne(p.lookTarget, ignored))
            cars.push_back({{target->Position().x, target->Position().z}, target->EulerAngles().y});
    }
    return cars;
}

const Place* ScriptWorld::NearestClear(Vec2 at, const std::vector<ParkedCar>& cars, bool fixedOnly) const {
    const Place* best = nullptr;
    for (const Place& p : places_->Places()) {
        if (fixedOnly && p.followsTarget) continue;
        bool clear = true;
        for (const ParkedCar& car : cars) clear = clear && LegClear(p.approach, at, car);
        if (clear && (!best || (p.approach - at).Length() < (best->approach - at).Length())) best = &p;
    }
    return best;
}

Vec2 ScriptWorld::ApproachOf(const Place& place) {
    if (!place.followsTarget) return place.approach;
    std::string ignored;
    Object* target = FindOne(place.lookTarget, ignored);
    if (!target) return place.approach;
    Vec3 at = target->Position() + Quat::Euler({0, target->EulerAngles().y, 0}) * place.targetOffset;
    return {at.x, at.z};
}

bool ScriptWorld::TeleportToPlace(const std::string& place, std::string& error) {
    const Place* p = places_ ? places_->Find(place) : nullptr;
    if (!p) return error = "no place named '" + place + "'", false;
    if (!PlaceBody(ApproachOf(*p), error)) return false;
    return p->lookTarget.empty() || LookAt(place, error);
}

// For things that have no place of their own, such as props scattered afresh at each start.
bool ScriptWorld::Approach(const std::string& name, float metres, std::string& error) {
    Object* target = FindOne(name, error);
    Object *body, *camera;
    if (!target || !Player(body, camera, error)) return false;
    const Vec3 at = target->Position(), from = body->Position();
    Vec2 away{from.x - at.x, from.z - at.z};
    const float length = away.Length();
    away = length > 1e-3f ? away * (1 / length) : Vec2{0, -1};
    if (!PlaceBody({at.x + away.x * metres, at.z + away.y * metres}, error)) return false;
    Face(*body, *camera, *target);
    return true;
}

bool ScriptWorld::TeleportTo(float x, float z, float yaw, bool keepYaw, std::string& error) {
    Object *body, *camera;
    if (!Player(body, camera, error) || !PlaceBody({x, z}, error)) return false;
    if (!keepYaw) {
        body->SetRotation(Quat::Euler(0, yaw, 0));
        camera->SetLocalRotation(Quat::Euler(0, 0, 0));
    }
    return true;
}

bool ScriptWorld::ReleaseJoystick(std::string& error) {
    if (!world_.GetSystem<UiSystem>()->HoldJoystick({0, 0}, error)) return false;
    // The joystick lets go in the next frame and the walk ends in the one after.
    runFrame_();
    runFrame_();
    return true;
}

bool ScriptWorld::WalkTo(const std::string& place, float seconds, std::string& error) {
    Object *body, *camera;
    if (!places_ || !places_->Find(place)) return error = "no place named '" + place + "'", false;
    if (!Player(body, camera, error)) return false;
    Settle();
    std::vector<Vec2> route;
    Vec2 start{body->Position().x, body->Position().z};
    const Place& goal = *places_->Find(place);
    const Vec2 standsAt = ApproachOf(goal);
    // A place that moved with its target (a car parked elsewhere): the roads lead to the
    // fixed place nearest to where it stands now, and the last leg goes on from there.
    // Cars parked away from their first places may stand on a crossing: the first leg (to the
    // road) and the last (to a car's door or tailgate) go round them.
    const std::vector<ParkedCar> cars = ParkedCars();
    const Place* first = cars.empty() ? nullptr : NearestClear(start, cars, false);
    const Place* via = goal.followsTarget && (standsAt - goal.approach).Length() > kMovedPlace
                           ? NearestClear(standsAt, cars, true)
                           : nullptr;
    if (!places_->Route(first ? first->approach : start, via ? via->name : place, route, error)) return false;
    if (via)
        route.push_back(standsAt);
    else if (!route.empty())
        route.back() = standsAt;
    UiSystem& ui = *world_.GetSystem<UiSystem>();
    double end = world_.TimeSinceStart() + seconds;
    double markTime = world_.TimeSinceStart();
    Vec2 mark = start;
    size_t next = 0;
    bool holding = false;
    for (;;) {
        Vec2 here{body->Position().x, body->Position().z};
        while (next < route.size() &&
               (route[next] - here).Length() < (next + 1 == route.size() ? kArriveRadius : kPassRadius))
            ++next;
        if (next == route.size()) break;
        double now = world_.TimeSinceStart();
        if ((here - mark).Length() >= kStuckDistance) {
            mark = here;
            markTime = now;
        }
        std::string why;
        if (now >= end)
            why = Format("not at {0} after {1} s", place, seconds);
        else if (now - markTime >= kStuckSeconds)
            why = Format("stuck for {0} s", kStuckSeconds);
        if (!why.empty()) {
            error = Format(
                "{0} at ({1:F1}, {2:F1}), {3:F1} m from the next point ({4:F1}, {5:F1}) towards {6}", why,
                here.x, here.y, (route[next] - here).Length(), route[next].x, route[next].y, place);
            std::string ignored;
            ReleaseJoystick(ignored);
            return false;
        }
        body->SetRotation(Quat::Euler(0, Yaw(route[next] - here), 0));
        if (!holding && !ui.HoldJoystick({0, 1}, error)) return false;
        holding = true;
        runFrame_();
    }
    if (!ReleaseJoystick(error)) return false;
    return places_->Find(place)->lookTarget.empty() || LookAt(place, error);
}

Object* ScriptWorld::SeatedCar(std::string& error) {
    // Seated, the body is hidden, so the look-up by tag (active objects only) misses it.
    Object* body = nullptr;
    world_.VisitAll([&](Object& o) {
        if (o.Tag() == "Player") body = &o;
        return body == nullptr;
    });
    if (!body) return error = "no player in the scene", nullptr;
    for (Object* o = body->Parent(); o; o = o->Parent())
        if (o->GetComponent<Rigidbody>()) return o;
    return error = "the player sits in no car", nullptr;
}

bool ScriptWorld::HoldPedal(const char* role, bool down, std::string& error) {
    UiSystem& ui = *world_.GetSystem<UiSystem>();
    for (Button* b : world_.FindAll<Button>())
        if (b->HasRole(role) && UiSystem::IsVisible(*b)) return ui.Press(b->GetObject().Path(), down, error);
    return error = Format("no visible {0} pedal", role), false;
}

bool ScriptWorld::DriveTo(const std::string& place, float kmh, std::string& error) {
    if (!places_ || !places_->Find(place)) return error = "no place named '" + place + "'", false;
    Settle();
    Object* car = SeatedCar(error);
    if (!car) return false;
    const Rigidbody& body = *car->GetComponent<Rigidbody>();
    // Along the ground: a body at rest on its springs still bobs.
    auto kmhNow = [&] { return Flat(body.Velocity()).Length() * 3.6f; };
    std::vector<Vec2> path;
    if (!places_->Route(Flat(car->Position()), place, path, error)) return false;
    if (!path.empty()) path.back() = ApproachOf(*places_->Find(place));
    // The first crossing may lie beside or behind the car: from close by, go on from it.
    if (path.size() > 1 && (path[0] - Flat(car->Position())).Length() < kFirstCrossingNear)
        path.erase(path.begin());
    path.insert(path.begin(), Flat(car->Position()));

    bool held[kPedals] = {};
    auto hold = [&](int pedal, bool down) {
        if (held[pedal] == down) return true;
        held[pedal] = down;
        return HoldPedal(kPedalRoles[pedal], down, error);
    };
    auto letGo = [&] {
        std::string ignored;
        for (int pedal = 0; pedal < kPedals; ++pedal)
            if (held[pedal]) HoldPedal(kPedalRoles[pedal], false, ignored);
    };
    double start = world_.TimeSinceStart(), markTime = start;
    Vec2 mark = path[0];
    float lastYaw = Yaw(Flat(car->Forward()));
    size_t leg = 1;  // from path[leg - 1] to path[leg]
    bool backing = false;
    for (;;) {
        Vec2 here = Flat(car->Position());
        // Where the car stands along its leg (0 at the leg's start, 1 at its end).
        auto along = [&](size_t i) {
            Vec2 d = path[i] - path[i - 1];
            float len2 = d.x * d.x + d.y * d.y;
            return len2 > 0 ? ((here.x - path[i - 1].x) * d.x + (here.y - path[i - 1].y) * d.y) / len2 : 1.0f;
        };
        while (leg + 1 < path.size() && (along(leg) >= 1 || (path[leg] - here).Length() < kDriveTurn)) ++leg;
        float toEnd = (path.back() - here).Length();
        if (leg + 1 == path.size() && toEnd < kDriveArrive) break;
        double now = world_.TimeSinceStart();
        if ((here - mark).Length() >= kStuckDistance) {
            mark = here;
            markTime = now;
        }
        std::string why;
        if (now - start >= kDriveSeconds)
            why = Format("not at {0} after {1} s", place, kDriveSeconds);
        else if (now - markTime >= kStuckSeconds)
            why = Format("stuck for {0} s", kStuckSeconds);
        if (!why.empty()) {
            error = Format("{0}: the car at ({1:F1}, {2:F1}), {3:F1} m from the next point ({4:F1}, {5:F1})",
                           why, here.x, here.y, (path[leg] - here).Length(), path[leg].x, path[leg].y);
            letGo();
            return false;
        }
        float speed = kmhNow();
        // Steering: aim at a point a little ahead along the road, further the faster, and
        // let go a little early for the turn the car is still making.
        float ahead = kLookAhead + kLookAheadPerMs * speed / 3.6f;
        Vec2 aim = path[leg];
        {
            float t = std::clamp(along(leg), 0.0f, 1.0f);
            Vec2 from = path[leg - 1] + (path[leg] - path[leg - 1]) * t;
            float left = ahead;
            for (size_t i = leg; i < path.size(); ++i) {
                Vec2 start2 = i == leg ? from : path[i - 1];
                float len = (path[i] - start2).Length();
                aim = path[i];
                if (len >= left) {
                    aim = start2 + (path[i] - start2) * (left / len);
                    break;
                }
                left -= len;
            }
        }
        float yaw = Yaw(Flat(car->Forward()));
        float turnRate = AngleBetween(lastYaw, yaw) / std::max(world_.DeltaTime(), 1e-4f);
        lastYaw = yaw;
        float off = AngleBetween(yaw, Yaw(aim - here)) - turnRate * kSteerLead;
        // Speed: slow for a sharp turn at the leg's end, for the end, and while facing away.
        float want = kmh;
        if (leg + 1 == path.size()) {
            want = std::min(want, kArriveKmh + kSlowingKmhPerM * (toEnd - kDriveArrive));
        } else {
            float turn =
                std::fabs(AngleBetween(Yaw(path[leg] - path[leg - 1]), Yaw(path[leg + 1] - path[leg])));
            float cornerKmh = turn > kSharpTurn ? kSharpCornerKmh : turn > kTurn ? kCornerKmh : kmh;
            want = std::min(want, cornerKmh + kSlowingKmhPerM * ((path[leg] - here).Length() - kDriveTurn));
        }
        if (std::fabs(off) > 45) want = std::min(want, kSharpCornerKmh);
        want = std::max(want, kArriveKmh);
        // A place behind the car: stop, then back round on the opposite lock, which turns
        // the nose the same way.
        bool behind = std::fabs(off) > kBackRound;
        if (!backing && behind && speed < 3) backing = true;
        if (backing && std::fabs(off) < kBackedRound) backing = false;
        bool gas = !backing && !behind && speed < want;
        bool brake = !backing && (behind || speed > want + 4);
        bool left = backing ? off > kSteerDeadband : off < -kSteerDeadband;
        bool right = backing ? off < -kSteerDeadband : off > kSteerDeadband;
        bool reverse = backing && speed < kBackingKmh;
        if (!hold(kGas, gas) || !hold(kBrake, brake) || !hold(kLeft, left) || !hold(kRight, right) ||
            !hold(kReverse, reverse)) {
            letGo();
            return false;
        }
        runFrame_();
    }
    // On the brake until the car stands.
    bool ok = hold(kGas, false) && hold(kLeft, false) && hold(kRight, false) && hold(kReverse, false) &&
              hold(kBrake, true);
    double stopBy = world_.TimeSinceStart() + kStopSeconds;
    while (ok && kmhNow() > kStoppedKmh && world_.TimeSinceStart() < stopBy) runFrame_();
    letGo();
    if (ok && kmhNow() > kStoppedKmh)
        return error = Format("the car did not stop within {0} s", kStopSeconds), false;
    runFrame_();
    return ok;
}

bool ScriptWorld::ExpectMoving(const std::string& name, bool moving, std::string& error) {
    Object* o = FindOne(name, error);
    if (!o) return false;
    Vec3 before = o->Position();
    runFrame_();
    float moved = Distance(before, o->Position());
    if ((moved > 0.001f) == moving) return true;
    return error = Format("'{0}' moved {1:F4} m in a frame", name, moved), false;
}

bool ScriptWorld::Slide(const std::string& name, float value, std::string& error) {
    Object* o = FindOne(name, error);
    if (!o) return false;
    auto* slider = o->GetComponent<Slider>();
    auto* rt = o->GetComponent<RectTransform>();
    if (!slider || !rt) return error = "'" + name + "' is not a slider", false;
    if (!UiSystem::IsVisible(*slider)) return error = "the slider '" + name + "' is hidden", false;
    float lo = std::min(slider->MinValue(), slider->MaxValue()),
          hi = std::max(slider->MinValue(), slider->MaxValue());
    if (value < lo || value > hi || slider->MinValue() == slider->MaxValue())
        return error = Format("{0} is outside the slider's range [{1}, {2}]", value, lo, hi), false;
    UiSystem& ui = *world_.GetSystem<UiSystem>();
    ui.Layout(world_);
    Vec2 grab =
        slider->handleRect ? UiSystem::ScreenCenter(*slider->handleRect) : UiSystem::ScreenCenter(*slider);
    if (ui.PressTargetAt(grab) != o)
        return error = "the slider '" + name + "' is covered at its handle", false;
    // The finger's x maps onto the range as the slider reads it (min + (max - min) * t).
    // A float x cannot name every value, so of the x values around the ideal one take the
    // one whose reading comes closest: exact where a finger can be, never a whole pixel off.
    Rect r = rt->LaidOutRect();
    float span = slider->MaxValue() - slider->MinValue();
    auto miss = [&](float at) {
        return std::fabs(slider->MinValue() + span * Clamp((at - r.min.x) / r.Width(), 0, 1) - value);
    };
    float x = r.min.x + r.Width() * (value - slider->MinValue()) / span;
    float best = x;
    for (float up = x, down = x, i = 0; i < 64 && miss(best) > 0; ++i) {
        up = std::nextafter(up, r.max.x + 1);
        down = std::nextafter(down, r.min.x - 1);
        for (float candidate : {up, down})
            if (miss(candidate) < miss(best)) best = candidate;
    }
    x = best;
    auto* input = world_.GetSystem<InputSystem>();
    constexpr int kSlideFinger = UiSystem::kScriptClickFinger;
    // A frame for each, as a finger that rests, drags and lifts: a move and a lift in
    // one frame would lift the finger without dragging.
    input->PointerDown(kSlideFinger, grab);
    runFrame_();
    input->PointerMove(kSlideFinger, {x, grab.y});
    runFrame_();
    input->PointerUp(kSlideFinger, {x, grab.y});
    runFrame_();
    return true;
}

bool ScriptWorld::Drag(const std::string& from, const std::string& to, std::string& error) {
    Vec2 ends[2];
    const std::string* names[2] = {&from, &to};
    UiSystem& ui = *world_.GetSystem<UiSystem>();
    ui.Layout(world_);
    for (int i = 0; i < 2; ++i) {
        Object* o = FindOne(*names[i], error);
        if (!o) return false;
        auto* rt = o->GetComponent<RectTransform>();
        if (!rt || !o->ActiveInHierarchy()) return error = "'" + *names[i] + "' is not a visible interface element", false;
        ends[i] = UiSystem::ScreenCenter(*rt);
    }
    auto* input = world_.GetSystem<InputSystem>();
    constexpr int kDragFinger = UiSystem::kScriptClickFinger;
    // Down, half way, there, up: each in a frame of its own, as a real finger moves.
    input->PointerDown(kDragFinger, ends[0]);
    runFrame_();
    input->PointerMove(kDragFinger, (ends[0] + ends[1]) * 0.5f);
    runFrame_();
    input->PointerMove(kDragFinger, ends[1]);
    runFrame_();
    input->PointerUp(kDragFinger, ends[1]);
    runFrame_();
    return true;
}

bool ScriptWorld::ExpectActive(const std::string& name, bool active, std::string& error) {
    bool ambiguous = false;
    Object* o = world_.FindByPath(name, &ambiguous);
    if (ambiguous) return error = "several objects are named '" + name + "'", false;
    bool is = o && o->ActiveInHierarchy();
    if (is == active) return true;
    return error = o ? (is ? "'" + name + "' is active" : "'" + name + "' is not active")
                     : "there is no '" + name + "'",
           false;
}

bool ScriptWorld::ExpectChildren(const std::string& name, int min, int max, std::string& error) {
    Object* o = FindOne(name, error);
    if (!o) return false;
    int n = 0;
    for (int i = 0; i < o->ChildCount(); ++i)
        if (o->GetChild(i)->ActiveInHierarchy()) ++n;
    if (n >= min && n <= max) return true;
    return error = Format("'{0}' has {1} active children, expected {2} to {3}", name, n, min, max), false;
}

bool ScriptWorld::ExpectLight(const std::string& name, float intensity, float tolerance, std::string& error) {
    Object* o = FindOne(name, error);
    if (!o) return false;
    auto* light = o->GetComponent<Light>();
    if (!light) return error = "'" + name + "' has no light", false;
    float actual = light->IsActiveAndEnabled() ? light->intensity : 0;
    if (std::fabs(actual - intensity) <= tolerance) return true;
    return error = Format("the light on '{0}' reads {1}", name, actual), false;
}

bool ScriptWorld::ExpectPlaying(const std::string& name, const std::string& clip, std::string& error) {
    Object* o = FindOne(name, error);
    if (!o) return false;
    auto* source = o->GetComponent<AudioSource>();
    if (!source) return error = "'" + name + "' has no sound source", false;
    if (clip != "<none>" && !SoundBank::ByName(clip))
        return error = "the sound bank has no clip '" + clip + "'", false;
    std::string actual = source->IsPlaying() && source->clip ? source->clip->Name() : "<none>";
    if (actual == clip) return true;
    return error = "'" + name + "' plays " + actual, false;
}

bool ScriptWorld::Advert(const std::string& action, std::string& error) {
    AdProvider* ads = world_.GetSystem<AdProvider>();
    if (!ads) return error = "no advert provider in this world", false;
    bool acted = action == "ready" || action == "fail" ? ads->AnswerPendingLoads(action == "ready")
                 : action == "reward"                  ? ads->RewardNow()
                                                       : ads->DismissNow();
    if (!acted)
        return error = action == "reward"  ? "no rewarded advert is on screen waiting for its reward"
                       : action == "close" ? "no advert is on screen"
                                           : "no advert load is pending",
               false;
    runFrame_();
    return true;
}

std::string ScriptWorld::Summary() {
    std::string out;
    if (Object* body = world_.FindWithTag("Player")) {
        Vec3 p = body->Position();
        Vec3 f = body->Forward();
        out += Format("player at ({0:F1}, {1:F1}, {2:F1}) facing {3:F0} degrees\n", p.x, p.y, p.z,
                      Yaw({f.x, f.z}));
    } else {
        out += "no player in the scene\n";
    }
    std::vector<std::string> buttons;
    world_.GetSystem<UiSystem>()->VisibleButtonNames(buttons);
    std::string names;
    for (const std::string& b : buttons) names += (names.empty() ? "" : ", ") + b;
    out += "visible texts: " + Texts(world_) + "\n";
    out += "visible buttons: " + (names.empty() ? std::string("none") : names) + "\n";
    return out;
}

}  // namespace kh
