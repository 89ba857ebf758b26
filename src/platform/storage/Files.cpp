/*
 * Settles where the game's data lives and reads or replaces whole files at given paths. The
 * directory is worked out anew on every request, so a change through SetDataDirectory counts from
 * the next call, and DataDirectory also creates it. A write passes through a temporary file,
 * fsync, close, rename and a sync of the folder, in that order; a failure up to the rename removes
 * the temporary file. The chosen folder, the preference path source and the rename hook are
 * process-wide and unlocked.
 */
#include "platform/storage/Files.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/base/KillPoints.h"
#include "platform/base/Log.h"
#include "platform/util/Clock.h"

namespace kh {
namespace {

std::string& ChosenDataDirectory() {
    static std::string dir;
    return dir;
}

void (*beforeRenameHook)() = nullptr;

// The platform's own writable folder for the app (a phone's internal storage).
std::string SdlPrefPath() {
    // SDL allocates this string, so it is copied and then freed with SDL_free. It ends in a
    // separator, which is stripped because PathInData adds its own; a lone "/" stays.
    char* path = SDL_GetPrefPath("", "khutor");
    if (!path) return "";
    std::string dir = path;
    SDL_free(path);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

std::string (*prefPath)() = SdlPrefPath;

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string ResolveDataDirectory() {
    // An explicit --data-dir wins over the environment variable tests set.
    if (!ChosenDataDirectory().empty()) return ChosenDataDirectory();
    // A variable set to nothing counts as unset. This one is used as it stands, while
    // XDG_DATA_HOME=/d gives /d/khutor.
    if (std::string dir = Env("KHUTOR_DATA_DIR"); !dir.empty()) return dir;
    if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty()) return xdg + "/khutor";
    if (std::string home = Env("HOME"); !home.empty()) return home + "/.local/share/khutor";
    // A phone gives its apps neither variable; the relative folder below would not be
    // writable there.
    if (std::string pref = prefPath(); !pref.empty()) return pref;
    // This function runs for every path asked for, so the flag keeps the message to one per
    // process.
    static bool told = false;
    if (!told) Log::Error("Files: no data directory from the environment or the platform; using ./khutor-data");
    told = true;
    return "khutor-data";
}

std::string Errno() {
    return std::strerror(errno);
}

bool WriteAll(int fd, std::string_view text) {
    // write may take only part of the text: if 6 of 10 bytes go out, the next round sends the
    // other 4. An interrupted call is repeated; a zero result counts as failure, so the loop
    // cannot spin.
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(size_t(n));
    }
    return true;
}

// Makes the rename itself durable: without it a power cut can bring back the old name.
void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Not reported: by now the rename has already put the new file in place.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string Files::DataDirectory() {
    std::string dir = ResolveDataDirectory();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The path is returned even so; a caller learns of the trouble when it opens a file there.
    if (ec) Log::Error("Files: cannot create the data directory " + dir + ": " + ec.message());
    return dir;
}

void Files::SetDataDirectory(const std::string& dir) {
    ChosenDataDirectory() = dir;
}

std::string Files::PathInData(std::string_view name) {
    return DataDirectory() + "/" + std::string(name);
}

bool Files::Exists(const std::string& path) {
    // With an error code the check does not throw; a path that cannot be examined reads as absent.
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool Files::ReadAllText(const std::string& path, std::string& out) {
    return ReadText(path, out, SIZE_MAX) == ReadStatus::Read;
}

Files::ReadStatus Files::ReadText(const std::string& path, std::string& out, size_t maxBytes) {
    out.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    // errno is read at once, before another call can change it.
    if (!f) return errno == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
    struct stat st {};
    // A file known to be too big is refused here, before any read.
    if (::fstat(::fileno(f), &st) == 0 && uint64_t(st.st_size) > maxBytes) {
        std::fclose(f);
        return ReadStatus::TooLarge;
    }
    // The loop checks the limit again, since a file can grow after fstat or report no true size.
    // It stops once the limit is passed, so at most one buffer beyond it is held.
    char buffer[16384];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0 && out.size() <= maxBytes) out.append(buffer, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    ReadStatus status = !ok ? ReadStatus::Unreadable : out.size() > maxBytes ? ReadStatus::TooLarge : ReadStatus::Read;
    if (status != ReadStatus::Read) out.clear();
    return status;
}

std::string Files::AsideName(const std::string& path, std::string_view what) {
    std::time_t now = std::chrono::system_clock::to_time_t(Clock::Now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = path + "." + std::string(what) + "-" + stamp + "-" + std::to_string(::getpid());
    std::string name = base;
    for (int n = 2; Exists(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

bool Files::WriteAllTextAtomic(const std::string& path, std::string_view text) {
    // Named after the process: a leftover from a killed write of this process is simply
    // overwritten, and another process writing the same file never shares it.
    const std::string temp = path + ".tmp-" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Files: cannot write " + path + ": " + temp + ": " + Errno());
        return false;
    }
    // The data must reach the disk before the rename, or a power cut could leave the final name on
    // an incomplete file.
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    // Kept as text now, because close and unlink below may overwrite errno.
    std::string problem = ok ? "" : Errno();
    // close can report a late write error; an earlier problem keeps its own message.
    if (::close(fd) != 0 && ok) {
        ok = false;
        problem = Errno();
    }
    if (ok && beforeRenameHook) beforeRenameHook();
    if (ok) KillPoints::Reach("file-before-rename");
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        problem = Errno();
    }
    if (!ok) {
        ::unlink(temp.c_str());
        Log::Error("Files: cannot write " + path + ": " + problem + "; the old file is kept");
        return false;
    }
    // A bare name such as "a.json" has an empty parent, which means the current folder.
    std::string folder = std::filesystem::path(path).parent_path().string();
    SyncFolder(folder.empty() ? "." : folder);
    return true;
}

void Files::SetPrefPathForTests(std::string (*source)()) { prefPath = source ? source : SdlPrefPath; }

void Files::SetBeforeRenameHookForTests(void (*hook)()) {
    beforeRenameHook = hook;
}

}  // namespace kh
