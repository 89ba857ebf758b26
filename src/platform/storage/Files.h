#pragma once
// Whole-file access in the game's persistent data directory.
#include <string>
#include <string_view>

namespace kh {

class Files {
public:
    // The folder given to SetDataDirectory (--data-dir), else $KHUTOR_DATA_DIR if set,
    // else $XDG_DATA_HOME/khutor, else ~/.local/share/khutor. Created if missing.
    static std::string DataDirectory();
    // Empty clears it.
    static void SetDataDirectory(const std::string& dir);
    // DataDirectory() + "/" + name.
    static std::string PathInData(std::string_view name);

    static bool Exists(const std::string& path);
    // The whole file into `out`; false (out emptied) when it cannot be read.
    static bool ReadAllText(const std::string& path, std::string& out);
    // Replaces the file as one step: the text goes to a temporary file beside it, reaches
    // the disk, and is renamed over the target. Whatever goes wrong, including the game
    // being killed half-way, the old file stays whole; false and a diagnostic then.
    static bool WriteAllTextAtomic(const std::string& path, std::string_view text);

    // Called after the temporary file is on disk and before the rename. Lets a test
    // kill the process at the worst moment; nullptr removes it.
    static void SetBeforeRenameHookForTests(void (*hook)());
};

}  // namespace kh
