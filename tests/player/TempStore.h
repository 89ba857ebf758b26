#pragma once
// A preference store file in a private temporary folder, removed afterwards. Reopening
// it shows what a restart would find (Close drops everything not flushed).
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/storage/PreferenceStore.h"

namespace kh::test {

class TempStore {
public:
    TempStore() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/khutor-player-XXXXXX";
        dir_ = mkdtemp(pattern.data()) ? pattern : std::string();
        PreferenceStore::Close();
        PreferenceStore::Open(Path());
    }
    ~TempStore() {
        PreferenceStore::Close();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    std::string Path() const { return dir_ + "/prefs.db"; }
    // What the next start of the game would read.
    void Restart() {
        PreferenceStore::Close();
        PreferenceStore::Open(Path());
    }

private:
    std::string dir_;
};

}  // namespace kh::test
