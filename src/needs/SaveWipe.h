#pragma once
// Erases the whole save: every preference key and the backpack file. A new game after
// death and the settings' erase both go through here.
#include <string>

namespace kh {

class World;

class SaveWipe {
public:
    // Deletes every key and makes that durable, then writes the empty backpack over the
    // file if there is one ("Data cleared"; "No data to clear" when there is none).
    static void WipeAll(const std::string& backpackPath);
    // Reloads the current scene with the wipe run between the old scene's teardown and
    // the new build: no component of the old game can write into the new one.
    static void StartNewGame(World& world, const std::string& backpackPath);
};

}  // namespace kh
