/*
 * Reads one saved integer and returns it only within the range the caller can use.
 */
#include "construction/SavedCounter.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/util/Format.h"

namespace kh {

std::optional<int> SavedCounter::Read(std::string_view key, int max) {
    PreferenceType type = PreferenceStore::TypeOf(key);
    if (type == PreferenceType::None) return std::nullopt;
    if (type != PreferenceType::Int) {
        Log::Warning(Format("Saved counter '{0}' is not an integer; read as absent.", key));
        return std::nullopt;
    }
    int value = PreferenceStore::GetInt(key);
    // A negative upper bound is raised to 0, as std::clamp needs ordered bounds. With max 12, 15
    // becomes 12 and -3 becomes 0.
    int clamped = std::clamp(value, 0, std::max(max, 0));
    if (clamped != value)
        Log::Warning(Format("Saved counter '{0}' = {1} is outside [0, {2}]; using {3}.", key, value, max, clamped));
    return clamped;
}

}  // namespace kh
