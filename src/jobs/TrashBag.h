#pragma once
// What the rubbish job's pieces have in common: objects are known by their game label,
// the carried bag is the hold point's first child, and a bag put into the hand gets the
// drop button.
#include <string_view>

namespace kh {

class Button;
class Component;
class Object;
struct RaycastHit;

namespace jobs {

inline constexpr std::string_view kCanTrash = "CanTrash", kTrashBag = "TrashBag", kTrashZone = "TrashZone",
                                  kDumpster = "Dumpster";
inline constexpr float kTrashReach = 5;

// The MyObjectTag label of the object; empty when it has none.
std::string_view LabelOf(const Object* object);
std::string_view LabelOf(const RaycastHit& hit);
// The hand's first child, when it is a bag that is not on its way out already.
Object* CarriedBag(const Object* holdPoint);
bool HandEmpty(const Object* holdPoint);
// Children not waiting for their destruction: the bags that really lie in a cargo area.
int LiveChildCount(const Object& parent);
Object* LastLiveChild(const Object& parent);
// A copy of `bagTemplate` in the hand in the carrying pose, and the drop button set to
// drop exactly that bag.
Object& PutBagInHand(const Component& owner, const Object& bagTemplate, Object& holdPoint,
                     Button* dropButton);

}  // namespace jobs
}  // namespace kh
