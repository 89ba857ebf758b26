/*
 * Fills the checklist panel from the material list. Start first asks the building manager whether
 * the work is finished, then UpdateInfo clones the template once per material and labels it
 * through Line, which reads the pile's state and its picker's counter.
 */
#include "construction/ListMaterials.h"

#include "construction/BuildingManager.h"
#include "construction/MaterialPicker.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "platform/util/Format.h"

namespace kh {

void ListMaterials::Start() {
    CheckMaterials();
    UpdateInfo();
}

void ListMaterials::CheckMaterials() {
    if (!buildingManager || !buildingManager->CheckIsBuilt()) return;
    if (button) GetWorld().Destroy(button.Get());
    if (panel) GetWorld().Destroy(panel.Get());
}

std::string ListMaterials::Line(int number, const MaterialInfo& m) {
    // An empty handle counts as installed, so it is tested before the pile is dereferenced. A
    // picker with 3 of 10 used gives "установлено: 3 из 10".
    if (!m.materialObject) return Format("{0}. {1} - Установлено", number, m.materialName);
    if (!m.materialObject->ActiveInHierarchy())
        return Format("{0}. Нужно купить {1}, {2}", number, m.materialName, m.materialInfo);
    const int used = m.materialPicker ? m.materialPicker->CurrentMaterialIndex() : 0;
    const int all = m.materialPicker ? m.materialPicker->QuantityMaterial() : 0;
    return Format("{0}. {1}, установлено: {2} из {3}", number, m.materialName, used, all);
}

void ListMaterials::UpdateInfo() {
    if (!panelParent || !itemTemplate) return;
    World& world = GetWorld();
    // Destroy acts at the end of the frame, so the indices hold steady during the loop.
    for (int i = 0; i < panelParent->ChildCount(); ++i) world.Destroy(panelParent->GetChild(i));
    int n = 1;
    for (const MaterialInfo& m : materialList) {
        Object& line = world.Instantiate(*itemTemplate, panelParent.Get());
        line.SetActive(true);
        if (Text* label = line.GetComponentInChildren<Text>(true)) label->text = Line(n, m);
        ++n;
    }
}

}  // namespace kh
