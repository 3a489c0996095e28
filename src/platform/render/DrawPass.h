#pragma once
// The draw pass: every frame that draws, the world's sprites (active, enabled) sorted by
// (sorting layer, order, creation) through the main camera, then the screen controls in
// hierarchy order on top, then the sprites of the overlay layers ("HUD Effect").
#include <vector>

#include "platform/Scene.h"

namespace hg {

class Renderer;
class SpriteRenderer;

void DrawScene(Renderer& renderer, Scene& scene);
// The sprites of a scene in draw order (all of them, overlay layers last).
std::vector<SpriteRenderer*> CollectSprites(Scene& scene);
// Draws the screen controls under `root` in hierarchy order.
void DrawControls(Renderer& renderer, SceneObject& root);

}  // namespace hg
