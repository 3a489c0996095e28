/*
 * Translates between the merge board's cells and what the harness works with: screen points, drag
 * paths and text. The board is asked for anew on each call that needs it, so no pointer to it is
 * kept between calls.
 */
#include "board/BoardHarness.h"

#include <algorithm>
#include <cstdlib>

#include "board/Inventory.h"
#include "board/InventorySlot.h"
#include "board/Item.h"
#include "core/GameEvent.h"
#include "platform/render/Camera.h"

namespace hg {

// The tests run in order of need: a board, then its slot, then the slot's visibility. `error` is
// touched only on failure.
std::optional<Vec2> BoardCellScreenCentre(int x, int y, std::string& error) {
  Inventory* board = GameEvent::Instance().GetInventory.Ask();
  if (!board) {
    error = "there is no merge board";
    return std::nullopt;
  }
  InventorySlot* slot = board->SlotAt(x, y);
  if (!slot) {
    error = "cell (" + std::to_string(x) + ", " + std::to_string(y) + ") is off the board (x 0-5, y 0-4)";
    return std::nullopt;
  }
  if (!slot->Owner().ActiveInHierarchy()) {
    error = "the merge board is not shown";
    return std::nullopt;
  }
  return Camera::Main().WorldToScreen(slot->Owner().WorldPosition());
}

std::vector<Vec2> BoardDragPath(Vec2 from, Vec2 to, int cellSteps) {
  // Three steps give 24 positions. Zero steps count as one: seven wiggles and the final centre.
  const int frames = std::max(1, cellSteps) * kDragFramesPerCell;
  std::vector<Vec2> path;
  path.reserve(static_cast<std::size_t>(frames) + 1);
  if (cellSteps <= 0) {
    // A drag back onto the pressed cell: a small wiggle inside it, then back to its centre.
    for (int i = 1; i < frames; ++i) path.push_back(from + Vec2{(i % 2 ? 12.0f : -12.0f), 0});
    path.push_back(to);
    return path;
  }
  // Starts at 1 because the press already happened at `from`.
  for (int i = 1; i <= frames; ++i) path.push_back(Vec2::Lerp(from, to, static_cast<float>(i) / frames));
  return path;
}

std::string BoardText() {
  Inventory* board = GameEvent::Instance().GetInventory.Ask();
  if (!board) return {};
  std::string out;
  for (int y = Inventory::HEIGHT - 1; y >= 0; --y) {
    for (int x = 0; x < Inventory::WIDTH; ++x) {
      if (x) out += ' ';
      const InventorySlot* slot = board->SlotAt(x, y);
      const auto* item = slot ? slot->GetItem().get() : nullptr;
      // A missing slot and an empty one both print ".".
      out += item ? std::to_string(item->itemDataID) : ".";
    }
    out += '\n';
  }
  return out;
}

}  // namespace hg
