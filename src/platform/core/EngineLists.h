#pragma once
// Engine lists that keep raw pointers to components (the renderer's cameras, lights,
// terrains and mesh renderers, the physics world's records) drop a member in its
// OnDisable. They register a count of the members that belong to a world here; once a
// scene is unloaded every count must be zero, which the World checks (logged always,
// an assertion in debug builds). A leftover would be a pointer to a freed component.
#include <cstddef>
#include <functional>
#include <string>

namespace kh {

class World;

class EngineLists {
public:
    using CountFn = std::function<size_t(const World&)>;
    // Registering again under the same key replaces the count.
    static void Register(const void* key, std::string name, CountFn count);
    // Members of `world` still listed; `names` gets the lists that hold them.
    static size_t Leftovers(const World& world, std::string* names = nullptr);
    // After an unload: no list may hold a member of `world`.
    static void CheckEmpty(const World& world);
};

}  // namespace kh
