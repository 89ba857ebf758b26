/*
 * Keeps one session for the whole process and appends each event to a file as a line of JSON.
 * Initialize() writes the first line itself, so a file that cannot be opened is noticed at the
 * start, and ReportEvent() reuses the path stored then. The file is opened anew for each event.
 */
#include "platform/services/Analytics.h"

#include <chrono>
#include <ctime>
#include <fstream>

#include "platform/base/Log.h"
#include "platform/storage/Files.h"
#include "platform/util/Clock.h"

namespace kh {
namespace {

struct Session {
    bool started = false;
    bool warnedNotStarted = false;
    std::string key;
    std::string path;
};

Session& Current() {
    static Session s;
    return s;
}

std::string UtcNow() {
    std::time_t now = std::chrono::system_clock::to_time_t(Clock::Now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    // The result has 20 characters, which fit here with the terminator.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

bool Append(const std::string& path, std::string_view name, const Json& params) {
    Json line = Json::object();
    line["time"] = UtcNow();
    line["event"] = name;
    // Anything but an object is replaced by an empty one, so readers of the log can rely on the
    // field's type.
    line["params"] = params.is_object() ? params : Json::object();
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << DumpCompact(line) << '\n';
    return bool(out);
}

}  // namespace

bool Analytics::Initialize(std::string_view applicationKey, std::string& error) {
    Session& s = Current();
    if (applicationKey.empty()) {
        error = "Analytics: the application key is empty";
        return false;
    }
    if (s.started) {
        if (s.key == applicationKey) return true;
        error = "Analytics: already started with another application key";
        return false;
    }
    std::string path = Files::PathInData(kFileName);
    if (!Append(path, "session_start", Json::object())) {
        error = "Analytics: cannot write " + path;
        return false;
    }
    // Set only after the first line was written, so a failed start leaves the session untouched
    // and can be tried again.
    s.started = true;
    s.key = std::string(applicationKey);
    s.path = std::move(path);
    return true;
}

bool Analytics::IsInitialized() { return Current().started; }

void Analytics::ReportEvent(std::string_view name, const Json& params) {
    Session& s = Current();
    if (!s.started) {
        if (!s.warnedNotStarted) Log::Warning("Analytics: an event came before the service was started; dropped.");
        s.warnedNotStarted = true;
        return;
    }
    if (!Append(s.path, name, params)) Log::Warning("Analytics: cannot write " + s.path);
}

// Also rearms the warning about early events; the log file stays as it is.
void Analytics::Reset() { Current() = Session{}; }

}  // namespace kh
