#pragma once
// The kinds of components the draw pass, the layouts and the pointer routing look for on
// every object of every frame. A component's kinds depend only on its class, so they are
// worked out (one dynamic_cast per kind) once per class and remembered.
#include "platform/Scene.h"

namespace hg {

namespace kinds {
constexpr unsigned kSprite = 1u << 0;      // SpriteRenderer
constexpr unsigned kGraphic = 1u << 1;     // Graphic (Panel, Image, Label, Slider)
constexpr unsigned kUIRect = 1u << 2;      // UIRect
constexpr unsigned kButton = 1u << 3;      // Button
constexpr unsigned kScrollView = 1u << 4;  // ScrollView
constexpr unsigned kGrid = 1u << 5;        // GridLayout
constexpr unsigned kSlider = 1u << 6;      // Slider
}  // namespace kinds

unsigned KindsOf(const Component& component);

// The first component of a kind on an object (as GetComponent<T>() finds it), or nullptr.
template <class T>
T* FirstOfKind(const SceneObject& object, unsigned kind) {
  for (const auto& c : object.Components())
    if (KindsOf(*c) & kind) return static_cast<T*>(c.get());
  return nullptr;
}

}  // namespace hg
