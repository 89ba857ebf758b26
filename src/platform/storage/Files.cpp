#include "platform/storage/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/base/Log.h"

namespace kh {
namespace {

std::string& ChosenDataDirectory() {
    static std::string dir;
    return dir;
}

void (*beforeRenameHook)() = nullptr;

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string ResolveDataDirectory() {
    // An explicit --data-dir wins over the environment variable tests set.
    if (!ChosenDataDirectory().empty()) return ChosenDataDirectory();
    if (std::string dir = Env("KHUTOR_DATA_DIR"); !dir.empty()) return dir;
    if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty()) return xdg + "/khutor";
    if (std::string home = Env("HOME"); !home.empty()) return home + "/.local/share/khutor";
    return "khutor-data";
}

std::string Errno() {
    return std::strerror(errno);
}

bool WriteAll(int fd, std::string_view text) {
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
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string Files::DataDirectory() {
    std::string dir = ResolveDataDirectory();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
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
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool Files::ReadAllText(const std::string& path, std::string& out) {
    out.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buffer[16384];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok) out.clear();
    return ok;
}

bool Files::WriteAllTextAtomic(const std::string& path, std::string_view text) {
    // One fixed temporary name: a leftover from a killed write is simply overwritten.
    const std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Files: cannot write " + path + ": " + temp + ": " + Errno());
        return false;
    }
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    std::string problem = ok ? "" : Errno();
    if (::close(fd) != 0 && ok) {
        ok = false;
        problem = Errno();
    }
    if (ok && beforeRenameHook) beforeRenameHook();
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        problem = Errno();
    }
    if (!ok) {
        ::unlink(temp.c_str());
        Log::Error("Files: cannot write " + path + ": " + problem + "; the old file is kept");
        return false;
    }
    std::string folder = std::filesystem::path(path).parent_path().string();
    SyncFolder(folder.empty() ? "." : folder);
    return true;
}

void Files::SetBeforeRenameHookForTests(void (*hook)()) {
    beforeRenameHook = hook;
}

}  // namespace kh
