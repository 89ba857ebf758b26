#pragma once
// The one loader of the game's read-only assets (the interface font, the dialogue
// documents), wherever the platform keeps them: first what the program embedded under
// that name at run time (a phone build carries its font so), then what the build
// compiled in from assets/, then through SDL's file streams, which read a plain file on a
// desktop and the package's assets on a phone. TextAssets reads its documents through it.
#include <cstdint>
#include <string>
#include <vector>

namespace kh {

class Assets {
public:
    // Serves `bytes` for `name` from now on; empty bytes take it away again.
    static void Embed(const std::string& name, std::vector<uint8_t> bytes);
    // The whole asset into `out`; false (out emptied) when there is none or it cannot be read.
    static bool Read(const std::string& name, std::vector<uint8_t>& out);
    static bool Exists(const std::string& name);
};

}  // namespace kh
