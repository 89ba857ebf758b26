/*
 * Keeps the scene tree: the order of siblings, the local transforms and a world transform computed
 * only when read. Setters store local values and call MarkTransformDirty, which flags the whole
 * subtree; readers go through UpdateWorldCache, which recomputes from the topmost dirty ancestor
 * down. Transform versions come from one counter shared by all objects, so its latest value tells
 * whether anything has moved since it was last read. Changes of structure and activation are
 * reported to the World.
 */
#include "platform/core/Object.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/core/World.h"

namespace kh {
namespace {
uint64_t& TransformClockValue() {
    static uint64_t v = 1;
    return v;
}
uint64_t NextTransformVersion() { return ++TransformClockValue(); }
Vec3 SafeDivide(Vec3 a, Vec3 b) {
    // An axis with a divisor at or near zero gives 0, so a parent flattened to scale 0 yields no
    // infinity or NaN: (4, 6, 2) by (2, 0, 1) is (2, 0, 2).
    auto d = [](float x, float y) { return std::fabs(y) > 1e-12f ? x / y : 0.0f; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
}  // namespace

uint64_t Object::LatestTransformVersion() { return TransformClockValue(); }

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)) {}
Object::~Object() = default;

void Object::SetLayer(int layer) {
    layer = std::clamp(layer, 0, 31);
    if (layer == layer_) return;
    layer_ = layer;
    // Physics notices changes through transform versions; a collider that changes layer
    // must not be answered from a cached look ray as if it had not.
    transformVersion_ = NextTransformVersion();
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Only switching on is refused; an object awaiting destruction can still be switched off.
    if (active && IsDestroyRequested()) {
        Log::Warning("'" + Path() + "' is being destroyed and cannot be switched on.");
        return;
    }
    activeSelf_ = active;
    world_->RefreshActivation(*this);
}

bool Object::IsDestroyRequested() const {
    for (const Object* o = this; o; o = o->parent_)
        if (o->destroyRequested_) return true;
    return false;
}

bool Object::IsTemplate() const {
    const Object* o = this;
    while (o->parent_) o = o->parent_;
    return o->isTemplateRoot_;
}

Object* Object::Parent() const {
    if (!parent_ || !parent_->parent_) return nullptr;  // the root containers are hidden
    return parent_;
}

Object* Object::GetChild(int index) const {
    if (index < 0 || index >= int(children_.size())) return nullptr;
    return children_[size_t(index)].get();
}

int Object::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return int(i);
    return 0;
}

void Object::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    int cur = SiblingIndex();
    index = std::clamp(index, 0, int(s.size()) - 1);
    if (cur == index) return;
    // Holds the object while it is out of the list, since erase drops the list's reference.
    auto self = s[size_t(cur)];
    s.erase(s.begin() + cur);
    // The index applies to the list without this object, which is what puts it at the requested
    // place: in A B C D, moving A to 2 gives B C A D.
    s.insert(s.begin() + index, std::move(self));
    world_->OnStructureChanged();
}

void Object::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(int(parent_->children_.size()) - 1);
}

