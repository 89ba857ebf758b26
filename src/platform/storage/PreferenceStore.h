#pragma once
// The game's persistent key-value store: almost all progress lives here.
//
// Reads and writes go to an in-memory map and are visible at once; Save() makes every
// change since the last Save() durable in one transaction. Game code writes a key the
// moment its value changes and calls Save() right after (the needs do so every frame,
// so a Save() with nothing changed costs next to nothing).
//
// Until Open() is called (tests of other modules, tools) the store lives in memory only
// and Save() does nothing. A damaged file (bad pages, a foreign layout, a format version
// this game does not write) never stops the game: it is moved aside untouched to
// "<path>.damaged-<YYYYMMDD-HHMMSS>-<pid>", logged, and a fresh store takes its place.
// A file that is there but cannot be had (locked by another program, no permission) is
// left alone and the store runs in memory only: IsMemoryOnly() tells the other savers.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kh {

enum class PreferenceType { None = 0, Int = 1, Float = 2, String = 3 };

struct PreferenceEntry {
    std::string key;
    PreferenceType type = PreferenceType::None;
    int32_t intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

class PreferenceStore {
public:
    // Loads the store from `path` (created if missing), replacing whatever was in memory.
    // Returns false only when not even a fresh file could be made; the store then keeps
    // working in memory.
    static bool Open(const std::string& path);
    // Drops the connection and every unsaved change (exactly what a crash would lose)
    // and leaves an empty in-memory store. Call Save() first to keep the changes.
    static void Close();
    static bool IsOpen();
    // True after an Open() that could not give a file: nothing written now would last,
    // and whoever keeps saves beside the store (the backpack) must not write either.
    static bool IsMemoryOnly();

    static bool HasKey(std::string_view key);
    static PreferenceType TypeOf(std::string_view key);

    // A key that is absent or holds another type reads as the default.
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    // Writing a key replaces its value and its type.
    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the changes since the last Save(). A failed write is logged and retried by
    // the next Save(); the values stay readable in memory meanwhile.
    static void Save();
    // True when a Save() would write something.
    static bool HasUnsavedChanges();

    // Every key in byte order of its name, for dumps and tools.
    static std::vector<PreferenceEntry> Keys();

private:
    static bool OpenFile(const std::string& path);
};

}  // namespace kh
