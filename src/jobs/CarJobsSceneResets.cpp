/*
 * Passes one call on to the reset registrations of both counters.
 */
#include "jobs/CarJobsSceneResets.h"

#include "jobs/Discharge.h"
#include "jobs/TrashCounter.h"

namespace kh {

void RegisterCarJobsSceneResets() {
    Discharge::RegisterSceneResets();
    TrashCounter::RegisterSceneResets();
}

}  // namespace kh
