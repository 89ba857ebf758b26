#pragma once
// The building site's areas: the material stand and its yard of delivery zones, the
// house with its modules, the fence by Anna's yard with its pile, the bench. Built after the player rig, whose hold point they wire to.
namespace kh {
class SceneBuilder;
struct Village;
namespace village {
void BuildMaterialStand(SceneBuilder& b, Village& v);
void BuildHouse(SceneBuilder& b, Village& v);
void BuildFence(SceneBuilder& b, Village& v);
void BuildBench(SceneBuilder& b, Village& v);
}  // namespace village
}  // namespace kh
