#include "platform/base/KillPoints.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace kh {
namespace {

struct Target {
    std::string name;
    long remaining = 0;  // 0: no kill asked for
};

Target& Chosen() {
    static Target target = [] {
        Target t;
        const char* spec = std::getenv("KHUTOR_KILL_AT");
        const char* colon = spec ? std::strrchr(spec, ':') : nullptr;
        if (!colon) return t;
        t.name.assign(spec, colon);
        t.remaining = std::strtol(colon + 1, nullptr, 10);
        return t;
    }();
    return target;
}

}  // namespace

void KillPoints::Reach(const char* name) {
    Target& t = Chosen();
    if (t.remaining <= 0 || t.name != name) return;
    if (--t.remaining == 0) ::kill(::getpid(), SIGKILL);
}

}  // namespace kh
