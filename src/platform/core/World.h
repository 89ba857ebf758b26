#pragma once
// The running world: the active scene's object tree, the template store, the frame
// loop, time, timed routines, deferred destruction, scene loading and the engine
// systems (physics, input, rendering, audio) that plug into the frame.
//
// Frame order: input (systems' BeginFrame); pending starts; 0..n fixed steps of 0.02 s
// (FixedUpdate, then each system's PhysicsStep, which also reports triggers); pending
// starts; Update; timed routines; LateUpdate; systems' AfterLateUpdate; end of frame
// (deferred destruction, then a requested scene load); systems' Render.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace kh {

class World;

// A piece of the engine that takes part in every frame. Owned by the World.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame(World&) {}
    virtual void PhysicsStep(World&, float /*stepSeconds*/) {}
    virtual void AfterLateUpdate(World&) {}
    virtual void Render(World&) {}
    // Before the old scene's objects are torn down and after the new one is built.
    virtual void SceneUnloading(World&) {}
    virtual void SceneLoaded(World&) {}
    virtual void ApplicationPause(World&, bool /*paused*/) {}
    virtual void ApplicationQuit(World&) {}
};

struct SceneLoadOperation {
    float progress = 0;  // 0.9 means ready to switch, as the loader expects
    bool isDone = false;
    bool allowSceneActivation = true;
};

// Scenes are code: a build function registered under a build index and a name.
class SceneRegistry {
public:
    using BuildFn = std::function<void(World&)>;
    static void Register(int index, std::string name, BuildFn build);
    static int IndexOf(std::string_view name);  // -1 when unknown
    static const std::string* NameOf(int index);
    static const BuildFn* BuildOf(int index);
};

// Process-wide state that must return to its default when a scene loads registers a
// reset here (most statics deliberately outlive a reload).
class SceneStatics {
public:
    static void OnSceneLoad(const void* key, std::function<void()> reset);
    static void RunAll();
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that static helpers (Time, shared events, FindFirst) talk to: the most
    // recently constructed one still alive.
    static World* Current();

    // --- objects ---
    Object& CreateObject(std::string name, Object* parent = nullptr);
    // A template lives outside the running world and can outlive a scene load.
    Object& CreateTemplate(std::string name);
    Object* FindTemplate(std::string_view name) const;
    // Copies of a template or a live object. Component fields are cloned and references
    // that point inside the copied tree are pointed at the copy.
    Object& Instantiate(const Object& original);  // top of the scene, original's world pose
    Object& Instantiate(const Object& original, Vec3 position, Quat rotation);
    Object& Instantiate(const Object& original, Object* parent);  // keeps the original's local pose
    Object& Instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent);
    // Deferred to the end of the frame.
    void Destroy(Object* object);
    void Destroy(Component* component);

    // --- look-ups over the active scene, in scene order (depth-first) ---
    template <class T>
    T* FindFirst() const {
        T* found = nullptr;
        VisitActive([&](Object& o) {
            if (!found) found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> out;
        VisitActive([&](Object& o) {
            for (auto* c : o.GetComponents<T>()) out.push_back(c);
            return true;
        });
        return out;
    }
    Object* FindWithTag(std::string_view tag) const;
    std::vector<Object*> FindAllWithTag(std::string_view tag) const;
    // By path from the scene root ("World/Plot/Gate") or by a plain name anywhere
    // (active or not). `ambiguous` is set when a plain name matches several objects.
    Object* FindByPath(std::string_view path, bool* ambiguous = nullptr) const;
    int RootCount() const;
    Object* GetRoot(int index) const;
    // Every object of the scene (active or not), depth-first; return false to stop.
    void VisitAll(const std::function<bool(Object&)>& fn) const;
    void VisitActive(const std::function<bool(Object&)>& fn) const;

    // --- frame ---
    void Frame(float deltaSeconds);
    float DeltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    float FixedDeltaTime() const { return fixedDeltaTime_; }
    double TimeSinceStart() const { return time_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    uint64_t FrameCount() const { return frame_; }
    bool InFixedStep() const { return inFixedStep_; }
    // A frame delta longer than this (the app was in the background, an advert played)
    // is cut down so that the game does not jump.
    static constexpr float kMaxDeltaTime = 0.25f;

    // --- scenes ---
    void LoadScene(int buildIndex);  // at the end of this frame
    void LoadScene(std::string_view name);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex);
    void ReloadScene();
    // The root object `root` (moved to the top of the scene when it is not) outlives
    // every scene load: it is neither disabled nor destroyed, its handles stay valid, it
    // keeps updating and look-ups find it. Only the world's own end destroys it.
    void KeepAcrossSceneLoads(Object& root);
    // Reloads the current scene and runs `betweenScenes` after the old scene's OnDisable
    // and OnDestroy and before the new one is built, so no old component can undo it
    // (a new game wipes the save there).
    void ReloadScene(std::function<void()> betweenScenes);
    // Builds a scene now (start-up and tests); the frame loop is not running.
    void LoadSceneImmediately(int buildIndex);
    // Tests: builds the objects made by `build` as a scene named `name`.
    void BuildScene(std::string name, const std::function<void(World&)>& build);
    const std::string& ActiveSceneName() const { return sceneName_; }
    int ActiveSceneIndex() const { return sceneIndex_; }
    bool IsBuildingScene() const { return building_; }

    // --- systems ---
    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto s = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *s;
        systems_.push_back(std::move(s));
        return ref;
    }

    // --- application ---
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }
    void Quit();
    bool QuitRequested() const { return quitRequested_; }

    // --- routines (through Component::StartRoutine) ---
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(const Component& owner);
    size_t RunningRoutineCount() const;

    // Internal hooks used by Object and Component.
    void OnStructureChanged() { orderDirty_ = true; }
    void RefreshActivation(Object& object);
    void ComponentEnabledChanged(Component& c);
    void ComponentAttached(Component& c);
    Object& SceneRoot() const { return *sceneRoot_; }
    Object& TemplateRoot() const { return *templateRoot_; }

