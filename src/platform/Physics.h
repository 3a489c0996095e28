#pragma once
// Hit areas and the point hit test. A Collider sits on a named layer; HitTest finds the
// active, enabled collider under a world point among the layers of a mask. When several
// overlap, the one drawn on top wins: the higher sorting layer, then order (for objects the
// renderer draws), then the later created object.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Math.h"
#include "platform/Scene.h"

namespace hg {

// Named layers (up to 32). "Default" is 0; the game's layers come next in a fixed table
// and any other name is given the next free index the first time it is asked for.
int LayerIndex(std::string_view name);
const std::string& LayerName(int index);
std::uint32_t LayerMask(std::initializer_list<std::string_view> names);
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

class Collider : public Component {
 public:
  int layer = 0;
  Vec2 offset;  // local centre of the area

  void SetLayer(std::string_view name) { layer = LayerIndex(name); }
  // True when the world point lies inside the area (through the object's world transform).
  bool ContainsWorld(Vec2 worldPoint) const;

 protected:
  virtual bool ContainsLocal(Vec2 localPoint) const = 0;
};

class BoxCollider : public Collider {
 public:
  Vec2 size{1, 1};
  BoxCollider() = default;
  explicit BoxCollider(Vec2 size_, Vec2 offset_ = {}) : size(size_) { offset = offset_; }

 protected:
  bool ContainsLocal(Vec2 p) const override;
};

class CircleCollider : public Collider {
 public:
  float radius = 0.5f;
  CircleCollider() = default;
  explicit CircleCollider(float radius_, Vec2 offset_ = {}) : radius(radius_) { offset = offset_; }

 protected:
  bool ContainsLocal(Vec2 p) const override;
};

struct HitRecord {
  Vec2 point;
  SceneObject* object = nullptr;
  Collider* collider = nullptr;
  explicit operator bool() const { return object != nullptr; }
};

HitRecord HitTest(Scene& scene, Vec2 worldPoint, std::uint32_t layerMask);

// The draw order of an object, answered by the renderer (its sprite's sorting layer rank and
// order), or nothing when the object draws no sprite. Until set, no object has one.
struct DrawOrder {
  int layer = 0;
  int order = 0;
};
using DrawOrderQuery = std::optional<DrawOrder> (*)(const SceneObject&);
void SetDrawOrderQuery(DrawOrderQuery query);

}  // namespace hg
