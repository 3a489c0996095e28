#pragma once
// Builds the merge board into the home page: the board object with its Inventory and the 30
// cells (rounded tiles with a hit area on the "Slot" layer), rows from the bottom, columns
// from the left, 1.7 world units apart, centred under the garden.
#include <string>

#include "platform/Math.h"

namespace hg {

class Inventory;
class SceneObject;

struct BoardLayout {
  // Where the board object sits in its parent (world units).
  Vec2 position{0, -5.05f};
  // Position of cell (0, 0) relative to the board object: the grid is centred on it.
  Vec2 slotOffset{-2.5f * 1.7f, -2.0f * 1.7f};
  // The cell tile's drawn size (a little under the 1.7 spacing leaves a seam between tiles).
  float tileSize = 1.64f;
  // The cell's pictures, normal and highlighted; normal cells alternate two tints like a
  // checkerboard, the highlighted look is drawn untinted.
  std::string cellPicture = "board:cell";
  std::string highlightPicture = "board:cell_highlight";
  Color lightTint{255, 255, 255, 255};
  Color darkTint{255, 255, 255, 255};
};

// Makes "Board" under `parent` with its cells "Slot_X_Y" and sets the board up at once (it
// answers the board query and places the stored items). Registers the templates of every
// item kind first.
// The board's backdrop (a tray under the cells) is the caller's.
Inventory& BuildBoard(SceneObject& parent, const BoardLayout& layout = {});

}  // namespace hg
