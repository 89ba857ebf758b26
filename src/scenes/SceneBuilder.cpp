/*
 * Creates scene objects through chained setters and records what must hold about them. SceneNode
 * passes each setting straight to its object, while SceneBuilder only stores required references
 * and keys as they are declared. Nothing is judged until Check, which reads the world as it stands
 * then, so call it after the scene is wired.
 */
#include "scenes/SceneBuilder.h"

#include <map>
#include <utility>

#include "platform/base/Log.h"
#include "platform/core/World.h"

namespace kh {

// The node comes back by value but the setters return a reference to it, so keep the result of a
// chain in a SceneNode, not in a reference.
SceneNode SceneNode::Child(std::string name) const {
    return SceneNode(*builder_, builder_->GetWorld().CreateObject(std::move(name), object_));
}

const SceneNode& SceneNode::Tag(std::string tag) const {
    object_->SetTag(std::move(tag));
    return *this;
}

const SceneNode& SceneNode::Layer(int layer) const {
    object_->SetLayer(layer);
    return *this;
}

const SceneNode& SceneNode::At(Vec3 localPosition) const {
    object_->SetLocalPosition(localPosition);
    return *this;
}

const SceneNode& SceneNode::Turned(Vec3 localEulerDegrees) const {
    object_->SetLocalEulerAngles(localEulerDegrees);
    return *this;
}

const SceneNode& SceneNode::Scaled(Vec3 localScale) const {
    object_->SetLocalScale(localScale);
    return *this;
}

const SceneNode& SceneNode::Inactive() const {
    object_->SetActive(false);
    return *this;
}

const SceneNode& SceneNode::KeyName() const {
    builder_->KeyName(*object_);
    return *this;
}

SceneNode SceneBuilder::Root(std::string name) { return SceneNode(*this, world_->CreateObject(std::move(name))); }

void SceneBuilder::Remember(Component& owner, std::string_view fieldName, const void* field,
                            bool (*isSet)(const void*)) {
    // The field's address is kept, not its value, so Check sees later changes. It must lie inside
    // the owner, whose handle is the only guard against reading it after it is gone.
    refs_.push_back({Handle<Component>(&owner), std::string(fieldName), field, isSet});
}

void SceneBuilder::KeyName(const Object& object) { keyNames_.emplace_back(const_cast<Object*>(&object)); }

void SceneBuilder::UniqueKey(std::string_view kind, std::string key, const Object& where) {
    keys_.push_back({std::string(kind), std::move(key), Handle<Object>(const_cast<Object*>(&where))});
}

std::vector<std::string> SceneBuilder::Check() const {
    std::vector<std::string> faults;
    for (const RequiredRef& r : refs_) {
        if (!r.owner) continue;  // a component that is gone needs nothing
        if (!r.isSet(r.field))
            faults.push_back(r.owner->GetObject().Path() + ": " + r.owner->TypeName() + "." + r.fieldName +
                             " is not set");
    }

    // Counts start at zero because the walk below meets the key object too. Objects never marked
    // as keys also count: one marked and one unmarked \"Bed\" give 2, hence a fault.
    std::map<std::string, int> nameCounts;
    for (const auto& h : keyNames_)
        if (h) nameCounts.emplace(h->Name(), 0);
    world_->VisitAll([&](Object& o) {
        auto it = nameCounts.find(o.Name());
        if (it != nameCounts.end()) ++it->second;
        return true;
    });
    for (const auto& [name, count] : nameCounts)
        if (count > 1) faults.push_back("the name '" + name + "' is a key but " + std::to_string(count) + " objects carry it");

    std::map<std::pair<std::string, std::string>, std::string> seen;
    for (const Key& k : keys_) {
        std::string where = k.where ? k.where->Path() : std::string("?");
        // A repeat leaves the first entry in place, so three users A, B and C are reported as A
        // with B, then A with C. The same key under another kind is no clash.
        auto [it, fresh] = seen.emplace(std::make_pair(k.kind, k.key), where);
        if (!fresh) faults.push_back(k.kind + " '" + k.key + "' is used by both " + it->second + " and " + where);
    }
    return faults;
}

bool SceneBuilder::CheckAndLog() const {
    std::vector<std::string> faults = Check();
    for (const std::string& f : faults) Log::Error("Scene '" + world_->ActiveSceneName() + "': " + f);
    return faults.empty();
}

}  // namespace kh
