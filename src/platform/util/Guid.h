#pragma once
// Random identifiers for things the player creates (placed furniture).
#include <string>

namespace kh {

class Guid {
public:
    // A version-4 GUID as 36 lower-case characters, 8-4-4-4-12, independent of Random::Seed.
    static std::string NewGuidText();
};

}  // namespace kh
