/*
 * Looks an asset up by name in a run-time map, then a compiled-in table, then SDL's file streams.
 * The first hit wins, so an embedded blob hides a compiled asset or file of the same name. Read
 * copies the bytes out; Exists follows the same order but only opens the stream, so its true does
 * not promise that Read succeeds.
 */
#include "platform/storage/Assets.h"

#include <SDL.h>

#include <map>

#include "platform/storage/TextAssets.h"

namespace kh {
namespace {

std::map<std::string, std::vector<uint8_t>>& Embedded() {
    static std::map<std::string, std::vector<uint8_t>> blobs;
    return blobs;
}

// What the build compiled in from assets/ (the dialogue documents).
const detail::EmbeddedAsset* Compiled(const std::string& name) {
    // The table has no count; an entry with a null name ends it.
    for (const detail::EmbeddedAsset* a = detail::EmbeddedAssets(); a->name; ++a)
        if (name == a->name) return a;
    return nullptr;
}

}  // namespace

void Assets::Embed(const std::string& name, std::vector<uint8_t> bytes) {
    if (bytes.empty())
        Embedded().erase(name);
    else
        Embedded()[name] = std::move(bytes);
}

bool Assets::Read(const std::string& name, std::vector<uint8_t>& out) {
    out.clear();
    if (auto it = Embedded().find(name); it != Embedded().end()) {
        out = it->second;
        return true;
    }
    if (const detail::EmbeddedAsset* a = Compiled(name)) {
        out.assign(a->data, a->data + a->size);
        return true;
    }
    SDL_RWops* stream = SDL_RWFromFile(name.c_str(), "rb");
    if (!stream) return false;
    Sint64 size = SDL_RWsize(stream);
    bool ok = size >= 0;
    if (ok) {
        out.resize(size_t(size));
        // An empty file succeeds without a read; a short read fails as a whole.
        ok = size == 0 || SDL_RWread(stream, out.data(), 1, out.size()) == out.size();
    }
    SDL_RWclose(stream);
    if (!ok) out.clear();
    return ok;
}

bool Assets::Exists(const std::string& name) {
    if (Embedded().count(name) || Compiled(name)) return true;
    SDL_RWops* stream = SDL_RWFromFile(name.c_str(), "rb");
    if (stream) SDL_RWclose(stream);
    return stream != nullptr;
}

}  // namespace kh
