/*
 * Counts down the visits to one chosen moment and kills the process at zero; the choice is read
 * from the environment once, on the first Reach, and kept in a static.
 */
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
        const char* wanted = std::getenv("KHUTOR_KILL_AT");
        const char* colon = wanted ? std::strrchr(wanted, ':') : nullptr;
        if (!colon) return t;
        t.name.assign(wanted, colon);
        // Text without a number parses as 0, which Reach takes as no kill.
        t.remaining = std::strtol(colon + 1, nullptr, 10);
        return t;
    }();
    return target;
}

void (*testHook)(const char*) = nullptr;

}  // namespace

void KillPoints::SetHookForTests(void (*hook)(const char* name)) { testHook = hook; }

void KillPoints::Reach(const char* name) {
    if (testHook) testHook(name);
    Target& t = Chosen();
    if (t.remaining <= 0 || t.name != name) return;
    // SIGKILL cannot be caught, so no destructor or buffer flush runs.
    if (--t.remaining == 0) ::kill(::getpid(), SIGKILL);
}

}  // namespace kh
