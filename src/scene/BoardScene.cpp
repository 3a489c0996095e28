/*
 * Assembles the board from the inside out: templates first, then the board object with its
 * Inventory, then one child object per cell, and last the start-up that works on the finished list
 * of cells.
 */
#include "scene/BoardScene.h"

#include <string>

#include "board/BoardTemplates.h"
#include "board/Inventory.h"
#include "board/InventorySlot.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "scene/SpawnerScene.h"

namespace hg {

Inventory& BuildBoard(SceneObject& parent, const BoardLayout& layout) {
  // Every item kind's template must be known before the stored items are placed.
  RegisterBoardTemplates();
  RegisterSpawnTemplates();
  SceneObject& boardObject = parent.CreateChild("Board");
  boardObject.GetTransform().position = layout.position;
  auto& inventory = boardObject.AddComponent<Inventory>();
  inventory.slotOffset = layout.slotOffset;
  for (int y = 0; y < Inventory::HEIGHT; ++y) {
    for (int x = 0; x < Inventory::WIDTH; ++x) {
      SceneObject& cell = boardObject.CreateChild("Slot_" + std::to_string(x) + "_" + std::to_string(y));
      cell.AddComponent<SpriteRenderer>(layout.cellPicture, Vec2{layout.tileSize, layout.tileSize}, "Default", 0);
      // The hit area takes its size from Inventory, not from layout.tileSize, so a smaller tile
      // keeps the same area to press.
      auto& collider = cell.AddComponent<BoxCollider>(Vec2{Inventory::SELLSIZE, Inventory::SELLSIZE});
      collider.SetLayer("Slot");
      auto& slot = cell.AddComponent<InventorySlot>();
      slot.slotTextures[0] = layout.cellPicture;
      slot.slotTextures[1] = layout.highlightPicture;
      slot.slotColors[0] = (x + y) % 2 == 0 ? layout.lightTint : layout.darkTint;
      slot.UnHighlight();
      // Appended row by row: cell (x, y) lies y * WIDTH + x places after cell (0, 0), so (2, 1) is
      // 8 places on.
      inventory.slotList.push_back(&slot);
    }
  }
  inventory.StartUp();
  return inventory;
}

}  // namespace hg
