/*
 * Finds a text asset by name, first in the override folder on disk and then in the table built
 * into the game. A name is checked before it is joined to the folder path, so neither source is
 * asked for one that failed. The folder is held in one file-wide optional, filled by the setter
 * or, failing that, from the environment at the first lookup.
 */
#include "platform/storage/TextAssets.h"

#include <cstdlib>

#include "platform/base/Log.h"
#include "platform/storage/Assets.h"
#include "platform/storage/Files.h"

namespace kh {
namespace {

// Unset and empty differ: unset still lets the environment variable be read, empty makes lookups
// skip the disk.
std::optional<std::string> overrideDirectory;

// Only plain relative names: an override folder must not open a way to other files.
bool IsPlainRelative(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    size_t start = 0;
    // With <= a trailing slash still yields a last, empty part: for "a/" start becomes 2, equal to
    // the size, and the name is refused.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        std::string_view part = name.substr(start, end == std::string_view::npos ? end : end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

}  // namespace

void TextAssets::SetOverrideDirectory(std::string directory) {
    overrideDirectory = std::move(directory);
}

const std::string& TextAssets::OverrideDirectory() {
    if (!overrideDirectory) {
        const char* env = std::getenv("KHUTOR_ASSETS_DIR");
        // An absent variable is stored as an empty string, so the environment is not read again.
        overrideDirectory = env ? env : "";
    }
    return *overrideDirectory;
}

std::optional<std::string> TextAssets::Find(std::string_view name) {
    if (!IsPlainRelative(name)) {
        Log::Error("Asset name \"" + std::string(name) + "\" is not a plain relative name.");
        return std::nullopt;
    }
    const std::string& dir = OverrideDirectory();
    if (!dir.empty()) {
        std::string path = dir + "/" + std::string(name);
        std::string text;
        Files::ReadStatus status = Files::ReadText(path, text, kMaxOverrideBytes);
        if (status == Files::ReadStatus::Read) return text;
        // A missing file is the normal case, as the folder may override just a few assets, so it
        // is not logged.
        if (status != Files::ReadStatus::Missing)
            Log::Error("Asset override " + path + " cannot be read or is too large; the built-in one is used.");
    }
    std::vector<uint8_t> bytes;
    if (Assets::Read(std::string(name), bytes)) return std::string(bytes.begin(), bytes.end());
    Log::Error("Asset \"" + std::string(name) + "\" was not found.");
    return std::nullopt;
}

std::vector<std::string> TextAssets::Names() {
    std::vector<std::string> out;
    for (const detail::EmbeddedAsset* a = detail::EmbeddedAssets(); a->name; ++a) out.emplace_back(a->name);
    return out;
}

}  // namespace kh
