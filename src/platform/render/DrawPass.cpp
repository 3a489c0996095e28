/*
 * Flattens the scene tree into one sorted sprite list and draws it in two runs, with the control
 * tree walked recursively between them. A single index runs through the list, so a sprite falls
 * before or after the controls by its layer's overlay rank. The walk passes rectangle, scale and
 * tint down by value, but shares one stack of button squeezes, which a node must leave as it found
 * it.
 */
#include "platform/render/DrawPass.h"

#include <algorithm>
#include <tuple>

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlKinds.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"

namespace hg {

namespace {

struct Item {
  int rank;
  int order;
  std::uint64_t creation;
  SpriteRenderer* sprite;
};

// An inactive or destroyed object drops its whole subtree, while a disabled sprite drops only
// itself and the children are still visited.
void Collect(SceneObject& o, std::vector<Item>& out) {
  if (!o.ActiveInHierarchy() || o.IsDestroyed()) return;
  for (const auto& c : o.Components()) {
    if (!(KindsOf(*c) & kinds::kSprite)) continue;
    auto* s = static_cast<SpriteRenderer*>(c.get());
    if (s->Enabled() && !s->IsDestroyed()) out.push_back({SortingLayerRank(s->sortingLayer), s->order, s->CreationNumber(), s});
  }
  for (SceneObject* child : o.Children()) Collect(*child, out);
}

std::vector<Item> SortedItems(Scene& scene) {
  std::vector<Item> items;
  items.reserve(256);
  Collect(scene.Root(), items);
  // Creation number settles equal rank and order, because std::sort may leave equal items in
  // either order.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return std::tie(a.rank, a.order, a.creation) < std::tie(b.rank, b.order, b.creation);
  });
  return items;
}

void DrawSprite(Renderer& r, const Camera& cam, SpriteRenderer& s) {
  if (s.picture.empty() || s.color.a == 0) return;
  const SpriteRenderer::Placement p = s.PlaceOnScreen(cam);
  r.SetSource(&s.Owner());
  r.DrawPicture(s.picture, p.rect, s.color, p.rotation, p.flipped);
}

// A pressed button squeezes its subtree around its centre: x' = c + (x - c) * k.
struct Squeeze {
  Vec2 centre;
  float k = 1;
  // With centre.x 100 and k 0.9, a rect at x 50 of width 100 becomes x 55, width 90, still centred
  // on 100.
  Rect Map(Rect r) const {
    if (k == 1) return r;
    return {centre.x + (r.x - centre.x) * k, centre.y + (r.y - centre.y) * k, r.w * k, r.h * k};
  }
};

void DrawNode(Renderer& r, SceneObject& o, Rect parent, Vec2 parentScale, bool inUI, Tint tint, std::vector<Squeeze>& squeezes) {
  if (!o.ActiveInHierarchy() || o.IsDestroyed()) return;
  Vec2 scale;
  const Rect rect = UIRect::ChildRect(o, parent, parentScale, &scale);
  const UIRect* ui = FirstOfKind<UIRect>(o, kinds::kUIRect);
  inUI = inUI || ui != nullptr;
  // Alpha multiplies down the tree: 0.5 inside 0.5 draws at 0.25. Near zero the whole subtree is
  // skipped, before anything is pushed that would need popping.
  if (ui) tint.a *= ui->alpha;
  if (tint.a <= 0.001f) return;
  const Button* button = inUI ? FirstOfKind<Button>(o, kinds::kButton) : nullptr;
  if (button && button->Enabled()) {
    tint = tint * button->StateTint();
    if (button->StateScale() != 1) squeezes.push_back({rect.Center(), button->StateScale()});
  }
  bool clipped = false;
  if (inUI) {
    Rect drawn = rect;
    float k = 1;
    // Innermost squeeze first: the centres are stored in unsqueezed coordinates, so an outer
    // squeeze must act on the result of the inner one.
    for (auto it = squeezes.rbegin(); it != squeezes.rend(); ++it) {
      drawn = it->Map(drawn);
      k *= it->k;
    }
    const float s = std::min(std::abs(scale.x), std::abs(scale.y)) * k;
    for (const auto& c : o.Components()) {
      if (!(KindsOf(*c) & kinds::kGraphic)) continue;
      auto* g = static_cast<Graphic*>(c.get());
      if (!g->Enabled() || g->IsDestroyed()) continue;
      r.SetSource(&o);
      g->Draw(r, {drawn, tint, s});
    }
    // The clip comes after the node's own graphics, so it cuts only the children.
    if (auto* sv = FirstOfKind<ScrollView>(o, kinds::kScrollView); sv && sv->Enabled()) {
      r.PushClip(drawn);
      clipped = true;
    }
  }
  // Children get the unsqueezed rect, since they apply the stack themselves; passing the drawn one
  // would shrink them twice.
  for (SceneObject* child : o.Children()) DrawNode(r, *child, rect, scale, inUI, tint, squeezes);
  if (clipped) r.PopClip();
  // Must repeat the condition of the push exactly, or later siblings inherit this squeeze.
  if (button && button->Enabled() && button->StateScale() != 1) squeezes.pop_back();
}

}  // namespace

std::vector<SpriteRenderer*> CollectSprites(Scene& scene) {
  std::vector<SpriteRenderer*> out;
  for (const Item& i : SortedItems(scene)) out.push_back(i.sprite);
  return out;
}

void DrawControls(Renderer& renderer, SceneObject& root) {
  ApplyLayouts(root);
  std::vector<Squeeze> squeezes;
  DrawNode(renderer, root, {0, 0, 1080, 1920}, {1, 1}, false, Tint{}, squeezes);
  renderer.SetSource(nullptr);
}

void DrawScene(Renderer& renderer, Scene& scene) {
  const Camera& cam = Camera::Main();
  const std::vector<Item> items = SortedItems(scene);
  std::size_t i = 0;
  // Stops at the first overlay sprite, so overlay ranks have to sort after the others.
  for (; i < items.size() && !IsOverlayRank(items[i].rank); ++i) DrawSprite(renderer, cam, *items[i].sprite);
  DrawControls(renderer, scene.Root());
  for (; i < items.size(); ++i) DrawSprite(renderer, cam, *items[i].sprite);
  renderer.SetSource(nullptr);
}

}  // namespace hg
