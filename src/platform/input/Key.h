#pragma once
// Desktop keys the game understands. The app maps its window system's key codes to
// these; scenario scripts name them ("W", "Space", "Escape", "Up", ...).
#include <optional>
#include <string_view>

namespace kh {

enum class Key {
    W,
    A,
    S,
    D,
    Up,
    Down,
    Left,
    Right,
    E,
    Space,
    Tab,
    I,
    M,
    Escape,
    C,
    Count  // number of keys, not a key
};

constexpr int kKeyCount = int(Key::Count);

// "W", "A", "S", "D", "Up", "Down", "Left", "Right", "E", "Space", "Tab", "I", "M", "Escape", "C".
std::string_view KeyName(Key key);
// Case-insensitive; none for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace kh
