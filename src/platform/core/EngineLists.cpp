/*
 * Keeps one process-wide table of counting callbacks, one per key, and sums what they report for a
 * world; CheckEmpty turns a non-zero sum into an error log and an assertion.
 */
#include "platform/core/EngineLists.h"

#include <cassert>
#include <vector>

#include "platform/base/Log.h"

namespace kh {
namespace {

struct Entry {
    const void* key;
    std::string name;
    EngineLists::CountFn count;
};

// Built on first use, so a Register call made during another file's static initialisation finds
// the table ready.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

void EngineLists::Register(const void* key, std::string name, CountFn count) {
    for (Entry& e : Entries())
        if (e.key == key) {
            e.name = std::move(name);
            e.count = std::move(count);
            return;
        }
    Entries().push_back({key, std::move(name), std::move(count)});
}

size_t EngineLists::Leftovers(const World& world, std::string* names) {
    size_t total = 0;
    for (const Entry& e : Entries()) {
        size_t n = e.count(world);
        if (n == 0) continue;
        total += n;
        // Lists "a" and "b" holding 2 and 1 members give "a 2, b 1".
        if (names) *names += (names->empty() ? "" : ", ") + e.name + " " + std::to_string(n);
    }
    return total;
}

void EngineLists::CheckEmpty(const World& world) {
    std::string names;
    if (Leftovers(world, &names) == 0) return;
    Log::Error("After the scene unload engine lists still hold components: " + names);
    assert(false && "a component was freed while an engine list still held it");
}

}  // namespace kh
