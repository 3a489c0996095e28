/*
 * Turns pointer state into button, slider and scroll actions. A press finds the topmost control
 * and remembers which button or slider, and which scroll view, may use it. While the pointer is
 * held, movement drives the slider or lets the scroll view take over from the button. Release ends
 * the gesture and decides whether it was a click. Targets are held as ObjectRefs and fetched again
 * after callbacks, since a callback may destroy them.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/ControlKinds.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIRect.h"

namespace hg {

namespace {

// The most recently enabled system; the pointer query set in OnEnable goes through it.
UISystem* g_current = nullptr;

bool TakesPointer(const SceneObject& o) {
  for (const auto& c : o.Components()) {
    if (c->IsDestroyed() || !c->Enabled()) continue;
    const unsigned k = KindsOf(*c);
    // The kind bit is what makes the static_cast valid, so it must be tested first.
    if ((k & kinds::kGraphic) && static_cast<const Graphic*>(c.get())->raycastTarget) return true;
    if (k & (kinds::kButton | kinds::kScrollView)) return true;
  }
  return false;
}

Rect Intersect(Rect a, Rect b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that do not overlap give a zero size, never a negative one.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Depth first in hierarchy (= draw) order; the last hit is the topmost.
void FindAt(SceneObject& o, Rect parent, Vec2 parentScale, bool inUI, Rect clip, Vec2 p, SceneObject*& found) {
  if (!o.ActiveInHierarchy() || o.IsDestroyed()) return;
  Vec2 scale;
  const Rect r = UIRect::ChildRect(o, parent, parentScale, &scale);
  // Stays true for everything below a control, so a descendant without its own UIRect can be hit
  // using the inherited rectangle.
  const bool ui = inUI || FirstOfKind<UIRect>(o, kinds::kUIRect) != nullptr;
  if (ui && clip.Contains(p) && r.Contains(p) && TakesPointer(o)) found = &o;
  // Narrows the clip only for this object's subtree, as clip is a copy. Other controls do not
  // clip, so children reaching outside them can still be hit.
  if (ui)
    if (auto* sv = FirstOfKind<ScrollView>(o, kinds::kScrollView); sv && sv->Enabled()) clip = Intersect(clip, r);
  for (SceneObject* c : o.Children()) FindAt(*c, r, scale, ui, clip, p, found);
}

template <class T>
T* Nearest(SceneObject* o) {
  for (; o; o = o->Parent())
    if (T* t = o->GetComponent<T>(); t && t->IsActiveAndEnabled()) return t;
  return nullptr;
}

}  // namespace

SceneObject* UISystem::ControlAt(Scene& scene, Vec2 p) {
  SceneObject* found = nullptr;
  const Rect screen{0, 0, kLogicalWidth, kLogicalHeight};
  FindAt(scene.Root(), screen, {1, 1}, false, screen, p, found);
  return found;
}

UISystem* UISystem::Current() { return g_current; }

void UISystem::OnEnable() {
  g_current = this;
  Input::Instance().SetPointerOverControlQuery([] {
    UISystem* ui = UISystem::Current();
    return ui && ControlAt(ui->GetScene(), Input::Instance().Pointer().screen) != nullptr;
  });
}

void UISystem::OnDisable() {
  // Ends any gesture without a click.
  Release(pressAt_, true);
  // If another system was enabled since, it stays current and keeps its query.
  if (g_current == this) {
    g_current = nullptr;
    Input::Instance().SetPointerOverControlQuery(nullptr);
  }
}

void UISystem::Update(float) { Route(Input::Instance().Pointer()); }

void UISystem::Release(Vec2 at, bool cancelled) {
  if (Button* b = pressed_.Get()) {
    b->pressed_ = false;
    // onPointerUp may destroy or disable the button, so it is checked again through this reference
    // before the click.
    ObjectRef<Button> keep = b;
    b->onPointerUp.Invoke();
    // A click needs the release to land inside the button's current rectangle; sliding off first
    // cancels it.
    if (!cancelled && keep && keep->IsActiveAndEnabled() && keep->interactable &&
        UIRect::RectOf(keep->Owner()).Contains(at))
      keep->onClick.Invoke();
  }
  // The velocity is left alone, which lets ScrollView::Update start its glide.
  if (ScrollView* sv = scroll_.Get()) sv->dragging_ = false;
  pressed_.Reset();
  dragSlider_.Reset();
  scroll_.Reset();
  scrolling_ = false;
}

// The order of steps matters: a press and release in the same frame passes through both the press
// block and Release, so a quick tap still clicks.
void UISystem::Route(const PointerState& ptr) {
  Scene& scene = GetScene();
  const Vec2 p = ptr.screen;

  // Hover (mouse only), looked up only when the pointer did something: an idle frame
  // costs nothing.
  if (ptr.moved || ptr.pressedThisFrame || ptr.releasedThisFrame) {
    Button* hover = nullptr;
    // Touches and held pointers leave hover null, which clears the earlier button's hover flag
    // below.
    if (!ptr.isTouch && !ptr.down) hover = Nearest<Button>(ControlAt(scene, p));
    if (hovered_.Get() != hover) {
      if (Button* old = hovered_.Get()) old->hovered_ = false;
      hovered_ = hover;
    }
    if (hover) hover->hovered_ = true;
  }

  if (ptr.pressedThisFrame) {
    // Cancels a gesture that is still open, so its button gets onPointerUp before a new press
    // starts.
    Release(p, true);
    // Puts grid cells in place before the hit test reads their rectangles.
    ApplyLayouts(scene.Root());
    if (SceneObject* hit = ControlAt(scene, p)) {
      // The nearest button or interactable slider takes the press.
      for (SceneObject* o = hit; o; o = o->Parent()) {
        if (Button* b = o->GetComponent<Button>(); b && b->IsActiveAndEnabled()) {
          // A button that is active but not interactable still ends the walk, so no button or
          // slider above it receives the press.
          if (b->interactable) {
            pressed_ = b;
            b->pressed_ = true;
            b->onPointerDown.Invoke();
          }
          break;
        }
        if (Slider* s = o->GetComponent<Slider>(); s && s->IsActiveAndEnabled() && s->interactable) {
          dragSlider_ = s;
          break;
        }
      }
      // Chosen alongside the button or slider; whether it scrolls is decided once the pointer
      // moves.
      scroll_ = Nearest<ScrollView>(hit);
      if (ScrollView* sv = scroll_.Get()) {
        scrollStart_ = sv->Offset();
        // A press stops a running glide.
        sv->velocity_ = 0;
      }
      pressAt_ = p;
      lastY_ = p.y;
    }
  }

  if (ptr.down && !ptr.releasedThisFrame) {
    ScrollView* sv = scroll_.Get();
    // Only vertical travel counts, and a slider drag rules scrolling out. With a threshold of 18,
    // moving 18 pixels is not enough but 19 is.
    if (sv && !scrolling_ && !dragSlider_ && std::abs(p.y - pressAt_.y) > sv->dragThreshold) {
      scrolling_ = true;
      sv->dragging_ = true;
      if (Button* b = pressed_.Get()) {  // the scroll takes the press
        b->pressed_ = false;
        // Cleared before the callback, so the later release finds no button and cannot click.
        pressed_.Reset();
        b->onPointerUp.Invoke();
      }
    }
    // Fetched again because onPointerUp may have destroyed the scroll view.
    if (scrolling_ && (sv = scroll_.Get())) {
      // Measured from the press, not added up per frame. Starting at offset 50, a drag from y 900
      // to 800 gives 150.
      sv->SetOffset(scrollStart_ - (p.y - pressAt_.y));
      // Upward movement is positive: 10 pixels in one frame gives 600. A held frame without
      // movement gives 0, so pausing before release prevents a glide.
      sv->velocity_ = (lastY_ - p.y) * 60.0f;  // per frame -> per second
    }
    if (Slider* s = dragSlider_.Get()) {
      const Rect r = UIRect::RectOf(s->Owner());
      // On a slider at x 100 and 800 wide, a pointer at 300 sets 0.25. Zero width is skipped to
      // avoid the division.
      if (r.w > 0) s->SetNormalizedValue(std::clamp((p.x - r.x) / r.w, 0.0f, 1.0f));
    }
    // Updated last, because the velocity above needs the previous frame's position.
    lastY_ = p.y;
  }

  if (ptr.releasedThisFrame) Release(p, false);
}

namespace {

// The grids of the active objects, depth first (as GetComponentsInChildren finds them).
void CollectGrids(const SceneObject& o, std::vector<GridLayout*>& out) {
  // Parents are collected before their children, so an outer grid sizes its cells before a grid
  // inside one of them reads its rectangle.
  if (!o.ActiveInHierarchy()) return;
  for (const auto& c : o.Components())
    if (KindsOf(*c) & kinds::kGrid) out.push_back(static_cast<GridLayout*>(c.get()));
  for (const SceneObject* child : o.Children()) CollectGrids(*child, out);
}

}  // namespace

void ApplyLayouts(SceneObject& root) {
  std::vector<GridLayout*> grids;
  CollectGrids(root, grids);
  for (GridLayout* g : grids)
    if (g->Enabled()) g->Rebuild();
}

}  // namespace hg
