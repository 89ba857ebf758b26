#include "platform/storage/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kh {
namespace {

int lockFd = -1;

std::string HolderOf(int fd) {
    char text[32] = {};
    ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    std::string pid = n > 0 ? std::string(text, size_t(n)) : std::string();
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    return pid.empty() ? "" : " (process " + pid + ")";
}

}  // namespace

bool DataDirectoryLock::Acquire(const std::string& dir, std::string& error) {
    if (lockFd >= 0) return true;
    const std::string path = dir + "/" + kFileName;
    // Closed on exec: a restart that execs itself takes the lock afresh.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + path + ": " + std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error = errno == EWOULDBLOCK ? "another copy of the game" + HolderOf(fd) + " is already using " + dir
                                     : "cannot lock " + path + ": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    // The id only names the holder in a refused copy's message; the lock holds without it.
    const std::string pid = std::to_string(::getpid()) + "\n";
    [[maybe_unused]] bool named = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) > 0;
    lockFd = fd;
    return true;
}

void DataDirectoryLock::Release() {
    if (lockFd < 0) return;
    ::close(lockFd);
    lockFd = -1;
}

}  // namespace kh
