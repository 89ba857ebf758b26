/*
 * Passes a pump test to ButtonVisibilityHelper every frame to govern the drink button, and on a
 * press raises water through NeedsSystem. The press does not rely on the button being visible: it
 * casts its own ray from the main camera.
 */
#include "needs/DrinkingSystem.h"

#include "needs/NeedsSystem.h"
#include "needs/UseNeedItem.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/util/Random.h"
#include "player/ButtonVisibilityHelper.h"
#include "player/MessageManager.h"

namespace kh {

void DrinkingSystem::Start() {
    // Captures a handle and tests it, so a copy of the function that outlives this component
    // answers false.
    isPump_ = [self = Handle<DrinkingSystem>(this)](const RaycastHit& h) { return self && self->IsPump(h); };
    if (drinkButton) drinkButton->onClick.AddListener(this, &DrinkingSystem::OnClickDrink);
}

bool DrinkingSystem::IsPump(const RaycastHit& h) const {
    return !tagWaterPump.empty() && h.collider && h.collider->GetObject().CompareTag(tagWaterPump);
}

void DrinkingSystem::Update() {
    ButtonVisibilityHelper::ShowButton(maxDistanceRay, isPump_, drinkButton.Get(), isButtonActive);
}

void DrinkingSystem::OnClickDrink() {
    Camera* camera = Camera::Main();
    if (!camera || !needSystem) return;
    const Object& eye = camera->GetObject();
    if (!Physics::Raycast(eye.Position(), eye.Forward(), hit, maxDistanceRay) || !IsPump(hit)) return;
    // Refused before the sound and the refill, so a refused press leaves water unchanged.
    if (needSystem->WaterAmount() >= UseNeedItem::kRefuseAt) {
        MessageManager::DisplayStaticMessage("Я не хочу пить!", UseNeedItem::kRefusalSeconds);
        return;
    }
    if (audioSource && sound) audioSource->PlayOneShot(sound);
    needSystem->IncreaseNeed(float(Random::Range(20, 50)), NeedType::Water);
}

}  // namespace kh
