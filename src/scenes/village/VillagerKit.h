#pragma once
// What every villager who talks is made of: a root "Villager_<name>" with the 4 x 3 x 4
// volume and the DialogManager, a figure with a solid body and a head, and the markers
// over it that show which quest step waits there.
#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Math.h"
#include "scenes/SceneBuilder.h"

namespace kh {
class Animator;
class DialogManager;
class Item;
struct Village;
namespace village {

struct VillagerProfile {
    const char* name;      // "Grandpa": the root is "Villager_Grandpa"
    Vec2 position;         // (x, z)
    float yaw;             // the way the villager faces
    const char* document;  // "dlg_grandpa.xml"
    const char* questName;
    int removalIndex;
    int reward;
    int requiredAmount;
    Color clothes;
};

enum class MarkerKind { Exclamation, Question, Spanner };

// The root with its volume and the figure; quest components that must act before the
// dialogue on entering are added to it before AddDialogue.
SceneNode BuildVillagerBody(SceneBuilder& b, const VillagerProfile& who);
// The villager's DialogManager, wired to the shared panel and its document.
DialogManager& AddDialogue(SceneBuilder& b, Village& v, const SceneNode& root, const VillagerProfile& who);
// A marker 2.4 m over the villager, shown while `questName` holds `value`.
void AddMarker(const SceneNode& root, MarkerKind kind, const char* questName, int value);
// The catalogue's template for `itemID`, or none with a note in the log (a kind not yet in it).
Item* CatalogueItem(World& world, int itemID, std::string_view user);
// A figure that walks, on `root` (front +z, feet at the origin): a torso ("Body", which
// bobs), a "Head", arms hanging from the shoulders and legs from the hips, and the
// Animator that swings them, walking from the start.
Animator& BuildWalkingFigure(const SceneNode& root, Color shirt, Color trousers);
// Stood on the ground at (x, z).
Vec3 OnGround(Vec2 at, float lift = 0);

}  // namespace village
}  // namespace kh
