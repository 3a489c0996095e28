/*
 * Maps a component's dynamic class to a bit mask of kinds through a fixed hash table keyed by
 * type_info address. KindsOf probes linearly from the hashed slot and fills the first empty one it
 * meets. Entries are never removed, so an empty slot proves the class has not been stored yet.
 */
#include "platform/ui/ControlKinds.h"

#include <cstdint>
#include <typeinfo>

#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIRect.h"

namespace hg {

namespace {

// The tests are independent, so bits add up: a Slider, being a Graphic, gets both kGraphic and
// kSlider.
unsigned Work(const Component& c) {
  unsigned k = 0;
  if (dynamic_cast<const SpriteRenderer*>(&c)) k |= kinds::kSprite;
  if (dynamic_cast<const Graphic*>(&c)) k |= kinds::kGraphic;
  if (dynamic_cast<const UIRect*>(&c)) k |= kinds::kUIRect;
  if (dynamic_cast<const Button*>(&c)) k |= kinds::kButton;
  if (dynamic_cast<const ScrollView*>(&c)) k |= kinds::kScrollView;
  if (dynamic_cast<const GridLayout*>(&c)) k |= kinds::kGrid;
  if (dynamic_cast<const Slider*>(&c)) k |= kinds::kSlider;
  return k;
}

// A small open table from class (its type_info) to kinds. Classes beyond its room are
// worked out every time (still right, only slower).
struct Slot {
  const std::type_info* type = nullptr;
  unsigned kinds = 0;
};
constexpr std::size_t kSlots = 256;
Slot g_table[kSlots];

}  // namespace

unsigned KindsOf(const Component& c) {
  const std::type_info* type = &typeid(c);
  std::size_t i = (reinterpret_cast<std::uintptr_t>(type) >> 4) % kSlots;
  // Wraps from slot 255 to 0 and gives up after 32 occupied slots, even if others are free.
  for (std::size_t probe = 0; probe < 32; ++probe, i = (i + 1) % kSlots) {
    Slot& s = g_table[i];
    if (s.type == type) return s.kinds;
    if (!s.type) {
      s.kinds = Work(c);
      s.type = type;
      return s.kinds;
    }
  }
  return Work(c);
}

}  // namespace hg
