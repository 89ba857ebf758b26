#pragma once
// The construction site's saved counters (units bought and lying in a zone, elements
// installed, modules finished). A value edited by hand or left by an older build must
// never index past what the scene has, so every read goes through here.
#include <optional>
#include <string_view>

namespace kh {

class SavedCounter {
public:
    // The integer under `key` clamped to [0, max], with a warning when it was outside;
    // none when the key is absent or holds another type (which reads as absent).
    static std::optional<int> Read(std::string_view key, int max);
    // As Read, with 0 for none.
    static int ReadOrZero(std::string_view key, int max) { return Read(key, max).value_or(0); }
};

// Runs `method` once when `condition` becomes true; re-arms when it becomes false.
template <class F>
void CheckAndUpdateState(bool condition, bool& flag, F&& method) {
    if (!flag && condition) {
        flag = true;
        method();
    } else if (flag && !condition) {
        flag = false;
    }
}

}  // namespace kh