private:
    struct RoutineEntry {
        uint64_t id;
        Routine::CoHandle handle;
        const Component* owner;
        std::weak_ptr<Entity> ownerWeak;
        bool dead = false;
    };

    Object& Clone(const Object& original, Object* parent, bool keepLocal);
    void ActivateComponents(std::vector<Component*>& list);
    void CollectComponents(Object& root, std::vector<Component*>& out, bool activeOnly) const;
    void DisableComponent(Component& c);
    static bool WantsActive(const Object& o);
    void RunApplicationHook(void (*hook)(Component&, bool), bool value);
    void Deactivate(Object& root);
    void SetActiveFlags(Object& o);
    void RebuildOrder();
    void RunStarts();
    void RunRoutines();
    void EndOfFrame();
    void DestroyNow(Object& object);
    void DestroyComponentNow(Component& c);
    void UnloadScene();
    void PerformSceneLoad(int index);

    bool IsKeptAcrossLoads(const Object& root) const;

    std::shared_ptr<Object> sceneRoot_;
    std::vector<Handle<Object>> keptAcrossLoads_;
    std::shared_ptr<Object> templateRoot_;
    std::vector<std::shared_ptr<EngineSystem>> systems_;
    std::vector<Component*> order_;  // scene-order snapshot, valid for one frame
    bool orderDirty_ = true;
    std::vector<Handle<Object>> pendingObjects_;
    std::vector<Handle<Component>> pendingComponents_;
    std::vector<RoutineEntry> routines_;
    uint64_t nextRoutineId_ = 1;
    bool routinesDirty_ = false;

    float deltaTime_ = 0, unscaledDeltaTime_ = 0, fixedDeltaTime_ = 0.02f, timeScale_ = 1;
    double time_ = 0, fixedAccumulator_ = 0;
    uint64_t frame_ = 0;
    bool inFixedStep_ = false;
    bool building_ = false;
    bool paused_ = false, quitRequested_ = false;
    std::string sceneName_;
    int sceneIndex_ = -1;
    int pendingScene_ = -1;
    std::function<void()> pendingBetween_;
    std::shared_ptr<SceneLoadOperation> pendingOp_;
    int pendingOpFrames_ = 0;
    World* previousCurrent_ = nullptr;
};

// Static access to the current world's clock, for game code.
class Time {
public:
    static float DeltaTime();  // the step length inside a fixed step
    static float FixedDeltaTime();
    static float UnscaledDeltaTime();
    static double TimeSinceStart();  // game seconds
    static float TimeScale();
    static void SetTimeScale(float s);
    static uint64_t FrameCount();
};

}  // namespace kh
