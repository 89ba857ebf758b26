#pragma once
// The checklist of what a pile-built construction needs: for each material whether it
// still has to be obtained, how much of it is installed, or that it is all installed.
// Once the construction is finished its button and panel are removed for good.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class BuildingManager;
class MaterialPicker;
class Object;

struct MaterialInfo {
    Handle<Object> materialObject;  // the pile: hidden until obtained, gone when used up
    std::string materialName;
    std::string materialInfo;
    Handle<MaterialPicker> materialPicker;
};

class ListMaterials : public Component {
public:
    KH_COMPONENT(ListMaterials)

    std::vector<MaterialInfo> materialList;
    Handle<Object> button;
    Handle<Object> panel;
    Handle<Object> itemTemplate;  // one line: an object with a text label among its children
    Handle<Object> panelParent;
    Handle<BuildingManager> buildingManager;

    void Start() override;
    void CheckMaterials();
    void UpdateInfo();
    // The checklist line of one material, numbered from 1.
    static std::string Line(int number, const MaterialInfo& m);
};

}  // namespace kh
