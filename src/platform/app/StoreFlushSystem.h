#pragma once
// The end-of-frame flush: game code writes keys the moment they change, and this makes
// them durable at the end of every frame in which any changed (a frame with nothing to
// write costs one comparison), so a kill loses at most the frame in flight. It is the
// only per-frame flush; the explicit flushes after important writes stay. It also
// flushes when the app goes to the background or quits.
#include "platform/core/World.h"

namespace kh {

class StoreFlushSystem : public EngineSystem {
public:
    void Render(World&) override;
    void ApplicationPause(World&, bool paused) override;
    void ApplicationQuit(World&) override;
};

}  // namespace kh
