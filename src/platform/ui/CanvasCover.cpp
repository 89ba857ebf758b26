/*
 * Clears the covered canvas's drawn flag on enable and sets it on disable, whatever it was before.
 */
#include "platform/ui/CanvasCover.h"

#include "platform/ui/Canvas.h"

namespace kh {

void CanvasCover::OnEnable() {
    if (Canvas* c = covered.Get()) c->drawn = false;
}

void CanvasCover::OnDisable() {
    if (Canvas* c = covered.Get()) c->drawn = true;
}

}  // namespace kh
