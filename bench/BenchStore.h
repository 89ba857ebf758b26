#pragma once
// A fresh preference store and data folder of the benchmark's own under $TMPDIR (or /tmp),
// removed with everything in it afterwards.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/storage/Files.h"
#include "platform/storage/PreferenceStore.h"

namespace kh {

struct BenchStore {
    explicit BenchStore(const std::string& name) {
        const char* tmp = std::getenv("TMPDIR");
        std::string made = std::string(tmp && *tmp ? tmp : "/tmp") + "/khutor-bench-" + name + "-XXXXXX";
        if (mkdtemp(made.data())) dir = made;
        Files::SetDataDirectory(dir);
        PreferenceStore::Open(dir + "/prefs.db");
    }
    ~BenchStore() {
        PreferenceStore::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;
    std::string dir;
};

}  // namespace kh
