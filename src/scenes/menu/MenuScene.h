#pragma once
// The start scene. For now it goes straight on to the village.
namespace kh {

class SceneBuilder;

void BuildMenu(SceneBuilder& b);

}  // namespace kh
