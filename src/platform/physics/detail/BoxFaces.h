#pragma once
// Gives a box the face description Bullet clips contacts against. Bullet's own set-up
// builds a hull and searches for its inner box, about 9 ms a box; a box is its own
// inner box, so here it takes microseconds. Private to the physics module.
class btBoxShape;

namespace kh::detail {

void GiveBoxFaces(btBoxShape& box);

}  // namespace kh::detail
