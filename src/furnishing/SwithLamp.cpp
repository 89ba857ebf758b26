#include "furnishing/SwithLamp.h"

#include "platform/base/Color.h"
#include "platform/core/Object.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace kh {

void SwithLamp::DisableEmission(Object& targetObject) {
    auto* renderer = targetObject.GetComponent<MeshRenderer>();
    if (!renderer) return;
    std::shared_ptr<Material> material = renderer->GetMaterial();
    if (!material) return;
    material->DisableKeyword(kEmissionKeyword);
    material->SetColor(kEmissionColor, Color::Black());
}

void SwithLamp::DisableChildObject(Object& targetObject) {
    if (targetObject.ChildCount() > 0) targetObject.GetChild(0)->SetActive(false);
}

}  // namespace kh
