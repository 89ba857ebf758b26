#include "platform/util/Guid.h"

#include <cstdint>
#include <random>

namespace kh {

std::string Guid::NewGuidText() {
    // Separate from the game's seedable sequence: replaying a seed must not repeat ids.
    static std::mt19937_64 engine{(uint64_t(std::random_device{}()) << 32) ^ std::random_device{}()};
    uint8_t bytes[16];
    for (int i = 0; i < 16; i += 8) {
        uint64_t r = engine();
        for (int k = 0; k < 8; ++k) bytes[i + k] = uint8_t(r >> (8 * k));
    }
    bytes[6] = uint8_t((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = uint8_t((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 15];
    }
    return text;
}

}  // namespace kh
