/*
 * Holds one process-wide flag, off until SetOn() changes it.
 */
#include "platform/util/DevMode.h"

namespace kh {
namespace {

bool on = false;

}  // namespace

bool DevMode::IsOn() {
    return on;
}

void DevMode::SetOn(bool value) {
    on = value;
}

}  // namespace kh
