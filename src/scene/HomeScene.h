#pragma once
// The one place where the game's scene is built: the objects, their components, the values
// that behaviour code leaves to the scene, the layout numbers and the wiring between them.
#include "platform/Scene.h"

namespace hg {

struct HomeSceneOptions {
  float clockSpeed = 1.0f;  // the clock's configured speed (kept only in development runs)
};

// Builds the home page under the scene root. The scene root (GameManager) comes first, so
// the save file is read before anything else looks at the player state; the clock (Timer)
// comes last, so its start-up catch-up reaches every time listener.
void BuildHomeScene(Scene& scene, const HomeSceneOptions& options);

// Registers the procedural pictures the home page draws (sky, hills, board tray, cells).
void RegisterHomeFigures();

}  // namespace hg
