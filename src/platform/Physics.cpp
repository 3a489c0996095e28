/*
 * Finds the topmost collider under a point. Layer names map to bit positions in a process-wide
 * table, LayerMask joins them into a mask, and HitTest walks the scene tree from the root, keeping
 * the best match so far in one HitRecord. Overlaps are settled by the draw order query when it
 * answers for both objects and the answers differ, and otherwise by creation serial.
 */
#include "platform/Physics.h"

#include <array>
#include <cmath>

#include "platform/Log.h"

namespace hg {

namespace {

constexpr std::size_t kMaxLayers = 32;

struct LayerTable {
  std::array<std::string, kMaxLayers> names;
  std::size_t count = 0;
  // The position in this list is the layer's index: Default is 0, UI 1, Slot 2.
  LayerTable() {
    for (const char* n : {"Default", "UI", "Slot", "Item", "Bunny", "BunnySlot", "Bonfire", "Flower", "Button",
                          "Interact", "Background"})
      names[count++] = n;
  }
};

LayerTable& Layers() {
  static LayerTable table;
  return table;
}

DrawOrderQuery g_drawOrder = nullptr;

}  // namespace

int LayerIndex(std::string_view name) {
  LayerTable& t = Layers();
  for (std::size_t i = 0; i < t.count; ++i)
    if (t.names[i] == name) return static_cast<int>(i);
  // With all 32 bits taken, a new name shares layer 0 and so matches the masks that include
  // Default.
  if (t.count == kMaxLayers) {
    LogWarning("no room for layer " + std::string(name) + "; using Default");
    return 0;
  }
  t.names[t.count] = std::string(name);
  return static_cast<int>(t.count++);
}

const std::string& LayerName(int index) {
  static const std::string none;
  LayerTable& t = Layers();
  if (index < 0 || static_cast<std::size_t>(index) >= t.count) return none;
  return t.names[static_cast<std::size_t>(index)];
}

std::uint32_t LayerMask(std::initializer_list<std::string_view> names) {
  std::uint32_t mask = 0;
  // Default and Slot give 1 | 4 = 5; a name not seen before is registered by the lookup.
  for (std::string_view n : names) mask |= 1u << static_cast<unsigned>(LayerIndex(n));
  return mask;
}

bool Collider::ContainsWorld(Vec2 worldPoint) const {
  const Vec2 local = Owner().LocalToWorld().Inverse().Apply(worldPoint);
  return ContainsLocal(local - offset);
}

bool BoxCollider::ContainsLocal(Vec2 p) const {
  // size is the full extent, and points on the edges count as inside, unlike Rect::Contains, which
  // leaves out the far ones.
  return std::fabs(p.x) <= size.x * 0.5f && std::fabs(p.y) <= size.y * 0.5f;
}

bool CircleCollider::ContainsLocal(Vec2 p) const { return p.SqrLength() <= radius * radius; }

void SetDrawOrderQuery(DrawOrderQuery query) { g_drawOrder = query; }

namespace {

// True when `a` is drawn above `b`.
bool DrawnAbove(const SceneObject& a, const SceneObject& b) {
  // For two colliders on one object the serials are equal too, so the answer is false and the
  // first one found is kept.
  if (g_drawOrder && &a != &b) {
    const std::optional<DrawOrder> da = g_drawOrder(a), db = g_drawOrder(b);
    if (da && db) {
      if (da->layer != db->layer) return da->layer > db->layer;
      if (da->order != db->order) return da->order > db->order;
    }
  }
  return a.Serial() > b.Serial();
}

// Walks the active objects depth first in creation order (a drag tests every frame, so no
// list of colliders is built).
void HitTestUnder(const SceneObject& object, Vec2 worldPoint, std::uint32_t layerMask, HitRecord& best) {
  if (!object.ActiveInHierarchy()) return;
  for (const auto& component : object.Components()) {
    auto* c = dynamic_cast<Collider*>(component.get());
    if (!c || !c->IsActiveAndEnabled() || c->IsDestroyed()) continue;
    // The range test comes first because shifting by a negative amount, or by 32 or more, is
    // undefined.
    if (c->layer < 0 || c->layer >= 32 || !(layerMask & (1u << static_cast<unsigned>(c->layer)))) continue;
    if (!c->ContainsWorld(worldPoint)) continue;
    if (!best.object || DrawnAbove(c->Owner(), *best.object)) {
      best.object = &c->Owner();
      best.collider = c;
    }
  }
  for (const SceneObject* child : object.Children()) HitTestUnder(*child, worldPoint, layerMask, best);
}

}  // namespace

HitRecord HitTest(Scene& scene, Vec2 worldPoint, std::uint32_t layerMask) {
  HitRecord best;
  // Filled in even on a miss; the null object is what makes the record test false.
  best.point = worldPoint;
  HitTestUnder(scene.Root(), worldPoint, layerMask, best);
  return best;
}

}  // namespace hg
