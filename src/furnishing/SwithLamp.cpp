/*
 * Switches the glow and the light of the lamp the player looks at. A press of the furniture use
 * button arrives through the Used event; the look ray is then cast afresh to find the lamp, and
 * its surface and first child are flipped. The static switch-offs take their target directly, so
 * they work on an object no ray can reach.
 */
#include "furnishing/SwithLamp.h"

#include "furnishing/FurnitureItem.h"
#include "furnishing/ShowButtonFurniture.h"
#include "platform/core/Object.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "player/MyObjectTag.h"

namespace kh {
namespace {

// Keyword and colour must change together, because ToggleEmission tells on from off by the keyword
// alone.
void SetGlow(Object& target, bool on) {
    auto* renderer = target.GetComponent<MeshRenderer>();
    if (!renderer) return;
    std::shared_ptr<Material> material = renderer->GetMaterial();
    if (!material) return;
    if (on)
        material->EnableKeyword(SwithLamp::kEmissionKeyword);
    else
        material->DisableKeyword(SwithLamp::kEmissionKeyword);
    material->SetColor(SwithLamp::kEmissionColor, on ? SwithLamp::kGlow : Color::Black());
}

}  // namespace

void SwithLamp::OnEnable() { ShowButtonFurniture::Used.Add(this, &SwithLamp::Swith_Lamp); }
void SwithLamp::OnDisable() { ShowButtonFurniture::Used.Remove(this, &SwithLamp::Swith_Lamp); }

Object* SwithLamp::LookedAtLamp() {
    Camera* camera = Camera::Main();
    if (!camera) return nullptr;
    const Object& eye = camera->GetObject();
    RaycastHit hit;
    if (!Physics::Raycast(eye.Position(), eye.Forward(), hit, kReach)) return nullptr;
    // The tag must equal the lamp tag exactly, so a bed or an untagged object under the ray gives
    // null and the press passes it by.
    auto* tag = hit.object->GetComponent<MyObjectTag>();
    return tag && tag->objectTag == FurnitureItem::kLampTag ? hit.object : nullptr;
}

void SwithLamp::Swith_Lamp() {
    if (Object* lamp = LookedAtLamp()) {
        ToggleEmission(*lamp);
        ToggleChildObject(*lamp);
    }
}

void SwithLamp::ForceDisableLamp() {
    if (Object* lamp = LookedAtLamp()) {
        DisableEmission(*lamp);
        DisableChildObject(*lamp);
    }
}

void SwithLamp::ToggleEmission(Object& targetObject) {
    auto* renderer = targetObject.GetComponent<MeshRenderer>();
    if (!renderer || !renderer->SharedMaterial()) return;
    SetGlow(targetObject, !renderer->SharedMaterial()->IsKeywordEnabled(kEmissionKeyword));
}

// Flips by the child's own active flag, not by the glow, so the two stay in step only if a lamp
// starts with both on or both off.
void SwithLamp::ToggleChildObject(Object& targetObject) {
    if (targetObject.ChildCount() > 0) {
        Object& light = *targetObject.GetChild(0);
        light.SetActive(!light.ActiveSelf());
    }
}

void SwithLamp::DisableEmission(Object& targetObject) { SetGlow(targetObject, false); }

void SwithLamp::DisableChildObject(Object& targetObject) {
    if (targetObject.ChildCount() > 0) targetObject.GetChild(0)->SetActive(false);
}

}  // namespace kh
