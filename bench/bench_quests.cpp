// bench-deps: khutor_scenes khutor_quests khutor_render khutor_app
// The dialogue documents read and checked, one answer clicked end to end, the village's
// frame with the quest components running (the mushroom collection active), the village's
// frame with the pickup driving the race round the ring road, and the village drawn
// offscreen at 1280 x 720 with Валя and her marker in view.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "BenchStore.h"
#include "CountingNew.h"
#include "platform/app/ScriptWorld.h"
#include "platform/base/Log.h"
#include "platform/core/Event.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"
#include "platform/storage/Files.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TextAssets.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "quests/CollectObjects.h"
#include "quests/DialogData.h"
#include "quests/DialogManager.h"
#include "quests/FenceQuest.h"
#include "quests/QuestWithCollect.h"
#include "quests/SearchQuest.h"
#include "scenes/SceneBuilder.h"
#include "scenes/VillagePlaces.h"
#include "scenes/village/VillageScene.h"

using namespace kh;

namespace {

std::vector<std::string> Documents() {
    std::vector<std::string> out;
    for (const std::string& name : TextAssets::Names())
        if (name.rfind("dialogues/", 0) == 0) out.push_back(*TextAssets::Find(name));
    return out;
}

void LoadLargestDocument(benchmark::State& state) {
    std::vector<std::string> docs = Documents();
    const std::string* largest = &docs.front();
    for (const std::string& d : docs)
        if (d.size() > largest->size()) largest = &d;
    for (auto _ : state) benchmark::DoNotOptimize(DialogData::Load(*largest, "largest.xml"));
    state.counters["bytes"] = double(largest->size());
}
BENCHMARK(LoadLargestDocument)->Unit(benchmark::kMicrosecond);

void LoadAllEightDocuments(benchmark::State& state) {
    std::vector<std::string> docs = Documents();
    for (auto _ : state)
        for (const std::string& d : docs) benchmark::DoNotOptimize(DialogData::Load(d, "doc.xml"));
    state.counters["documents"] = double(docs.size());
}
BENCHMARK(LoadAllEightDocuments)->Unit(benchmark::kMicrosecond);

// Listens like a quest component.
class Listener : public Component {
public:
    KH_COMPONENT(Listener)
    void OnEnable() override { DialogManager::taskSelected.Add(this, &Listener::UpdateState); }
    void OnDisable() override { DialogManager::taskSelected.Remove(this, &Listener::UpdateState); }
    void UpdateState() { ++heard; }
    int heard = 0;
};

// Four answers; the first writes the quest (alternately 1 and 2, so every click changes
// the stored value) and redraws the node.
constexpr const char* kFourAnswers = R"(<dialog><node>
  <npc_text quest_name="B" need_quest_value="1">Один.</npc_text>
  <npc_text quest_name="B" need_quest_value="2">Два.</npc_text>
  <answers>
    <answer quest_name="B" need_quest_value="1" quest_value="2"><text>На два</text></answer>
    <answer quest_name="B" need_quest_value="2" quest_value="1"><text>На один</text></answer>
    <answer><text>Третий</text></answer>
    <answer><text>Четвёртый</text></answer>
    <answer end_dialog="true"><text>Пока.</text></answer>
  </answers></node></dialog>)";

void AnswerClick(benchmark::State& state) {
    Log::SetQuiet(true);
    BenchStore store{"quests"};
    PreferenceStore::SetInt("B", 1);
    World world;
    world.AddSystem<InputSystem>();
    world.AddSystem<UiSystem>();
    DialogManager* manager = nullptr;
    world.BuildScene("Dialogue", [&](World& w) {
        SceneBuilder b(w);
        SceneNode canvas = b.Root("Canvas");
        canvas.Add<Canvas>();
        SceneNode panel = canvas.Child("DialogPanel");
        panel.Add<RectTransform>();
        SceneNode line = panel.Child("NpcText");
        line.Add<RectTransform>();
        auto& text = line.Add<Text>();
        SceneNode answers = panel.Child("AnswersPanel");
        answers.Add<RectTransform>();
        Object& button = w.CreateTemplate("AnswerButton");
        button.AddComponent<RectTransform>();
        button.AddComponent<Button>();
        w.CreateObject("Caption", &button).AddComponent<Text>();
        auto& d = b.Root("Villager").Add<DialogManager>();
        d.dialogData = kFourAnswers;
        d.dialogName = "bench.xml";
        d.dialogPanel = &panel.Obj();
        d.npcText = &text;
        d.answersPanel = &answers.Obj();
        d.answerButtonTemplate = &button;
        d.DialogQuestName = "B";
        d.dialogRemovalIndex = 99;
        manager = &d;
        for (int i = 0; i < 20; ++i) b.Root("Quest" + std::to_string(i)).Add<Listener>();
    });
    world.Frame(0.02f);
    manager->ShowDialog();
    world.Frame(0.02f);
    Object& answers = *manager->answersPanel;
    for (auto _ : state) {
        // The first live button is the one that writes.
        Button* first = nullptr;
        for (int i = 0; i < answers.ChildCount() && !first; ++i)
            if (!answers.GetChild(i)->IsDestroyRequested()) first = answers.GetChild(i)->GetComponent<Button>();
        first->onClick.Invoke();
        world.Frame(0.02f);  // the old buttons go
    }
}
BENCHMARK(AnswerClick)->Unit(benchmark::kMicrosecond);

