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

    enum class ReadStatus { Read, Missing, Unreadable, TooLarge };
    // Like ReadAllText, but tells a missing file from one that exists and cannot be read
    // (permission, I/O error), and refuses one over `maxBytes` without reading it.
    static ReadStatus ReadText(const std::string& path, std::string& out, size_t maxBytes);
    // A free name beside `path` for a copy kept aside: "<path>.<what>-<YYYYMMDD-HHMMSS>-<pid>",
    // with "-2", "-3", ... when that is taken, so no two copies ever share a name.
    static std::string AsideName(const std::string& path, std::string_view what);
    // Replaces the file as one step: the text goes to a temporary file beside it
    // ("<path>.tmp-<pid>", so two processes never share one), reaches the disk, and is
    // renamed over the target. Whatever goes wrong, including the game
    // being killed half-way, the old file stays whole; false and a diagnostic then.
    static bool WriteAllTextAtomic(const std::string& path, std::string_view text);

    // Called after the temporary file is on disk and before the rename. Lets a test
    // kill the process at the worst moment; nullptr removes it.
    static void SetBeforeRenameHookForTests(void (*hook)());
};

}  // namespace kh
