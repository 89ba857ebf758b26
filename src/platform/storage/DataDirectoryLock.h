#pragma once
// Keeps a second copy of the game off the same saves: the store, the backpack file and
// the held-item keys are one record of one game, and two writers would tear it.
//
// The lock is "<dir>/khutor.lock", held with an advisory lock for the life of the
// process (the system drops it when the process ends, however it ends, so a killed game
// never blocks the next start). The file holds the holder's process id.
#include <string>

namespace kh {

class DataDirectoryLock {
public:
    static constexpr const char* kFileName = "khutor.lock";

    // False, with `error` saying who holds it, when another process has the lock or it
    // cannot be made. Taking it again in the same process is a no-op.
    static bool Acquire(const std::string& dir, std::string& error);
    static void Release();
};

}  // namespace kh