struct VillageRun {
    explicit VillageRun(std::initializer_list<std::pair<const char*, int>> values = {{"Quest_Mushrooms", 1},
                                                                                     {"Quest_Ring", 1}}) {
        Log::SetQuiet(true);
        PreferenceStore::SetInt("messInfo", 1);
        for (const auto& [key, value] : values) PreferenceStore::SetInt(key, value);
        world.AddSystem<InputSystem>();
        world.AddSystem<UiSystem>();
        world.AddSystem<PhysicsWorld>();
        world.BuildScene("Village", [](World& w) {
            SceneBuilder b(w);
            BuildVillage(b);
        });
        for (int i = 0; i < 50; ++i) world.Frame(0.02f);
    }
    BenchStore store{"quests"};
    World world;
};

void VillageFrameWithQuests(benchmark::State& state) {
    VillageRun run;
    for (auto _ : state) run.world.Frame(0.02f);
}
BENCHMARK(VillageFrameWithQuests)->Unit(benchmark::kMicrosecond);

// The share of this frame that the quest components' own updates take.
void QuestComponentsUpdate(benchmark::State& state) {
    VillageRun run;
    std::vector<Component*> parts;
    for (auto* c : run.world.FindAll<CollectObjects>()) parts.push_back(c);
    for (auto* c : run.world.FindAll<QuestWithCollect>()) parts.push_back(c);
    for (auto* c : run.world.FindAll<SearchQuest>()) parts.push_back(c);
    for (auto* c : run.world.FindAll<FenceQuest>()) parts.push_back(c);
    for (auto _ : state)
        for (Component* c : parts) c->Update();
    state.counters["components"] = double(parts.size());
    CollectObjects* collect = run.world.FindFirst<CollectObjects>();
    state.counters["collecting"] = collect && collect->CanCollect() ? 1 : 0;
}
BENCHMARK(QuestComponentsUpdate)->Unit(benchmark::kMicrosecond);

// The pickup, free after the wheel quest, driven on its pedals at 40 km/h round the race
// course from the start signal through the other nine points to the finish (the race
// won), with every quest and job component of the village present. The time is the mean
// of the lap's frames, each timed on its own (the driving script's own work is not in it).
void RaceLapFrame(benchmark::State& state) {
    for (auto _ : state) {
        VillageRun run({{"Quest_Line_1_3", 3}, {"WheelSet", 1}, {"Quest_Race", 1}});
        bool timing = false;
        double spent = 0, worst = 0;
        long frames = 0, made = 0;
        ScriptWorld script(run.world, &VillagePlaces::Graph(), [&] {
            long before = allocations.load();
            auto t0 = std::chrono::steady_clock::now();
            run.world.Frame(1.0f / 60);
            double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            if (!timing) return;
            made += allocations.load() - before;
            spent += took;
            worst = std::max(worst, took);
            ++frames;
        });
        std::string error;
        bool ok = script.TeleportToPlace("PickupDoor", error);
        for (int i = 0; i < 3; ++i) run.world.Frame(1.0f / 60);
        ok = ok && script.ClickText("СЕСТЬ", error) && script.DriveTo("RaceT0", 30, error) &&
             script.WaitText("СТАРТ!!!", true, 6, error);
        timing = true;
        for (const char* leg : {"RaceT4", "RaceT8", "RaceT9"}) ok = ok && script.DriveTo(leg, 40, error);
        if (!ok || PreferenceStore::GetInt("Quest_Race") != 2) {
            state.SkipWithError(("the lap did not finish: " + error).c_str());
            break;
        }
        state.SetIterationTime(spent / double(frames));
        state.counters["frames"] = double(frames);
        state.counters["worst_ms"] = worst * 1e3;
        state.counters["allocs_per_frame"] = double(made) / double(frames);
    }
}
BENCHMARK(RaceLapFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

// Shadows off; frames per second from wall time, each frame waited for until llvmpipe
// finished it.
void VillageWithVillagersRendered(benchmark::State& state) {
    Log::SetQuiet(true);
    auto context = RenderContext::CreateOffscreen(1280, 720);
    if (!context) {
        state.SkipWithError("no EGL device for offscreen rendering");
        return;
    }
    QualitySettings::SetShadows(ShadowQuality::Disable);
    BenchStore store{"quests"};
    PreferenceStore::SetInt("messInfo", 1);
    // Ten metres south of Валя, looking north past her to the village centre.
    PreferenceStore::SetFloat("PlayerPositionX", 298);
    PreferenceStore::SetFloat("PlayerPositionY", 1);
    PreferenceStore::SetFloat("PlayerPositionZ", 272);
    {
        World world;
        world.AddSystem<InputSystem>();
        world.AddSystem<UiSystem>();
        world.AddSystem<PhysicsWorld>();
        world.AddSystem<Renderer>(*context);
        world.BuildScene("Village", [](World& w) {
            SceneBuilder b(w);
            BuildVillage(b);
        });
        for (int i = 0; i < 3; ++i) {
            world.Frame(1.0f / 60);
            context->Finish();
        }
        if (Object* player = world.FindByPath("Player")) player->SetLocalEulerAngles({0, 0, 0});
        for (int i = 0; i < 3; ++i) {
            world.Frame(1.0f / 60);
            context->Finish();
        }
        for (auto _ : state) {
            world.Frame(1.0f / 60);
            context->Finish();
        }
        state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
        if (const char* dir = std::getenv("KHUTOR_BENCH_SHOT")) context->SavePng(std::string(dir) + "/villagers.png");
    }
}
BENCHMARK(VillageWithVillagersRendered)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
