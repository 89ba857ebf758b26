#include "world_time/DevMode.h"

#include <cstdlib>
#include <cstring>

namespace kh {

bool DevModeOn() {
    // Until the application carries the developer flag, the environment does.
    const char* dev = std::getenv("KHUTOR_DEV");
    return dev && std::strcmp(dev, "1") == 0;
}

}  // namespace kh
