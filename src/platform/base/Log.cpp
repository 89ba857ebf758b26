#include "platform/base/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <sys/stat.h>

namespace kh {
namespace {

constexpr long kMaxLogBytes = 1 << 20;

struct LogState {
    std::FILE* file = nullptr;
    bool quiet = std::getenv("KHUTOR_TEST") != nullptr;
    std::vector<LogCapture*> captures;
    ~LogState() {
        if (file) std::fclose(file);
    }
};

LogState& State() {
    static LogState s;
    return s;
}

const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    if (!s.quiet) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
    if (s.file) {
        std::fprintf(s.file, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
        std::fflush(s.file);
    }
    for (LogCapture* c : s.captures) c->entries_.push_back({level, std::string(message)});
}

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    if (path.empty()) return;
    // The log lives on the device for good: past a megabyte the old one becomes
    // "<path>.1" (replacing an older one) so that it never fills the phone.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && st.st_size > kMaxLogBytes) std::rename(path.c_str(), (path + ".1").c_str());
    s.file = std::fopen(path.c_str(), "a");
}

void Log::SetQuiet(bool quiet) { State().quiet = quiet; }

LogCapture::LogCapture() { State().captures.push_back(this); }

LogCapture::~LogCapture() {
    auto& v = State().captures;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

bool LogCapture::Contains(std::string_view m) const { return Count(m) > 0; }

bool LogCapture::ContainsSubstring(std::string_view part) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.message.find(part) != std::string::npos; });
}

size_t LogCapture::Count(std::string_view m) const {
    return size_t(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.message == m; }));
}

}  // namespace kh
