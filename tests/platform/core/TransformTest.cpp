/*
 * Checks the pose arithmetic and the object tree built on it: Euler angles to quaternion and back,
 * re-parenting with the world or the local pose kept, and copying a template. The copy test relies
 * on handles inside the template being redirected to the matching parts of the copy, while handles
 * to outside objects stay as they are.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"

using namespace kh;

namespace {

// Compares component by component, so each axis may be off by `tol` and a failure names the axis.
void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Euler, RoundTripsAndReadBackIsStable) {
    const Vec3 cases[] = {{0, 0, 0},     {10, 20, 30},   {0, 90, 0},    {0, 270, 0},  {350, 10, 5},
                          {45, 135, 225}, {89, 0, 0},     {271, 180, 0}, {0, 359.5f, 0}, {12.25f, 300.75f, 0.5f}};
    // The triple itself is compared only for pitches away from 90 and 270, where yaw and roll turn
    // about nearly the same axis. So {89, 0, 0} and {271, 180, 0} are checked as rotations but
    // skip that comparison.
    for (Vec3 e : cases) {
        Vec3 back = Quat::Euler(e).EulerAngles();
        // Same rotation, each angle in [0, 360).
        EXPECT_LT(AngleBetween(Quat::Euler(back), Quat::Euler(e)), 0.01f);
        for (float v : {back.x, back.y, back.z}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
        // Outside gimbal lock the triple itself comes back.
        if (e.x < 80 || (e.x > 100 && e.x < 260) || e.x > 280) ExpectNear(back, e, 2e-3f);
        // Writing the read value back many times does not drift.
        Vec3 v = back;
        // Starts from the read-back triple, not from `e`, so pitches near gimbal lock are held to
        // stability too.
        for (int i = 0; i < 1000; ++i) v = Quat::Euler(v).EulerAngles();
        ExpectNear(v, back, 1e-3f);
    }
}

// The first case tells the orders apart: pitch takes forward to (0, -1, 0) and yaw leaves that
// alone, whereas yaw first would give (1, 0, 0), which pitch about x could not change.
TEST(Euler, AppliesZThenXThenY) {
    // Pitch down 90 then yaw 90: forward ends pointing down.
    ExpectNear(Quat::Euler(90, 90, 0) * Vec3::Forward(), {0, -1, 0});
    // Yaw 90 turns forward to +x (right).
    ExpectNear(Quat::Euler(0, 90, 0) * Vec3::Forward(), {1, 0, 0});
    // Positive pitch tilts the view downward.
    EXPECT_LT((Quat::Euler(10, 0, 0) * Vec3::Forward()).y, 0);
}

TEST(Hierarchy, SetParentKeepsWorldOrLocalPose) {
    World w;
    Object& parent = w.CreateObject("p");
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    Object& a = w.CreateObject("a");
    a.SetPosition({1, 2, 3});
    a.SetParent(&parent, true);
    ExpectNear(a.Position(), {1, 2, 3});
    Object& b = w.CreateObject("b");
    b.SetLocalPosition({1, 0, 0});
    b.SetParent(&parent, false);
    ExpectNear(b.LocalPosition(), {1, 0, 0});
    // The parent's scale makes the local (1, 0, 0) two long, its yaw of 90 turns +x to -z, and its
    // position adds 10 on x: (10, 0, -2).
    ExpectNear(b.Position(), {10, 0, -2});
    EXPECT_EQ(parent.GetChild(1), &b);  // a new child goes last
    // `a` was child 0 and `b` child 1; moving `a` to the end swaps them.
    a.SetAsLastSibling();
    EXPECT_EQ(parent.GetChild(1), &a);
    uint64_t v = b.TransformVersion();
    parent.SetPosition({0, 0, 0});
    EXPECT_NE(b.TransformVersion(), v);  // children see an ancestor's move
}

// Has one field for each kind of value a copy must handle: handles to an object and to a
// component, a list of handles, and a plain number.
struct Holder : Component {
    KH_COMPONENT(Holder)
    Handle<Object> inside;
    Handle<Object> outside;
    Handle<Holder> peer;
    std::vector<Handle<Object>> list;
    int value = 0;
};

TEST(Copy, ClonesFieldsAndRemapsReferencesInsideTheTree) {
    World w;
    Object& outsider = w.CreateObject("outsider");
    Object& tpl = w.CreateTemplate("crate");
    Object& lid = w.CreateObject("lid", &tpl);
    lid.SetLocalPosition({0, 1, 0});
    auto& h = tpl.AddComponent<Holder>();
    auto& lidHolder = lid.AddComponent<Holder>();
    h.inside = &lid;
    h.outside = &outsider;
    h.peer = &lidHolder;
    // Mixes an inner and an outer reference in one list, so elements must be remapped one by one.
    h.list = {&lid, &outsider};
    h.value = 7;
    EXPECT_EQ(w.FindByPath("crate"), nullptr);  // templates are invisible to look-ups

    Object* parent = &w.CreateObject("shelf");
    int before = parent->ChildCount();
    // The template is inactive in the hierarchy, yet the copy made from it comes out active, as
    // checked at the end.
    Object& copy = w.Instantiate(tpl, parent);
    EXPECT_EQ(parent->ChildCount(), before + 1);  // in the tree at once
    auto* ch = copy.GetComponent<Holder>();
    Object* copiedLid = copy.GetChild(0);
    EXPECT_EQ(ch->value, 7);
    EXPECT_EQ(ch->inside.Get(), copiedLid);
    EXPECT_EQ(ch->outside.Get(), &outsider);
    EXPECT_EQ(ch->peer.Get(), copiedLid->GetComponent<Holder>());
    EXPECT_EQ(ch->list[0].Get(), copiedLid);
    EXPECT_EQ(ch->list[1].Get(), &outsider);
    EXPECT_EQ(h.inside.Get(), &lid);  // the template is untouched
    EXPECT_TRUE(copy.ActiveInHierarchy());
    EXPECT_FALSE(tpl.ActiveInHierarchy());
}

}  // namespace
