#pragma once
// A picture in the world: drawn at its object's world position, turned and scaled with it,
// `size` world units large (before the object's scale), tinted by `color` (alpha fades it).
#include <cstdint>
#include <string>

#include "platform/Math.h"
#include "platform/Scene.h"

namespace hg {

class Camera;

class SpriteRenderer : public Component {
 public:
  SpriteRenderer();
  SpriteRenderer(std::string picture_, Vec2 size_, std::string sortingLayer_ = "Default", int order_ = 0);

  std::string picture;                 // "emoji:🥕", "shape:circle" or a registered figure
  Color color;                         // tint; white draws the picture as it is
  std::string sortingLayer = "Default";
  int order = 0;                       // within the layer: higher draws later (on top)
  Vec2 size{1, 1};                     // world units
  Vec2 offset;                         // local offset of the picture's centre
  bool flipX = false;

  // Growing number given at creation: the last tie-breaker of the draw order.
  std::uint64_t CreationNumber() const { return creation_; }
  // Where the sprite lands on the screen: centre, size (logical pixels) and angle (degrees
  // counter-clockwise); `flipped` when the object's scale mirrors it.
  struct Placement {
    Rect rect;
    float rotation = 0;
    bool flipped = false;
  };
  Placement PlaceOnScreen(const Camera& camera) const;
  // The axis-aligned screen bounds of the placed picture.
  Rect ScreenBounds(const Camera& camera) const;

 protected:
  void Awake() override;

 private:
  std::uint64_t creation_;
};

}  // namespace hg