bool Object::IsChildOf(const Object& ancestor) const {
    for (const Object* o = this; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void Object::SetParent(Object* parent, bool keepWorldPose) {
    if (!parent_) return;  // the root containers never move
    // Without a parent the object goes under the hidden root of its own kind, so a part detached
    // from a template does not land in the scene.
    Object* target = parent ? parent : (IsTemplate() ? &world_->TemplateRoot() : &world_->SceneRoot());
    // IsChildOf counts the object itself, so parenting an object to itself is refused as well.
    if (target->IsChildOf(*this)) return;  // would make a cycle
    // Must be read while the old parent is still linked; a dirty cache would otherwise be computed
    // through the new one.
    Vec3 wp = Position();
    Quat wr = Rotation();
    Vec3 ws = LossyScale();
    std::shared_ptr<Object> self;
    auto& old = parent_->children_;
    for (size_t i = 0; i < old.size(); ++i)
        if (old[i].get() == this) {
            self = old[i];
            old.erase(old.begin() + long(i));
            break;
        }
    target->children_.push_back(self);
    parent_ = target;
    if (keepWorldPose) {
        Vec3 ps = target->LossyScale();
        localRotation_ = (target->Rotation().Inverse() * wr).Normalized();
        // Undoes the composition in UpdateWorldCache: with the parent unrotated at x 10 and scale
        // 2, world x 14 becomes local (14 - 10) / 2 = 2.
        localPosition_ = SafeDivide(target->Rotation().Inverse() * (wp - target->Position()), ps);
        localScale_ = SafeDivide(ws, ps);
    }
    // Needed without keepWorldPose too: the local values stand, but the new parent gives them
    // another world pose.
    MarkTransformDirty();
    world_->OnStructureChanged();
    world_->RefreshActivation(*this);
}

// Matches one slash-separated name per level among direct children, the first of equal names
// winning. An empty path returns this object, a missing part null.
Object* Object::Find(std::string_view path) const {
    const Object* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (const auto& c : cur->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(cur);
}

std::string Object::Path() const {
    std::string p = name_;
    for (const Object* o = Parent(); o; o = o->Parent()) p = o->name_ + "/" + p;
    return p;
}

void Object::MarkTransformDirty() {
    worldDirty_ = true;
    transformVersion_ = NextTransformVersion();
    // Goes into children that are already dirty as well, so their versions rise with each change.
    for (auto& c : children_) c->MarkTransformDirty();
}

void Object::UpdateWorldCache() const {
    if (!worldDirty_) return;
    if (parent_) {
        // The parent comes first because the lines below read its cached fields directly.
        parent_->UpdateWorldCache();
        worldRotation_ = (parent_->worldRotation_ * localRotation_).Normalized();
        worldScale_ = Scale(parent_->worldScale_, localScale_);
        worldPosition_ = parent_->worldPosition_ + parent_->worldRotation_ * Scale(parent_->worldScale_, localPosition_);
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldPosition_ = localPosition_;
    }
    worldDirty_ = false;
}

void Object::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkTransformDirty();
}
void Object::SetLocalRotation(Quat q) {
    // Inverse only negates x, y and z, which is right for unit quaternions alone, so rotations are
    // normalised on the way in.
    localRotation_ = q.Normalized();
    MarkTransformDirty();
}
void Object::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkTransformDirty();
}
void Object::SetLocalPositionAndRotation(Vec3 p, Quat q) {
    localPosition_ = p;
    localRotation_ = q.Normalized();
    MarkTransformDirty();
}

Vec3 Object::Position() const {
    UpdateWorldCache();
    return worldPosition_;
}
Quat Object::Rotation() const {
    UpdateWorldCache();
    return worldRotation_;
}
Vec3 Object::LossyScale() const {
    UpdateWorldCache();
    return worldScale_;
}

void Object::SetPosition(Vec3 p) {
    if (parent_) {
        p = SafeDivide(parent_->Rotation().Inverse() * (p - parent_->Position()), parent_->LossyScale());
    }
    SetLocalPosition(p);
}

void Object::SetRotation(Quat q) { SetLocalRotation(parent_ ? parent_->Rotation().Inverse() * q : q); }

void Object::SetPositionAndRotation(Vec3 p, Quat q) {
    SetRotation(q);
    SetPosition(p);
}

void Object::Rotate(Vec3 eulerDegrees) { SetLocalRotation(localRotation_ * Quat::Euler(eulerDegrees)); }

// Turns the object in place; its position does not change. A world axis multiplies the world
// rotation from the left, the object's own axis multiplies the local rotation from the right.
void Object::RotateAround(Vec3 axis, float degrees, bool worldSpace) {
    Quat r = Quat::AngleAxis(degrees, axis);
    if (worldSpace)
        SetRotation(r * Rotation());
    else
        SetLocalRotation(localRotation_ * r);
}

Mat4 Object::LocalToWorld() const {
    UpdateWorldCache();
    return Mat4::TRS(worldPosition_, worldRotation_, worldScale_);
}

Vec3 Object::TransformPoint(Vec3 local) const {
    UpdateWorldCache();
    return worldPosition_ + worldRotation_ * Scale(worldScale_, local);
}

Vec3 Object::InverseTransformPoint(Vec3 world) const {
    UpdateWorldCache();
    return SafeDivide(worldRotation_.Inverse() * (world - worldPosition_), worldScale_);
}

Bounds Object::WorldBounds() const {
    Bounds out;
    for (const auto& c : components_) {
        Bounds local;
        if (!c->LocalBounds(local) || local.IsEmpty()) continue;
        // Bits 0, 1 and 2 of i choose max or min on x, y and z, so i = 5 is (max, min, max). All
        // eight corners are needed, since after a rotation any of them may be the outermost.
        for (int i = 0; i < 8; ++i) {
            Vec3 p{(i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
                   (i & 4) ? local.max.z : local.min.z};
            out.Encapsulate(TransformPoint(p));
        }
    }
    for (const auto& ch : children_) out.Encapsulate(ch->WorldBounds());
    return out;
}

void Object::Attach(std::shared_ptr<Component> c) {
    // Set before the World is told, so that GetWorld already works for whatever runs from there.
    c->object_ = this;
    components_.push_back(c);
    world_->ComponentAttached(*c);
}

}  // namespace kh
