/*
 * Update offers the load button when the ray meets a cargo area and a bag is in the hand; Load
 * then starts a routine that does the work over several frames. The routine sizes a grid from the
 * area's box and the stacked bag, and uses the number of live bags as the index of the next cell.
 * The carried bag is destroyed and a copy of trashBagTemplate appears in the cell.
 */
#include "jobs/UploadTrash.h"

#include <cmath>

#include "jobs/DropTrash.h"
#include "jobs/TrashBag.h"
#include "jobs/TrashWorkTrigger.h"
#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "player/ButtonVisibilityHelper.h"
#include "player/MessageManager.h"
#include "quests/LookRay.h"

namespace kh {

UploadTrash::Grid UploadTrash::GridFor(Vec3 box, Vec3 bag) {
    // Written as a negated test so that NaN is turned away along with zero and negative sizes.
    if (!(bag.x > 0) || !(bag.z > 0)) return {};
    // Only whole bags count: a box 2 wide and 1 deep with bags of 0.5 by 0.4 gives 4 columns and 2
    // rows, so 8 cells.
    return {int(std::floor(box.x / bag.x)), int(std::floor(box.z / bag.z))};
}

// The grid must have at least one column, because n is divided by it; LoadRoutine rules out an
// empty grid first. With 4 columns, bag 5 lies in row 1, column 1. For a box of 2 by 1 centred on
// 0 and bags of 0.5 by 0.4, the first centre is x -0.75, z 0.3, and bag 5 lies at x -0.25, z -0.1.
Vec3 UploadTrash::CellOffset(const Grid& grid, int n, Vec3 c, Vec3 s, Vec3 b) {
    const int row = n / grid.columns, column = n - row * grid.columns;
    const Vec3 start{c.x - s.x / 2 + b.x / 2, c.y - s.y / 2 + b.y / 2, c.z + s.z / 2 - b.z / 2};
    return start + Vec3{b.x * float(column), 0, -b.z * float(row)};
}

void UploadTrash::Update() {
    if (!trashTrigger || !trashTrigger->WorkState()) {
        if (isButtonActive) ButtonVisibilityHelper::ResetButton(universalButton.Get(), isButtonActive);
        return;
    }
    if (!load_) load_ = [this] { Load(); };
    ButtonVisibilityHelper::ShowButton(
        *this, jobs::kTrashReach,
        [this](const RaycastHit& hit) {
            return jobs::LabelOf(hit) == jobs::kTrashZone && jobs::CarriedBag(materialHold.Get()) != nullptr;
        },
        universalButton.Get(), isButtonActive, load_, "ЗАГРУЗИТЬ", spriteTake);
}

void UploadTrash::Load() {
    StartRoutine(LoadRoutine());
}

Routine UploadTrash::LoadRoutine() {
    RaycastHit hit;
    // Only a bag really in the hand is loaded: the offer outlives this press by a frame,
    // and a second press then must not load a bag out of nothing.
    Object* bag = jobs::CarriedBag(materialHold.Get());
    if (!bag || !trashBagTemplate || !LookRay(jobs::kTrashReach, hit) ||
        jobs::LabelOf(hit) != jobs::kTrashZone)
        co_return;
    Object& zone = *hit.object;
    const auto* box = zone.GetComponent<BoxCollider>();
    if (!box) {
        Log::Error("UploadTrash: the cargo area " + zone.Path() + " has no box collider");
        co_return;
    }
    const Vec3 bagSize = trashBagTemplate->WorldBounds().Size();
    const Grid grid = GridFor(box->size, bagSize);
    // A bag merely too big for the box also gives capacity 0, but that case gets only the full
    // message below.
    if (grid.Capacity() == 0 && (bagSize.x <= 0 || bagSize.z <= 0))
        Log::Error("UploadTrash: the stacked bag " + trashBagTemplate->Name() + " has no size; nothing fits");
    // The count can serve as the next free cell because TakeFromCar removes the last live bag,
    // which leaves no gap among the earlier ones.
    const int n = jobs::LiveChildCount(zone);
    if (n >= grid.Capacity()) {
        MessageManager::DisplayStaticMessage(kFullMessage, 5);
        co_return;
    }
    const Quat turn = zone.Rotation();
    const Vec3 at = zone.Position() + turn * CellOffset(grid, n, box->center, box->size, bagSize);
    GetWorld().Instantiate(*trashBagTemplate, at, turn, &zone).SetActive(true);
    DropTrash::ResetButton(dropButton.Get());
    GetWorld().Destroy(bag);
    // The bag has changed hands before this first wait; only clearing the offer is left for the
    // next frame.
    co_await NextFrame{};
    ButtonVisibilityHelper::ResetButton(universalButton.Get(), isButtonActive, load_);
    ButtonVisibilityHelper::ResetLastTarget(isButtonActive);
    co_await NextFrame{};
}

}  // namespace kh
