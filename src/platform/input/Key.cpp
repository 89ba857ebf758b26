/*
 * Converts keys to names and back through one table indexed by the enum's value, so the table's
 * order must match the enum's.
 */
#include "platform/input/Key.h"

#include <array>
#include <cctype>

namespace kh {

namespace {

// A key added to the enum without a name here still compiles: its entry becomes an empty view,
// which an empty name would match.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "W", "A", "S", "D", "Up", "Down", "Left", "Right", "E", "Space", "Tab", "I", "M", "Escape", "C"};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string_view KeyName(Key key) {
    int i = int(key);
    return i >= 0 && i < kKeyCount ? kNames[size_t(i)] : std::string_view("?");
}

std::optional<Key> KeyFromName(std::string_view name) {
    for (int i = 0; i < kKeyCount; ++i)
        if (SameIgnoringCase(name, kNames[size_t(i)])) return Key(i);
    return std::nullopt;
}

}  // namespace kh
