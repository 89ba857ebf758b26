// The preference store opening whatever bytes lie in its file: it always ends with a
// store on disk (a damaged file moved aside, a fresh one made), its values can be read
// and written, and what it saved opens again as it is, without being moved aside.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/Log.h"
#include "platform/storage/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// Made once per process and reused for later inputs. mkdtemp overwrites the X's in place, so the
// pattern has to be a writable string, and the path is built from it afterwards.
const fs::path& Folder() {
    static const fs::path folder = [] {
        std::string pattern = fs::temp_directory_path().string() + "/khutor-fuzz-prefs-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        return fs::path(pattern);
    }();
    return folder;
}

// Counts files by the mark in their names, so a rise between two calls means another store was
// moved aside.
int MovedAside(const fs::path& folder) {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        n += entry.path().filename().string().find(".damaged-") != std::string::npos ? 1 : 0;
    return n;
}

// Aborting is what makes a broken rule count as a crash for the fuzzing engine.
void Fail(const char* what) {
    std::fprintf(stderr, "preference store: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using kh::PreferenceStore;
    kh::Log::SetQuiet(true);
    const fs::path folder = Folder();
    std::error_code ec;
    // Clears what the previous input left, so a result depends on the current bytes alone and can
    // be replayed.
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path(), ec);
    const std::string path = (folder / "prefs.db").string();
    {
        // The inner scope closes the stream, which flushes the bytes to disk before the store
        // opens the file.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }

    if (!PreferenceStore::Open(path) || PreferenceStore::IsMemoryOnly())
        Fail("a readable file left no store on disk");
    // These keys come from the input when it happens to be a readable store, so their names and
    // types can be unexpected.
    for (const kh::PreferenceEntry& e : PreferenceStore::Keys()) {
        if (PreferenceStore::TypeOf(e.key) != e.type) Fail("a key reads as another type than it lists");
        PreferenceStore::GetString(e.key);
    }
    PreferenceStore::SetInt("Balance", 1234);
    // 0.5 is exact in binary, so the comparison after reopening can be exact too.
    PreferenceStore::SetFloat("Food", 0.5f);
    PreferenceStore::SetString("Name",
                               std::string(reinterpret_cast<const char*>(data), std::min<size_t>(size, 64)));
    PreferenceStore::Save();
    // Taken after the three writes, so it covers both keys found in the input and the ones added
    // here.
    const size_t keys = PreferenceStore::Keys().size();
    PreferenceStore::Close();

    // The first open may already have moved the input aside, giving a count of 1; only a rise
    // above that is a failure.
    const int before = MovedAside(folder);
    if (!PreferenceStore::Open(path)) Fail("the store it saved does not open");
    if (MovedAside(folder) != before) Fail("the store it saved was moved aside");
    if (PreferenceStore::GetInt("Balance") != 1234 || PreferenceStore::GetFloat("Food") != 0.5f)
        Fail("a saved value did not come back");
    if (PreferenceStore::Keys().size() != keys) Fail("the saved keys did not all come back");
    PreferenceStore::Close();
    return 0;
}
