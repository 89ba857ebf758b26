#pragma once
// A small scene built in code that shows the renderer at work until the game's own
// scenes exist: hilly terrain with grass and trees, a sky that follows the "Время
// суток" slider, three houses, a fence, a car, a villager, a street lamp that lights
// up at night, a see-through ghost box and a Russian label.
namespace kh {

class World;

void BuildTestYard(World& world);

// The village-sized scene the renderer is measured on: a 500 x 500 terrain with grass
// and 1,500 trees, 300 houses along streets, 5,000 scattered props, 40 street lamps
// (out by day: their "LampLight" objects are inactive), sky and fog, and a main
// camera at eye height looking down a street.
void BuildTestVillage(World& world);

}  // namespace kh
