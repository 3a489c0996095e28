#pragma once
// What the automation harness asks of the merge board: where a cell is on the screen, the
// pointer path of a finger dragging from one cell to another, and the board as text.
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace hg {

// Frames the harness spends per cell step of a drag.
inline constexpr int kDragFramesPerCell = 8;

// The logical screen centre of cell (x, y) of the live merge board; nothing (and the reason
// in `error`) when there is no board, the cell is off the board or the board is not shown.
std::optional<Vec2> BoardCellScreenCentre(int x, int y, std::string& error);

// The pointer positions after the press, one a frame, along the straight line from `from`
// to `to` (logical screen): kDragFramesPerCell frames per cell step, counting a diagonal step
// as one; the last one is `to`. Dragging onto the pressed cell still wiggles for one step.
std::vector<Vec2> BoardDragPath(Vec2 from, Vec2 to, int cellSteps);

// Five lines from the top row (y = 4) to the bottom row (y = 0), six space-separated tokens
// each: the catalogue id of the cell's item, or "." for an empty cell. Empty when there is
// no board.
std::string BoardText();

}  // namespace hg
