/*
 * Registers builders for the merge items and drawing functions for the board's cells, each under a
 * name. The item builders share BuildItemBody and differ in the component added to its root; the
 * two cell figures share DrawCell and differ in colours.
 */
#include "board/BoardTemplates.h"

#include "board/ItemModel.h"
#include "board/MargeItemObject.h"
#include "platform/Animator.h"
#include "platform/render/Pictures.h"
#include "platform/render/SpriteRenderer.h"

namespace hg {

namespace {

// Size of an item's picture on its 1.7-unit cell.
constexpr float kItemPictureSize = 1.25f;

// A rounded tile with a soft inner shade: the board's cell, normal and lit.
void DrawCell(Canvas& canvas, Rect area, Color top, Color bottom, Color rim) {
  // All measures follow the area's size: at width 100 the inset is 3.5, the tile 93 wide and its
  // radius 18.6. The calls paint back to front, so shadow, fill, rim and gloss must keep this
  // order.
  const float inset = area.w * 0.035f;
  const Rect tile{area.x + inset, area.y + inset, area.w - 2 * inset, area.h - 2 * inset};
  const float radius = tile.w * 0.2f;
  canvas.SoftRoundedRect({tile.x, tile.y + tile.h * 0.04f, tile.w, tile.h}, radius, tile.w * 0.05f, {90, 60, 40, 60});
  canvas.FillRoundedRect(tile, radius, top, bottom);
  canvas.StrokeRoundedRect(tile, radius, tile.w * 0.03f, rim);
  const Rect gloss{tile.x + tile.w * 0.1f, tile.y + tile.h * 0.07f, tile.w * 0.8f, tile.h * 0.22f};
  canvas.FillRoundedRect(gloss, gloss.h * 0.5f, {255, 255, 255, 46}, {255, 255, 255, 0});
}

}  // namespace

// Leaves the root without an item kind, so a caller has to add one.
SceneObject& BuildItemBody(SceneObject& parent, const std::string& name) {
  SceneObject& root = parent.CreateChild(name);
  SceneObject& model = root.CreateChild("Model");
  SceneObject& shadow = model.CreateChild("Shadow");
  shadow.GetTransform().position = {0, -0.52f};
  auto& shade = shadow.AddComponent<SpriteRenderer>();
  shade.picture = "shape:shadow";
  shade.color = {70, 45, 30, 70};
  shade.size = {0.95f, 0.24f};
  shade.sortingLayer = "Item";
  // Shadow and picture share a layer, so the negative order is what keeps the shadow beneath.
  shade.order = -1;
  SceneObject& picture = model.CreateChild("Picture");
  auto& sprite = picture.AddComponent<SpriteRenderer>();
  sprite.picture = "shape:circle";
  sprite.size = {kItemPictureSize, kItemPictureSize};
  sprite.sortingLayer = "Item";
  auto& animator = model.AddComponent<Animator>();
  auto& itemModel = model.AddComponent<ItemModel>();
  itemModel.animator = &animator;
  // The picture decides the layer: it goes first in the model's list.
  itemModel.sprites = {&sprite, &shade};
  return root;
}

void RegisterBoardTemplates() {
  RegisterItemObjectTemplate<MargeCarrotObject>("MargeCarrotObject");
  RegisterItemObjectTemplate<MargeWaterObject>("MargeWaterObject");
  RegisterItemObjectTemplate<MargeFirewoodObject>("MargeFirewoodObject");
  RegisterItemObjectTemplate<MargeFlowerObject>("MargeFlowerObject");
  // The unnamed colour is ignored: a cell keeps its fixed colours whatever tint is passed.
  RegisterFigure("board:cell", [](Canvas& c, Rect area, Color) {
    DrawCell(c, area, {255, 246, 226, 235}, {246, 226, 196, 235}, {226, 196, 160, 255});
  });
  RegisterFigure("board:cell_highlight", [](Canvas& c, Rect area, Color) {
    DrawCell(c, area, {255, 245, 170, 255}, {255, 214, 110, 255}, {255, 170, 60, 255});
  });
}

}  // namespace hg
