#pragma once
// The game's scenes by build index: 0 the menu, 1 the village. The app calls
// RegisterGameScenes once before loading the first scene.
namespace kh {

constexpr int kMenuSceneIndex = 0;
constexpr int kVillageSceneIndex = 1;

void RegisterGameScenes();

}  // namespace kh
