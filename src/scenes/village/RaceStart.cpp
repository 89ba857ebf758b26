// Гонщик Вадим by the race start, and his race round the ring road: ten points across the
// road, each a volume a car drives through under an arch, the start's white and the
// finish's chequered.
#include <cmath>
#include <string>

#include "platform/base/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "quests/DialogManager.h"
#include "quests/RaceQuest.h"
#include "quests/RaceTrigger.h"
#include "scenes/ArtKit.h"
#include "scenes/KitMesh.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/QuestPlacesData.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {
namespace {

constexpr float kArchRadius = 5.6f;  // clear of the 8 m road with its verges
constexpr float kArchBar = 0.42f;
constexpr int kArchSegments = 14;
constexpr Color kWhite{0.95f, 0.95f, 0.93f}, kPale{0.72f, 0.76f, 0.8f}, kBlack{0.08f, 0.08f, 0.09f},
    kOrange{0.95f, 0.45f, 0.1f}, kFoot{0.5f, 0.5f, 0.48f};

enum class ArchLook { Start, Point, Finish };

// A little light of its own, so that the arches read from afar and in the evening.
const std::shared_ptr<Material>& ArchPaint() {
    static const std::shared_ptr<Material> paint = [] {
        auto m = SceneArt::Paint("RaceArch", Color::White());
        m->EnableKeyword("_EMISSION");
        m->SetColor("_EmissionColor", Color{0.4f, 0.4f, 0.4f});
        return m;
    }();
    return paint;
}

// A half ring standing across the road (along x) in two alternating colours, on two feet.
KitModel Arch(ArchLook look) {
    const Color a = look == ArchLook::Finish ? kBlack : look == ArchLook::Start ? kWhite : kOrange;
    const Color c = look == ArchLook::Start ? kPale : kWhite;
    KitMesh m;
    const float step = float(M_PI) / kArchSegments;
    const float chord = 2 * kArchRadius * std::sin(step / 2) + 0.06f;
    for (int i = 0; i < kArchSegments; ++i) {
        float t = step * (float(i) + 0.5f);
        m.Box(ArchPaint(), {kArchRadius * std::cos(t), kArchRadius * std::sin(t), 0},
              {chord, kArchBar, kArchBar}, i % 2 ? c : a, {0, 0, t * kRad2Deg + 90});
    }
    for (float x : {-kArchRadius, kArchRadius}) m.Box(ArchPaint(), {x, 0.15f, 0}, {0.7f, 0.3f, 0.7f}, kFoot);
    // A board over the start and the finish.
    if (look != ArchLook::Point)
        for (int i = 0; i < 8; ++i)
            m.Box(ArchPaint(), {-2.1f + 0.6f * float(i), kArchRadius - 0.75f, 0}, {0.6f, 0.6f, 0.08f},
                  (i % 2) ? a : c);
    return m.Build(look == ArchLook::Start    ? "RaceArchStart"
                   : look == ArchLook::Finish ? "RaceArchFinish"
                                              : "RaceArch");
}

const KitModel& ArchModel(ArchLook look) {
    static const KitModel models[3] = {Arch(ArchLook::Start), Arch(ArchLook::Point), Arch(ArchLook::Finish)};
    return models[int(look)];
}

// Points on the west and east roads run along z; the arch then spans x.
float RoadYaw(Vec2 at) {
    return at.x <= 60 || at.x >= 440 ? 0.0f : 90.0f;
}

}  // namespace

void BuildRaceStart(SceneBuilder& b, Village& v) {
    SceneNode root = BuildVillagerBody(b, kVadim);
    DialogManager& dialogue = AddDialogue(b, v, root, kVadim);
    AddMarker(root, MarkerKind::Exclamation, kVadim.questName, 0);

    SceneNode race = b.Root("Race").KeyName();
    auto& quest = race.Add<RaceQuest>();
    quest.questName = kVadim.questName;
    b.Ref(quest, "dialogManager", quest.dialogManager, &dialogue);
    std::vector<Object*> points;
    for (size_t i = 0; i < kRacePoints.size(); ++i) {
        Vec2 at = kRacePoints[i];
        SceneNode point = race.Child("RaceT" + std::to_string(i)).KeyName();
        point.At(OnGround(at)).Turned({0, RoadYaw(at), 0});
        auto& volume = point.Add<BoxCollider>();
        volume.size = kRaceTriggerSize;
        volume.center = {0, kRaceTriggerSize.y / 2, 0};
        volume.SetTrigger(true);
        point.Add<RaceTrigger>().triggerIndex = int(i);
        ArchLook look = i == 0                        ? ArchLook::Start
                        : i + 1 == kRacePoints.size() ? ArchLook::Finish
                                                      : ArchLook::Point;
        ArtKit::Draw(point.Child("Arch").Obj(), ArchModel(look)).castShadows = false;
        points.push_back(&point.Obj());
    }
    b.Ref(quest, "triggerPoints", quest.triggerPoints, points);
    for (const std::string& fault : RaceQuest::Faults(b.GetWorld())) Log::Error("Race: " + fault);
}

}  // namespace kh::village
