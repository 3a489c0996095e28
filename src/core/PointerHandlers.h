#pragma once
// The game's pointer interfaces: a component that implements one of them is told by the
// pointer input when the press on its object starts, moves or ends.
#include "platform/Math.h"
#include "platform/Physics.h"

namespace hg {

struct IPointHandler {
  virtual ~IPointHandler() = default;
};
struct IPointDownHandler : virtual IPointHandler {
  virtual void OnPointerDown(const HitRecord&) = 0;
};
struct IPointUpHander : virtual IPointHandler {
  virtual void OnPointerUp(const HitRecord&) = 0;
};
struct IPointDragHandler : virtual IPointHandler {
  virtual void OnPointerDrag(Vec2 mousePos, const HitRecord&) = 0;
};

}  // namespace hg
