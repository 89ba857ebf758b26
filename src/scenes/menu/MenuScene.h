#pragma once
// The start scene: the title, the play button with its loading bar, the site button,
// the menu's advert and the analytics start.
namespace kh {

class SceneBuilder;

void BuildMenu(SceneBuilder& b);

}  // namespace kh
