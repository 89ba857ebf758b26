#pragma once
// The local analytics service: started once with the application key, it appends one
// JSON line per event to "analytics.log" in the data directory:
//   {"time":"2024-05-01T10:00:00Z","event":"session_start","params":{}}
// The key itself is never written, to the file or to the log.
#include <string>
#include <string_view>

#include "platform/storage/Json.h"

namespace kh {

class Analytics {
public:
    static constexpr const char* kFileName = "analytics.log";

    // Starts the session ("session_start" event). False with `error` for an empty key,
    // a second different key, or a log file that cannot be written; the game goes on
    // without analytics then. Starting again with the same key does nothing.
    static bool Initialize(std::string_view applicationKey, std::string& error);
    static bool IsInitialized();
    // Appends an event; ignored (logged once) before Initialize.
    static void ReportEvent(std::string_view name, const Json& params = Json::object());
    // Forgets the session (tests; a new data directory).
    static void Reset();
};

}  // namespace kh
