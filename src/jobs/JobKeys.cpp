/*
 * Checks the stored type before using a value, then narrows it to what the jobs accept.
 */
#include "jobs/JobKeys.h"

#include <string>

#include "platform/base/Log.h"
#include "platform/storage/PreferenceStore.h"

namespace kh::jobs {

bool HasJobState(std::string_view key) {
    return PreferenceStore::HasKey(key);
}

bool ReadJobState(std::string_view key) {
    // An int 2 or a text "1" both read as not running.
    return PreferenceStore::TypeOf(key) == PreferenceType::Int && PreferenceStore::GetInt(key) == 1;
}

int ReadJobCount(std::string_view key) {
    if (PreferenceStore::TypeOf(key) != PreferenceType::Int) {
        // An absent key is the normal case before a job's first save, so only a present key of
        // another type is logged.
        if (PreferenceStore::HasKey(key))
            Log::Warning("\"" + std::string(key) + "\" is not a whole number; read as 0");
        return 0;
    }
    const int value = PreferenceStore::GetInt(key);
    if (value < 0) {
        Log::Warning("\"" + std::string(key) + "\" = " + std::to_string(value) + " is negative; read as 0");
        return 0;
    }
    // The cap bounds later multiplication by a pay rate: 25000 reads as 10000.
    if (value > kMaxSavedCount) {
        Log::Warning("\"" + std::string(key) + "\" = " + std::to_string(value) + " is too large; read as " +
                     std::to_string(kMaxSavedCount));
        return kMaxSavedCount;
    }
    return value;
}

}  // namespace kh::jobs
