#pragma once
// The diagnostics log: set-up problems and developer notes, never shown to the player.
// Messages are UTF-8 (Russian or English) and go to stderr and, once the data directory
// is known, to a log file there. Tests capture them with LogCapture.
//
// The file never grows much past a megabyte: checked at every write, the full file
// becomes "<path>.1". A message identical to the one before it is counted instead of
// written, and the count comes out as "… and 41,233 more like it" before the next
// different message (captures still receive every message).
#include <string>
#include <string_view>
#include <vector>

namespace kh {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Log {
public:
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Appends every later message to `path` (created if missing). Empty path stops it.
    static void SetFile(const std::string& path);
    // Silences stderr (tests and benchmarks keep their output readable); the file and
    // captures still receive everything.
    static void SetQuiet(bool quiet);
};

// Collects every message written while it lives (nesting allowed).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    bool Contains(std::string_view exactMessage) const;
    bool ContainsSubstring(std::string_view part) const;
    size_t Count(std::string_view exactMessage) const;
    void Clear() { entries_.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> entries_;
};

}  // namespace kh
