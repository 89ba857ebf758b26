#pragma once
// Loading the carried bag into the car's cargo area: bags lie in one layer on its floor,
// in rows from its corner of least x and greatest z, as many as the area's box holds.
#include <functional>
#include <memory>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace kh {

class Button;
class Object;
class Sprite;
class TrashWorkTrigger;

class UploadTrash : public Component {
public:
    KH_COMPONENT(UploadTrash)
    static constexpr const char* kFullMessage =
        "Места для загрузки больше нет, нужно вывезти то, что есть, на свалку!";

    Handle<Object> trashBagTemplate;  // the bag as it lies in the cargo area
    Handle<Button> universalButton;
    std::shared_ptr<const Sprite> spriteTake;
    Handle<Object> materialHold;
    Handle<TrashWorkTrigger> trashTrigger;
    Handle<Button> dropButton;
    bool isButtonActive = false;

    // The cell grid of a cargo area: its box (own units) against the bag's size.
    struct Grid {
        int columns = 0, rows = 0;
        int Capacity() const { return columns * rows; }
    };
    // Bags of size `bag` in a box of size `box`; capacity 0 for a bag without width or depth.
    static Grid GridFor(Vec3 box, Vec3 bag);
    // Where bag number n (from 0) lies, in the area's own axes, relative to its origin.
    static Vec3 CellOffset(const Grid& grid, int n, Vec3 boxCentre, Vec3 boxSize, Vec3 bag);

    void Update() override;
    // Starts the loading routine for the bag in hand, if the look ray hits a cargo area.
    void Load();

private:
    Routine LoadRoutine();
    std::function<void()> load_;
};

}  // namespace kh
