/*
 * These helpers answer what an object is, what the hand holds and what lies in a cargo area, and
 * they fill the hand. Destruction is treated as a request that may still be pending, so most child
 * queries skip objects already on their way out.
 */
#include "jobs/TrashBag.h"

#include "jobs/DropTrash.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"
#include "player/MyObjectTag.h"

namespace kh::jobs {

namespace {
constexpr Vec3 kHandPosition{1.04f, -0.17f, -0.43f}, kHandEuler{-90, 0, 0};
}

std::string_view LabelOf(const Object* object) {
    const MyObjectTag* tag = object ? object->GetComponent<MyObjectTag>() : nullptr;
    return tag ? std::string_view(tag->objectTag) : std::string_view();
}

std::string_view LabelOf(const RaycastHit& hit) {
    return LabelOf(hit.object);
}

Object* CarriedBag(const Object* holdPoint) {
    if (!holdPoint || holdPoint->ChildCount() == 0) return nullptr;
    Object* first = holdPoint->GetChild(0);
    return !first->IsDestroyRequested() && LabelOf(first) == kTrashBag ? first : nullptr;
}

// A bag awaiting destruction still counts here, so the hand is not empty until it has really left.
// A missing hold point reads as not empty, which blocks taking.
bool HandEmpty(const Object* holdPoint) {
    return holdPoint && holdPoint->ChildCount() == 0;
}

int LiveChildCount(const Object& parent) {
    int n = 0;
    for (int i = 0; i < parent.ChildCount(); ++i) n += parent.GetChild(i)->IsDestroyRequested() ? 0 : 1;
    return n;
}

Object* LastLiveChild(const Object& parent) {
    // The test sees the old i and the body the lowered one: three children are visited as 2, 1, 0,
    // and none gives no pass.
    for (int i = parent.ChildCount(); i-- > 0;)
        if (!parent.GetChild(i)->IsDestroyRequested()) return parent.GetChild(i);
    return nullptr;
}

Object& PutBagInHand(const Component& owner, const Object& bagTemplate, Object& holdPoint,
                     Button* dropButton) {
    Object& bag = holdPoint.GetWorld().Instantiate(bagTemplate, &holdPoint);
    bag.SetLocalPositionAndRotation(kHandPosition, Quat::Euler(kHandEuler));
    bag.SetLocalScale({1, 1, 1});
    bag.SetActive(true);
    if (dropButton) {
        // Listeners for an earlier bag must go, or one press would run their drops too.
        dropButton->onClick.RemoveAllListeners();
        Handle<Object> dropped = &bag;
        Handle<Button> button = dropButton;
        dropButton->onClick.AddListener(owner,
                                        [dropped, button] { DropTrash::Drop(dropped.Get(), button.Get()); });
        dropButton->GetObject().SetActive(true);
    }
    return bag;
}

}  // namespace kh::jobs
