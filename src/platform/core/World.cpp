/*
 * Runs a scene: keeps the object tree, wakes, updates and destroys its components, and swaps one
 * scene for another. Frame drives this in a fixed order: starts, fixed steps, updates, routines,
 * late updates, then EndOfFrame, where queued destruction and scene loads take effect. Switching
 * or copying objects first settles the activeInHierarchy_ flags and then runs the hooks. Destroy,
 * LoadScene and StopRoutine just leave a mark that is acted on later, so they can be called from
 * within the update loops. Templates hang under a second root that those loops don't visit.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "platform/base/Log.h"
#include "platform/core/EngineLists.h"

namespace kh {
namespace {

World*& CurrentWorld() {
    static World* w = nullptr;
    return w;
}

struct SceneEntry {
    std::string name;
    SceneRegistry::BuildFn build;
};
// Built on first use, so scenes may be registered from static initialisers in other source files.
// A std::map keeps its entries in place as others are added, so pointers from NameOf and BuildOf
// stay valid.
std::map<int, SceneEntry>& Scenes() {
    static std::map<int, SceneEntry> s;
    return s;
}

std::vector<std::pair<const void*, std::function<void()>>>& Statics() {
    static std::vector<std::pair<const void*, std::function<void()>>> s;
    return s;
}

}  // namespace

// ---------------------------------------------------------------- registries

void SceneRegistry::Register(int index, std::string name, BuildFn build) {
    Scenes()[index] = SceneEntry{std::move(name), std::move(build)};
}

int SceneRegistry::IndexOf(std::string_view name) {
    for (auto& [i, e] : Scenes())
        if (e.name == name) return i;
    return -1;
}

const std::string* SceneRegistry::NameOf(int index) {
    auto it = Scenes().find(index);
    return it == Scenes().end() ? nullptr : &it->second.name;
}

const SceneRegistry::BuildFn* SceneRegistry::BuildOf(int index) {
    auto it = Scenes().find(index);
    return it == Scenes().end() ? nullptr : &it->second.build;
}

void SceneStatics::OnSceneLoad(const void* key, std::function<void()> reset) {
    for (auto& s : Statics())
        if (s.first == key) {
            s.second = std::move(reset);
            return;
        }
    Statics().emplace_back(key, std::move(reset));
}

void SceneStatics::RunAll() {
    for (auto& s : Statics()) s.second();
}

// ---------------------------------------------------------------- world

World::World() {
    sceneRoot_ = std::make_shared<Object>(*this, "<scene>");
    sceneRoot_->activeInHierarchy_ = true;
    templateRoot_ = std::make_shared<Object>(*this, "<templates>");
    // With both activation flags of this root off, whatever hangs below it counts as inactive and
    // gets no hooks until a copy is placed in the scene.
    templateRoot_->activeSelf_ = false;
    templateRoot_->isTemplateRoot_ = true;
    previousCurrent_ = CurrentWorld();
    CurrentWorld() = this;
}

World::~World() {
    // Tear down like a scene unload so that components can detach from shared events.
    keptAcrossLoads_.clear();
    // With the kept list emptied first, this takes the kept roots down too. It must come before
    // systems_ is cleared, since unloading still calls the systems.
    UnloadScene();
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    templateRoot_->children_.clear();
    systems_.clear();
    if (CurrentWorld() == this) CurrentWorld() = previousCurrent_;
}

World* World::Current() { return CurrentWorld(); }

Object& World::CreateObject(std::string name, Object* parent) {
    auto o = std::make_shared<Object>(*this, std::move(name));
    Object* p = parent ? parent : sceneRoot_.get();
    o->parent_ = p;
    p->children_.push_back(o);
    o->activeInHierarchy_ = p->activeInHierarchy_;
    OnStructureChanged();
    return *o;
}

Object& World::CreateTemplate(std::string name) {
    auto o = std::make_shared<Object>(*this, std::move(name));
    o->parent_ = templateRoot_.get();
    templateRoot_->children_.push_back(o);
    return *o;
}

Object* World::FindTemplate(std::string_view name) const {
    for (auto& c : templateRoot_->children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// A component added to an active object is woken and enabled at once. While a scene is being built
// nothing is woken here; BuildScene does it for the whole tree at the end.
void World::ComponentAttached(Component& c) {
    OnStructureChanged();
    if (building_ || !c.object_->ActiveInHierarchy()) return;
    std::vector<Component*> one{&c};
    ActivateComponents(one);
}

void World::ComponentEnabledChanged(Component& c) {
    if (building_ || !c.object_->ActiveInHierarchy()) return;
    if (c.enabled_) {
        std::vector<Component*> one{&c};
        ActivateComponents(one);
    } else {
        DisableComponent(c);
    }
}

// Depth-first, an object's own components before those of its children. With activeOnly, an
// inactive object cuts off its whole subtree.
void World::CollectComponents(Object& root, std::vector<Component*>& out, bool activeOnly) const {
    if (activeOnly && !root.activeInHierarchy_) return;
    for (auto& c : root.components_) out.push_back(c.get());
    for (auto& ch : root.children_) CollectComponents(*ch, out, activeOnly);
}

// Wake every component first, then enable, so that shared instances registered on
// wake are there for everyone's enable step.
void World::ActivateComponents(std::vector<Component*>& list) {
    // The conditions are read afresh for each component, because an earlier Awake may have
    // switched its object off or asked for its destruction. The flag is set before the call, so a
    // hook that leads back here can't wake it twice.
    for (Component* c : list)
        if (!c->awoken_ && c->object_->activeInHierarchy_ && !c->destroyRequested_) {
            c->awoken_ = true;
            c->Awake();
        }
    for (Component* c : list)
        if (c->awoken_ && c->enabled_ && !c->enableCalled_ && c->object_->activeInHierarchy_ && !c->destroyRequested_) {
            c->enableCalled_ = true;
            c->OnEnable();
        }
}

// enableCalled_ pairs the hooks: OnDisable runs only if an OnEnable went before it, and a repeated
// call does nothing.
void World::DisableComponent(Component& c) {
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.OnDisable();
    }
}

void World::Deactivate(Object& root) {
    std::vector<Component*> list;
    // The flags below root are already off at this point, so a walk with activeOnly would find
    // nothing.
    CollectComponents(root, list, false);
    for (Component* c : list) {
        DisableComponent(*c);
        StopRoutinesOf(*c);
    }
}

// An object pending destruction counts as inactive whenever its flags are next worked
// out, and always once its teardown has begun.
bool World::WantsActive(const Object& o) {
    return o.activeSelf_ && !o.destroyRequested_ && (o.parent_ ? o.parent_->activeInHierarchy_ : true);
}

void World::RefreshActivation(Object& object) {
    bool want = WantsActive(object);
    // Switching on an object under an inactive parent ends here: want is false and so is the old
    // flag, so only activeSelf_ remembers the request.
    if (want == object.activeInHierarchy_) return;
    // Flags first for the whole subtree, then the hooks, so that hooks see a
    // consistent tree.
    SetActiveFlags(object);
    if (building_) return;
    if (want) {
        std::vector<Component*> list;
        CollectComponents(object, list, true);
        ActivateComponents(list);
    } else {
        Deactivate(object);
    }
}

void World::SetActiveFlags(Object& o) {
    // The parent must be settled before its children, since WantsActive reads the parent's flag.
    o.activeInHierarchy_ = WantsActive(o);
    for (auto& ch : o.children_) SetActiveFlags(*ch);
}

// ---------------------------------------------------------------- copies

Object& World::Clone(const Object& original, Object* parent, bool keepLocal) {
    std::unordered_map<uint64_t, std::shared_ptr<Entity>> map;
    CloneFixups fixups;
    CloneFixups* previous = CloneFixups::Active();
    CloneFixups::Active() = &fixups;

    std::function<std::shared_ptr<Object>(const Object&)> copyTree = [&](const Object& src) {
        auto o = std::make_shared<Object>(*this, src.name_);
        o->tag_ = src.tag_;
        o->layer_ = src.layer_;
        o->activeSelf_ = src.activeSelf_;
        o->localPosition_ = src.localPosition_;
        o->localRotation_ = src.localRotation_;
        o->localScale_ = src.localScale_;
        map[src.Id()] = o;
        for (auto& c : src.components_) {
            auto copy = c->CloneComponent();
            copy->object_ = o.get();
            map[c->Id()] = copy;
            o->components_.push_back(std::move(copy));
        }
        for (auto& ch : src.children_) {
            auto cc = copyTree(*ch);
            cc->parent_ = o.get();
            o->children_.push_back(std::move(cc));
        }
        return o;
    };
    std::shared_ptr<Object> root = copyTree(original);
    CloneFixups::Active() = previous;
    // Done once the tree is complete, since a handle may aim at something copied after its owner.
    // If a door holds a handle to its own hinge, the copied door gets the copied hinge; targets
    // outside the tree have no entry and stay as they are.
    for (HandleBase* h : fixups.handles) {
        auto it = map.find(h->TargetId());
        if (it != map.end()) h->Repoint(it->second);
    }

    Object* p = parent ? parent : sceneRoot_.get();
    root->parent_ = p;
    p->children_.push_back(root);
    // An original at local (1,0,0) below an unrotated, unscaled parent at (10,0,0) is copied to
    // (11,0,0) this way. With keepLocal the copy stays at local (1,0,0) under its new parent.
    if (!keepLocal) {
        // Top-level copy: the original's world pose.
        root->localPosition_ = original.Position();
        root->localRotation_ = original.Rotation();
        root->localScale_ = original.LossyScale();
    }
    root->MarkTransformDirty();
    OnStructureChanged();
    // The flag is worked out from the new parent and not copied, which is how a copy of an
    // inactive template becomes active in the scene.
    SetActiveFlags(*root);
    if (!building_ && root->activeInHierarchy_) {
        std::vector<Component*> list;
        CollectComponents(*root, list, true);
        ActivateComponents(list);
    }
    return *root;
}

Object& World::Instantiate(const Object& original) { return Clone(original, nullptr, false); }

Object& World::Instantiate(const Object& original, Vec3 position, Quat rotation) {
    Object& o = Clone(original, nullptr, false);
    o.SetPositionAndRotation(position, rotation);
    return o;
}

Object& World::Instantiate(const Object& original, Object* parent) { return Clone(original, parent, parent != nullptr); }

// The local position and rotation kept by Clone are replaced by the given world pose. The scale
// stays the original's local one, while the overload without a parent takes its world scale.
Object& World::Instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent) {
    Object& o = Clone(original, parent, true);
    o.SetPositionAndRotation(position, rotation);
    return o;
}

// ---------------------------------------------------------------- destruction

void World::Destroy(Object* object) {
    // The parent test leaves out the two roots and objects already taken from the tree. Until
    // EndOfFrame the object stays in place and its started components are still updated.
    if (!object || object->destroyRequested_ || !object->parent_) return;
    object->destroyRequested_ = true;
    pendingObjects_.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->destroyRequested_) return;
    component->destroyRequested_ = true;
    pendingComponents_.emplace_back(component);
}

void World::DestroyNow(Object& object) {
    // The whole subtree goes inactive before any of its hooks runs, and nothing in it can
    // be switched on again (SetActive refuses, and new children are born inactive), so
    // every component that was enabled gets its OnDisable before it is freed.
    object.destroyRequested_ = true;
    SetActiveFlags(object);
    std::vector<Component*> list;
    CollectComponents(object, list, false);
    for (Component* c : list) {
        DisableComponent(*c);
        StopRoutinesOf(*c);
    }
    // A hook may have moved an object out of the subtree: it lives on, so no OnDestroy.
    for (Component* c : list)
        if (c->awoken_ && c->object_->IsChildOf(object)) c->OnDestroy();
    Object* p = object.parent_;
    if (!p) return;
    auto& s = p->children_;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == &object) {
            std::shared_ptr<Object> keep = s[i];  // released when this scope ends
            s.erase(s.begin() + long(i));
            keep->parent_ = nullptr;
            break;
        }
    OnStructureChanged();
}

void World::DestroyComponentNow(Component& c) {
    DisableComponent(c);
    StopRoutinesOf(c);
    if (c.awoken_) c.OnDestroy();
    auto& v = c.object_->components_;
    // The list owns the component, so c may be gone after the erase and must not be used below.
    v.erase(std::remove_if(v.begin(), v.end(), [&](auto& p) { return p.get() == &c; }), v.end());
    OnStructureChanged();
}

void World::EndOfFrame() {
    // Destruction may request more destruction (OnDestroy hooks); loop until calm.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        // Moved out before the walk, because the hooks may add requests to the member list. The
        // null test skips an entry whose target went with an earlier one.
        auto comps = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (auto& h : comps)
            if (Component* c = h.Get()) DestroyComponentNow(*c);
        auto objs = std::move(pendingObjects_);
        pendingObjects_.clear();
        for (auto& h : objs)
            if (Object* o = h.Get()) DestroyNow(*o);
    }
    if (pendingOp_) {
        // A background load reports progress over a few frames; 0.9 means ready.
        ++pendingOpFrames_;
        // Progress goes 0.3, 0.6, 0.9, so the third call is the first that can load. After that
        // the return holds the load back until allowSceneActivation is set.
        pendingOp_->progress = std::min(0.9f, 0.3f * float(pendingOpFrames_));
        if (pendingOp_->progress < 0.9f || !pendingOp_->allowSceneActivation) return;
    }
    if (pendingScene_ < 0) return;
    int index = pendingScene_;
    // Both pending members are emptied before the load, so that another load requested by a hook
    // or builder meanwhile is kept for a later frame.
    pendingScene_ = -1;
    auto op = std::move(pendingOp_);
    pendingOp_.reset();
    PerformSceneLoad(index);
    if (op) {
        op->progress = 1.0f;
        op->isDone = true;
    }
}

// ---------------------------------------------------------------- look-ups

void World::VisitAll(const std::function<bool(Object&)>& fn) const {
    std::function<bool(Object&)> walk = [&](Object& o) {
        if (!fn(o)) return false;
        for (size_t i = 0; i < o.children_.size(); ++i)
            if (!walk(*o.children_[i])) return false;
        return true;
    };
    for (size_t i = 0; i < sceneRoot_->children_.size(); ++i)
        if (!walk(*sceneRoot_->children_[i])) return;
}

void World::VisitActive(const std::function<bool(Object&)>& fn) const {
    std::function<bool(Object&)> walk = [&](Object& o) {
        if (!o.activeInHierarchy_) return true;
        if (!fn(o)) return false;
        for (size_t i = 0; i < o.children_.size(); ++i)
            if (!walk(*o.children_[i])) return false;
        return true;
    };
    for (size_t i = 0; i < sceneRoot_->children_.size(); ++i)
        if (!walk(*sceneRoot_->children_[i])) return;
}

Object* World::FindWithTag(std::string_view tag) const {
    Object* found = nullptr;
    VisitActive([&](Object& o) {
        if (o.tag_ == tag) found = &o;
        return found == nullptr;
    });
    return found;
}

std::vector<Object*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    VisitActive([&](Object& o) {
        if (o.tag_ == tag) out.push_back(&o);
        return true;
    });
    return out;
}

Object* World::FindByPath(std::string_view path, bool* ambiguous) const {
    if (ambiguous) *ambiguous = false;
    // A path with a slash is resolved from the top of the scene and never reported as ambiguous. A
    // bare name is searched at every depth, inactive objects included: with two objects named
    // Gate, the first in depth-first order is returned and ambiguous is true.
    if (path.find('/') != std::string_view::npos) return sceneRoot_->Find(path);
    Object* found = nullptr;
    int count = 0;
    VisitAll([&](Object& o) {
        if (o.name_ == path) {
            if (!found) found = &o;
            ++count;
        }
        return true;
    });
    if (ambiguous) *ambiguous = count > 1;
    return found;
}

int World::RootCount() const { return int(sceneRoot_->children_.size()); }
Object* World::GetRoot(int index) const { return sceneRoot_->GetChild(index); }

// ---------------------------------------------------------------- frame

void World::RebuildOrder() {
    // order_ is a flat list of raw pointers that the frame loops walk by index. It is rebuilt
    // between those loops, not inside them, so new components join at the next rebuild.
    if (!orderDirty_) return;
    order_.clear();
    CollectComponents(*sceneRoot_, order_, false);
    orderDirty_ = false;
}

void World::RunStarts() {
    RebuildOrder();
    for (size_t i = 0; i < order_.size(); ++i) {
        Component* c = order_[i];
        // One that begins disabled gets its Start in the first pass after it is enabled. The
        // update loops test started_, so no update comes before Start.
        if (!c->started_ && c->awoken_ && c->enabled_ && c->object_->activeInHierarchy_ && !c->destroyRequested_) {
            c->started_ = true;
            c->Start();
        }
    }
}

void World::Frame(float deltaSeconds) {
    CurrentWorld() = this;
    ++frame_;
    // The upper bound keeps a long stall from causing a burst of fixed steps, and a negative delta
    // becomes 0. With timeScale_ at 0 game time stands still, yet Update and LateUpdate still run.
    unscaledDeltaTime_ = std::clamp(deltaSeconds, 0.0f, kMaxDeltaTime);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    time_ += deltaTime_;

    for (auto& s : systems_) s->BeginFrame(*this);
    RunStarts();

    fixedAccumulator_ += deltaTime_;
    // Runs as many whole steps as the collected time holds and carries the rest over: 0.05 s with
    // a step of 0.02 gives two steps and leaves 0.01. The small margin keeps a rounding error from
    // delaying a due step.
    while (fixedAccumulator_ + 1e-7 >= fixedDeltaTime_) {
        fixedAccumulator_ -= fixedDeltaTime_;
        inFixedStep_ = true;
        RebuildOrder();
        for (size_t i = 0; i < order_.size(); ++i) {
            Component* c = order_[i];
            if (c->started_ && c->enabled_ && c->object_->activeInHierarchy_) c->FixedUpdate();
        }
        for (auto& s : systems_) s->PhysicsStep(*this, fixedDeltaTime_);
        inFixedStep_ = false;
    }

    // A second pass, so that components created during the fixed steps start before this frame's
    // Update. Those created in Update start next frame.
    RunStarts();
    for (size_t i = 0; i < order_.size(); ++i) {
        Component* c = order_[i];
        if (c->started_ && c->enabled_ && c->object_->activeInHierarchy_) c->Update();
    }
    RunRoutines();
    RebuildOrder();
    for (size_t i = 0; i < order_.size(); ++i) {
        Component* c = order_[i];
        if (c->started_ && c->enabled_ && c->object_->activeInHierarchy_) c->LateUpdate();
    }
    for (auto& s : systems_) s->AfterLateUpdate(*this);
    // Comes after the last update loop, so queued objects are not freed while order_ is being
    // walked, and before Render, which then sees the tree after destruction and loading.
    EndOfFrame();
    for (auto& s : systems_) s->Render(*this);
}

// ---------------------------------------------------------------- routines

RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
    Routine::CoHandle h = routine.Release();
    if (!h) return {};
    if (!owner.object_ || !owner.object_->activeInHierarchy_ || owner.destroyRequested_) {
        Log::Warning("Cannot start a routine on '" + (owner.object_ ? owner.object_->Name() : std::string("?")) +
                     "': the object is inactive.");
        h.destroy();
        return {};
    }
    RoutineEntry e{nextRoutineId_++, h, &owner, owner.weak_from_this()};
    // The entry is stored before the first resume, so code run by it can already stop it. The
    // vector may grow meanwhile, so only id and h are used afterwards.
    uint64_t id = e.id;
    routines_.push_back(e);
    h.resume();  // runs at once up to its first wait
    if (h.done()) {
        StopRoutine(RoutineHandle{id});  // finished without waiting: cleared with the others
        return {};
    }
    return RoutineHandle{id};
}

// Only marks the entry. The caller may be the routine itself, and destroying a coroutine while it
// runs is undefined, so RunRoutines frees it after its pass.
void World::StopRoutine(RoutineHandle handle) {
    for (auto& r : routines_)
        if (r.id == handle.id && !r.dead) {
            r.dead = true;
            routinesDirty_ = true;
        }
}

void World::StopRoutinesOf(const Component& owner) {
    for (auto& r : routines_)
        if (r.owner == &owner && !r.dead) {
            r.dead = true;
            routinesDirty_ = true;
        }
}

size_t World::RunningRoutineCount() const {
    return size_t(std::count_if(routines_.begin(), routines_.end(), [](const RoutineEntry& r) { return !r.dead; }));
}

void World::RunRoutines() {
    // Routines started during the pass land at n or beyond and wait for the next frame. Entries
    // are erased only after the loop, so the indices hold.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        if (routines_[i].dead) continue;
        Routine::CoHandle h = routines_[i].handle;
        // The lock keeps the owner alive through resume. If the owner is gone or inactive, its
        // routine ends for good and is not paused.
        auto owner = routines_[i].ownerWeak.lock();
        if (!owner || !routines_[i].owner->object_->activeInHierarchy_) {
            routines_[i].dead = true;
            routinesDirty_ = true;
            continue;
        }
        auto& p = h.promise();
        // A routine that began its wait in frame 10 is passed over for the rest of frame 10, even
        // when it waits 0 seconds. The margin in the time test accepts a wake time missed only by
        // rounding.
        if (frame_ <= p.suspendFrame) continue;
        if (p.waitsTime && time_ + 1e-9 < p.wakeTime) continue;
        h.resume();  // may start or stop routines: routines_ can grow, so no references held
        if (h.done()) {
            routines_[i].dead = true;
            routinesDirty_ = true;
        }
    }
    if (routinesDirty_) {
        for (auto& r : routines_)
            if (r.dead && r.handle) {
                r.handle.destroy();
                r.handle = nullptr;
            }
        routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineEntry& r) { return r.dead; }),
                        routines_.end());
        routinesDirty_ = false;
    }
}

// ---------------------------------------------------------------- scenes

void World::LoadScene(int buildIndex) {
    if (!SceneRegistry::BuildOf(buildIndex)) {
        Log::Error("No scene with build index " + std::to_string(buildIndex));
        return;
    }
    // Only noted here; EndOfFrame does the load once the update loops are over. A later request
    // replaces this one.
    pendingScene_ = buildIndex;
}

void World::LoadScene(std::string_view name) {
    int i = SceneRegistry::IndexOf(name);
    if (i < 0) {
        Log::Error("No scene named '" + std::string(name) + "'");
        return;
    }
    LoadScene(i);
}

std::shared_ptr<SceneLoadOperation> World::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<SceneLoadOperation>();
    if (!SceneRegistry::BuildOf(buildIndex)) {
        Log::Error("No scene with build index " + std::to_string(buildIndex));
        return op;
    }
    pendingOp_ = op;
    pendingOpFrames_ = 0;
    pendingScene_ = buildIndex;
    return op;
}

void World::KeepAcrossSceneLoads(Object& root) {
    if (root.IsTemplate()) return;
    if (root.Parent() != sceneRoot_.get()) root.SetParent(nullptr, true);
    if (!IsKeptAcrossLoads(root)) keptAcrossLoads_.emplace_back(&root);
}

bool World::IsKeptAcrossLoads(const Object& root) const {
    for (const auto& kept : keptAcrossLoads_)
        if (kept.Get() == &root) return true;
    return false;
}

void World::ReloadScene() {
    if (sceneIndex_ >= 0) pendingScene_ = sceneIndex_;
}

void World::ReloadScene(std::function<void()> betweenScenes) {
    if (sceneIndex_ < 0) return;
    pendingScene_ = sceneIndex_;
    pendingBetween_ = std::move(betweenScenes);
}

void World::UnloadScene() {
    for (auto& s : systems_) s->SceneUnloading(*this);
    // Every object of the old scene gets its disable and destroy hooks. Objects that
    // hooks create meanwhile (a drop on disable) are born inactive under the closing
    // root, are never woken, and go in the next pass.
    sceneRoot_->activeInHierarchy_ = false;
    for (;;) {
        // The copied owning pointers keep each root valid while hooks change the child list, and
        // the parent test skips roots that a hook has moved or destroyed. If A drops B on disable,
        // pass one takes A, pass two takes B, and pass three finds nothing and ends the loop.
        auto roots = sceneRoot_->children_;
        bool destroyed = false;
        for (auto& r : roots)
            if (r->parent_ == sceneRoot_.get() && !IsKeptAcrossLoads(*r)) {
                DestroyNow(*r);
                destroyed = true;
            }
        if (!destroyed) break;
    }
    sceneRoot_->activeInHierarchy_ = true;
    EngineLists::CheckEmpty(*this);
    pendingObjects_.clear();
    pendingComponents_.clear();
    // These are raw pointers to components that have just been freed.
    order_.clear();
    orderDirty_ = true;
}

void World::PerformSceneLoad(int index) {
    const SceneRegistry::BuildFn* build = SceneRegistry::BuildOf(index);
    if (!build) return;
    std::string name = *SceneRegistry::NameOf(index);
    UnloadScene();
    // Taken out and cleared before the call, since a moved-from std::function has unspecified
    // content and the callback may set a new one. It runs after the unload and before the next
    // scene is built.
    if (auto between = std::move(pendingBetween_)) {
        pendingBetween_ = nullptr;
        between();
    }
    sceneIndex_ = index;
    BuildScene(name, *build);
}

void World::LoadSceneImmediately(int buildIndex) { PerformSceneLoad(buildIndex); }

void World::BuildScene(std::string name, const std::function<void(World&)>& build) {
    if (!sceneRoot_->children_.empty()) UnloadScene();
    // Runs before the builder, so that whatever the builder stores in those statics is not reset
    // again.
    SceneStatics::RunAll();
    sceneName_ = std::move(name);
    // Holds back Awake and OnEnable until the whole scene exists, so hooks can find objects
    // whatever the build order. Components on kept roots are collected too, but awoken_ and
    // enableCalled_ prevent a second call.
    building_ = true;
    build(*this);
    building_ = false;
    std::vector<Component*> list;
    CollectComponents(*sceneRoot_, list, true);
    ActivateComponents(list);
    orderDirty_ = true;
    for (auto& s : systems_) s->SceneLoaded(*this);
}

// ---------------------------------------------------------------- application

// Over a snapshot of its own: called from inside an Update, this must not rebuild the
// scene order the frame is walking, and a hook may create or destroy objects.
void World::RunApplicationHook(void (*hook)(Component&, bool), bool value) {
    std::vector<Component*> list;
    CollectComponents(*sceneRoot_, list, false);
    std::vector<std::weak_ptr<Entity>> snapshot;
    snapshot.reserve(list.size());
    for (Component* c : list) snapshot.push_back(c->weak_from_this());
    for (auto& w : snapshot)
        if (auto alive = w.lock()) {
            auto& c = static_cast<Component&>(*alive);
            if (c.awoken_) hook(c, value);
        }
}

void World::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    for (auto& s : systems_) s->ApplicationPause(*this, paused);
    RunApplicationHook([](Component& c, bool p) { c.OnApplicationPause(p); }, paused);
}

void World::Quit() {
    if (quitRequested_) return;
    // Set first, so a hook that calls Quit again returns at once. Components are told before the
    // systems, the reverse of the order in SetPaused.
    quitRequested_ = true;
    RunApplicationHook([](Component& c, bool) { c.OnApplicationQuit(); }, false);
    for (auto& s : systems_) s->ApplicationQuit(*this);
}

// ---------------------------------------------------------------- time

float Time::DeltaTime() { return World::Current() ? World::Current()->DeltaTime() : 0.0f; }
// Without a current world the getters fall back to fixed values: 0.02 here, 1 for the scale, 0 for
// the rest.
float Time::FixedDeltaTime() { return World::Current() ? World::Current()->FixedDeltaTime() : 0.02f; }
float Time::UnscaledDeltaTime() { return World::Current() ? World::Current()->UnscaledDeltaTime() : 0.0f; }
double Time::TimeSinceStart() { return World::Current() ? World::Current()->TimeSinceStart() : 0.0; }
float Time::TimeScale() { return World::Current() ? World::Current()->TimeScale() : 1.0f; }
void Time::SetTimeScale(float s) {
    if (World::Current()) World::Current()->SetTimeScale(s);
}
uint64_t Time::FrameCount() { return World::Current() ? World::Current()->FrameCount() : 0; }

}  // namespace kh
