#pragma once
// Text files we author under assets/ (the dialogue documents), compiled into the game so
// that a phone needs no file access. A folder given with --assets-dir or
// KHUTOR_ASSETS_DIR overrides them file by file: a file of the same relative name there
// wins, which is how a damaged document is tried without rebuilding.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kh {

namespace detail {
struct EmbeddedAsset {
    const char* name;  // relative to assets/, '/'-separated; nullptr ends the table
    const char* data;
    size_t size;
};
const EmbeddedAsset* EmbeddedAssets();
}  // namespace detail

class TextAssets {
public:
    // Larger files in the override folder are refused unread.
    static constexpr size_t kMaxOverrideBytes = size_t(1) << 20;

    // The text of `name` ("dialogues/dlg_olya.xml"), or none with an error in the log
    // when neither the override folder nor the game holds it.
    static std::optional<std::string> Find(std::string_view name);
    // Empty: no override folder. Until it is set, KHUTOR_ASSETS_DIR is used.
    static void SetOverrideDirectory(std::string directory);
    // The compiled-in names, in order.
    static std::vector<std::string> Names();

private:
    static const std::string& OverrideDirectory();
};

}  // namespace kh
