/*
 * Passes each message to the live captures, then to stderr and the file unless it repeats the one
 * before. All calls share one LogState, created on first use. A pending repeat count is written
 * out by a different message, by SetFile or when the state is destroyed, in each case before the
 * file it belongs to is closed.
 */
#include "platform/base/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/stat.h>

namespace kh {
namespace {

constexpr long kMaxLogBytes = 1 << 20;

struct LogState {
    std::FILE* file = nullptr;
    std::string path;
    // Running size, read from disk when the file is opened and then added to, so a write needs no
    // stat call.
    long fileBytes = 0;
    bool quiet = std::getenv("KHUTOR_TEST") != nullptr;
    // Not owned: each capture adds itself when constructed and removes itself when destroyed.
    std::vector<LogCapture*> captures;
    // The last message written out and how many identical ones followed it unwritten.
    LogLevel lastLevel = LogLevel::Info;
    std::string lastMessage;
    long long repeats = 0;
    ~LogState();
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

// 41233 -> "41,233".
std::string Grouped(long long n) {
    std::string digits = std::to_string(n);
    // Working from the right keeps the positions still to come valid: 1234567 becomes 1234,567 and
    // then 1,234,567.
    for (int i = int(digits.size()) - 3; i > 0; i -= 3) digits.insert(size_t(i), ",");
    return digits;
}

// The log lives on the device for good: past a megabyte the current file becomes
// "<path>.1" (replacing an older one), so the two never take much more than two.
void OpenFile(LogState& s) {
    struct stat st {};
    if (::stat(s.path.c_str(), &st) == 0 && st.st_size > kMaxLogBytes)
        std::rename(s.path.c_str(), (s.path + ".1").c_str());
    s.file = std::fopen(s.path.c_str(), "a");
    s.fileBytes = s.file && ::stat(s.path.c_str(), &st) == 0 ? long(st.st_size) : 0;
}

void WriteLine(LogState& s, LogLevel level, std::string_view message) {
    // The precision argument is needed because a string_view need not end in a null character.
    if (!s.quiet) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
    if (!s.file) return;
    int written = std::fprintf(s.file, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
    // Flushed line by line so that what was logged survives a sudden end of the process.
    std::fflush(s.file);
    s.fileBytes += written > 0 ? written : 0;
    if (s.fileBytes <= kMaxLogBytes) return;
    // Closed before OpenFile renames it; a stream left open would go on writing into the renamed
    // file.
    std::fclose(s.file);
    OpenFile(s);
}

void WriteRepeats(LogState& s) {
    if (s.repeats == 0) return;
    WriteLine(s, s.lastLevel, "… and " + Grouped(s.repeats) + " more like it");
    s.repeats = 0;
}

LogState::~LogState() {
    WriteRepeats(*this);
    if (file) std::fclose(file);
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    for (LogCapture* c : s.captures) c->entries_.push_back({level, std::string(message)});
    // A flood of one warning (a file full of the same bad record) is one line and a count.
    if (level == s.lastLevel && message == s.lastMessage) {
        ++s.repeats;
        return;
    }
    // Must come before lastLevel changes, since the count is labelled with the level of the
    // message it counts.
    WriteRepeats(s);
    s.lastLevel = level;
    s.lastMessage.assign(message);
    WriteLine(s, level, message);
}

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    WriteRepeats(s);
    // Forgotten so that the new file gets the next message in full, even if it equals the last one
    // in the old file.
    s.lastMessage.clear();
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.path = path;
    if (!path.empty()) OpenFile(s);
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
