#pragma once
// One cell of a board. The pointer input presses, drags and releases cells; the cell hands
// those to the live object of its item. The cell owns that object: it makes a fresh one every
// time an item is put in and removes it when the item is replaced or taken out.
#include <memory>
#include <string>

#include "core/PointerHandlers.h"
#include "platform/ObjectRef.h"
#include "platform/Routine.h"
#include "platform/Scene.h"

namespace hg {

class Item;
class ItemObject;
class Collider;
class SpriteRenderer;

class InventorySlot : public Component, public IPointDownHandler, public IPointDragHandler, public IPointUpHander {
 public:
  int x = 0, y = 0;
  // Pictures of the cell: [0] normal, [1] highlighted.
  std::string slotTextures[2] = {"board:cell", "board:cell_highlight"};
  // The tint each picture is drawn with.
  Color slotColors[2] = {{255, 255, 255, 255}, {255, 255, 255, 255}};
  // The live object showing the item (nullptr when the cell is empty).
  ItemObject* itemObject = nullptr;
  // During a drag that started here: the cell last reported under the pointer.
  InventorySlot* otherSlot = nullptr;

  // The item in the cell (the `Item` property).
  const std::shared_ptr<Item>& GetItem() const { return item_; }
  // Puts an item into the cell (or empties it with nullptr): copies the cell's position into
  // the item and makes a fresh object from the item's catalogue template.
  void SetItem(std::shared_ptr<Item> item);

  // Switches the cell's hit area; a switched-off cell receives no pointer events.
  void SetInteractable(bool interactable);
  void SetGrid(int x_, int y_) {
    x = x_;
    y = y_;
  }

  void OnPointerDown(const HitRecord& hit) override;
  void OnPointerDrag(Vec2 mousePos, const HitRecord& hit) override;
  void OnPointerUp(const HitRecord& hit) override;

  void Highlight();
  void UnHighlight();
  // Highlights for f seconds; replaces a timed highlight still running.
  void Highlight(float f);
  bool IsHighlighted() const { return highlighted_; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  // A timed highlight cut short by hiding the board ends when the board is shown again.
  void OnEnable() override;

 private:
  Routine CHighlight(float f);
  void DropObject();
  void ShowTexture(int index);

  std::shared_ptr<Item> item_;
  RoutineHandle highlightHandle_;
  bool highlighted_ = false;
  bool timedHighlight_ = false;  // CHighlight lit the cell and has not yet put it out
};

// The cell of the object hit by the pointer, or nullptr.
InventorySlot* SlotOfHit(const HitRecord& hit);

}  // namespace hg
