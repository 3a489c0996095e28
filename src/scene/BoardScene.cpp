#include "scene/BoardScene.h"

#include <string>

#include "board/BoardTemplates.h"
#include "board/Inventory.h"
#include "board/InventorySlot.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/render/SpriteRenderer.h"

namespace hg {

Inventory& BuildBoard(SceneObject& parent, const BoardLayout& layout) {
  RegisterBoardTemplates();
  SceneObject& boardObject = parent.CreateChild("Board");
  boardObject.GetTransform().position = layout.position;
  // A soft tray under the cells.
  SceneObject& tray = boardObject.CreateChild("Tray");
  tray.GetTransform().position = layout.slotOffset + Vec2{2.5f * Inventory::SELLSIZE, 2.0f * Inventory::SELLSIZE};
  tray.AddComponent<SpriteRenderer>("shape:rounded", Vec2{Inventory::WIDTH * Inventory::SELLSIZE + 0.3f,
                                                          Inventory::HEIGHT * Inventory::SELLSIZE + 0.3f},
                                    "Background", 10)
      .color = {196, 150, 108, 150};

  auto& inventory = boardObject.AddComponent<Inventory>();
  inventory.slotOffset = layout.slotOffset;
  for (int y = 0; y < Inventory::HEIGHT; ++y) {
    for (int x = 0; x < Inventory::WIDTH; ++x) {
      SceneObject& cell = boardObject.CreateChild("Slot_" + std::to_string(x) + "_" + std::to_string(y));
      cell.AddComponent<SpriteRenderer>("board:cell", Vec2{layout.tileSize, layout.tileSize}, "Default", 0);
      auto& collider = cell.AddComponent<BoxCollider>(Vec2{Inventory::SELLSIZE, Inventory::SELLSIZE});
      collider.SetLayer("Slot");
      inventory.slotList.push_back(&cell.AddComponent<InventorySlot>());
    }
  }
  inventory.StartUp();
  return inventory;
}

}  // namespace hg
