// Screen controls: anchored rectangles, pointer routing to buttons, sliders and scroll
// views, the "pointer over a control" answer, grids, and screen rectangles for the harness.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScreenRect.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIEvent.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"

namespace hg {
namespace {

// Compares position and size separately, with a tolerance of a thousandth of a pixel for float
// rounding.
void ExpectRect(Rect r, Rect want) {
  EXPECT_NEAR(r.x, want.x, 1e-3f);
  EXPECT_NEAR(r.y, want.y, 1e-3f);
  EXPECT_NEAR(r.w, want.w, 1e-3f);
  EXPECT_NEAR(r.h, want.h, 1e-3f);
}

// ---------------------------------------------------------------- layout

TEST(UIRectLayout, PinnedStretchedPivotedAndNested) {
  Scene scene;
  SceneObject& bar = scene.Root().CreateChild("bar");
  // Pinned to the bottom centre, pivot at its bottom edge, 40 px up.
  bar.AddComponent<UIRect>().Place({0.5f, 1}, {0, -40}, {1000, 200}, {0.5f, 1});
  // On the 1080 x 1920 screen the anchor is (540, 1920) and the offset moves it to (540, 1880).
  // The pivot lies 500 right of and 200 below the top left corner, which gives (40, 1680).
  ExpectRect(UIRect::RectOf(bar), {40, 1680, 1000, 200});

  SceneObject& inner = bar.CreateChild("inner");
  // The insets are left, top, right, bottom: x is 40 + 10, y is 1680 + 20, the width 1000 - 10 -
  // 30 and the height 200 - 20 - 40.
  inner.AddComponent<UIRect>().Stretch(10, 20, 30, 40);
  ExpectRect(UIRect::RectOf(inner), {50, 1700, 960, 140});

  // Half of the parent's width, at its right end.
  SceneObject& half = bar.CreateChild("half");
  auto& h = half.AddComponent<UIRect>();
  h.anchorMin = {0.5f, 0};
  h.anchorMax = {1, 1};
  // With anchors apart, sizeDelta is added to the span between them, so zero means exactly that
  // span: x from 40 + 500, 500 wide.
  h.sizeDelta = {0, 0};
  ExpectRect(UIRect::RectOf(half), {540, 1680, 500, 200});

  // Scaling the parent scales the child around the parent's pivot, offsets included.
  bar.GetTransform().scale = {0.5f, 0.5f};
  // The pivot point (540, 1880) stays put: half of 1000 x 200 is 500 x 100, so the corner moves to
  // (540 - 250, 1880 - 100).
  ExpectRect(UIRect::RectOf(bar), {290, 1780, 500, 100});
  // The insets shrink too: 10 and 20 become 5 and 10, measured from the scaled corner (290, 1780).
  ExpectRect(UIRect::RectOf(inner), {295, 1790, 480, 70});

  // An object without a rectangle passes its parent's through.
  SceneObject& group = scene.Root().CreateChild("group");
  ExpectRect(UIRect::RectOf(group), {0, 0, 1080, 1920});
}

TEST(UIGridLayout, PlacesActiveChildrenInRowsAndFitsItsHeight) {
  Scene scene;
  SceneObject& grid = scene.Root().CreateChild("grid");
  // The height of 10 is only a starting value; fitHeight replaces it during the rebuild.
  grid.AddComponent<UIRect>().Place({0.5f, 0}, {0, 100}, {1000, 10}, {0.5f, 0});
  auto& layout = grid.AddComponent<GridLayout>();
  layout.cellSize = {300, 200};
  layout.spacing = {20, 30};
  layout.columns = 3;
  layout.paddingTop = 10;
  layout.fitHeight = true;
  std::vector<SceneObject*> cells;
  for (int i = 0; i < 5; ++i) {
    cells.push_back(&grid.CreateChild("cell" + std::to_string(i)));
    cells.back()->AddComponent<UIRect>();
  }
  cells[1]->SetActive(false);  // skipped: the others close up
  // No step runs in this test, so the layout has to be asked for directly.
  layout.Rebuild();
  // Row width 3*300 + 2*20 = 940, centred in 1000: starts 30 in; grid starts at x 40.
  ExpectRect(UIRect::RectOf(*cells[0]), {70, 110, 300, 200});
  // With cell 1 skipped, cell 2 moves into the second column: 70 + 300 + 20 = 390.
  ExpectRect(UIRect::RectOf(*cells[2]), {390, 110, 300, 200});
  // The fourth active cell opens the second row: 110 + 200 + 30 = 340.
  ExpectRect(UIRect::RectOf(*cells[4]), {70, 340, 300, 200});
  EXPECT_NEAR(UIRect::RectOf(grid).h, 10 + 200 + 30 + 200, 1e-3f);
}

// ---------------------------------------------------------------- routing

class UIRouting : public ::testing::Test {
 protected:
  void SetUp() override {
    // The input is one object shared by all tests, so state left by an earlier test must go before
    // the UI system is added.
    Input::Instance().Reset();
    ui = &scene.Root().AddComponent<UISystem>();
  }
  // The input outlives this fixture's scene. A query left installed could be called after the UI
  // system it asks is gone, so it is removed while the scene still exists.
  void TearDown() override { Input::Instance().SetPointerOverControlQuery(nullptr); }

  // The rectangle is measured from the parent's top left corner. The listeners keep the name as a
  // bare pointer, so pass a string that outlives the button, such as a literal.
  SceneObject& MakeButton(SceneObject& parent, const char* name, Rect r) {
    SceneObject& o = parent.CreateChild(name);
    o.AddComponent<UIRect>().Place({0, 0}, {r.x, r.y}, {r.w, r.h}, {0, 0});
    o.AddComponent<Panel>();
    auto& b = o.AddComponent<Button>();
    b.onClick.AddListener([this, name] { log.push_back(std::string("click ") + name); });
    b.onPointerDown.AddListener([this, name] { log.push_back(std::string("down ") + name); });
    b.onPointerUp.AddListener([this, name] { log.push_back(std::string("up ") + name); });
    return o;
  }
  void Press(Vec2 p) { Send({true, true, false, true, p}); }
  void Move(Vec2 p) { Send({true, false, false, true, p}); }
  void Release(Vec2 p) { Send({false, false, true, true, p}); }
  // Routes one pointer state straight into the UI system, without the input's frame handling or a
  // scene step. The touch count is derived here so that it agrees with the down flag.
  void Send(PointerState s) {
    s.touchCount = s.down ? 1 : 0;
    state = s;
    ui->Route(s);
  }

  Scene scene;
  UISystem* ui = nullptr;
  PointerState state;
  std::vector<std::string> log;
};

TEST_F(UIRouting, PressAndReleaseInsideClicksOnce) {
  MakeButton(scene.Root(), "ok", {100, 100, 300, 120});
  Press({150, 150});
  EXPECT_TRUE(scene.Root().Find("ok")->GetComponent<Button>()->IsPressed());
  Move({160, 150});
  Release({160, 150});
  // The button hears of the release before the click, and the small move inside it does not cancel
  // the click.
  EXPECT_EQ(log, (std::vector<std::string>{"down ok", "up ok", "click ok"}));
  EXPECT_FALSE(scene.Root().Find("ok")->GetComponent<Button>()->IsPressed());
}

TEST_F(UIRouting, ReleasingOutsideOrNotInteractableDoesNotClick) {
  SceneObject& b = MakeButton(scene.Root(), "ok", {100, 100, 300, 120});
  Press({150, 150});
  // The button that took the press still gets the release, wherever it happens, so its pressed
  // state can end; only the click is withheld.
  Release({900, 900});
  EXPECT_EQ(log, (std::vector<std::string>{"down ok", "up ok"}));
  log.clear();
  // Switching this off silences press and release as well as the click, and Click() called from
  // code reports false.
  b.GetComponent<Button>()->interactable = false;
  Press({150, 150});
  Release({150, 150});
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(b.GetComponent<Button>()->Click());
}

TEST_F(UIRouting, TheTopmostControlTakesThePress) {
  MakeButton(scene.Root(), "under", {100, 100, 300, 300});
  SceneObject& cover = scene.Root().CreateChild("cover");  // a later sibling draws on top
  cover.AddComponent<UIRect>().Place({0, 0}, {200, 200}, {400, 400}, {0, 0});
  cover.AddComponent<Panel>();
  // This point lies in both rectangles (100 to 400 and 200 to 600). The cover has no button, yet
  // it uses up the press instead of passing it down.
  Press({250, 250});
  Release({250, 250});
  EXPECT_TRUE(log.empty());
  Press({150, 150});  // still uncovered there
  Release({150, 150});
  EXPECT_EQ(log.back(), "click under");
}

TEST_F(UIRouting, APressOnAButtonsLabelReachesTheButton) {
  SceneObject& b = MakeButton(scene.Root(), "tab", {0, 1700, 270, 220});
  SceneObject& icon = b.CreateChild("icon");
  icon.AddComponent<UIRect>().Stretch(20, 20, 20, 20);
  icon.AddComponent<Panel>();  // takes the pointer, but belongs to the button
  // The icon covers x 20 to 250 and y 1720 to 1900, so it is what the pointer hits; the press then
  // goes up to the button that is its parent.
  Press({100, 1800});
  Release({100, 1800});
  EXPECT_EQ(log.back(), "click tab");
}

TEST_F(UIRouting, PointerOverControlAnswersForTheInput) {
  MakeButton(scene.Root(), "ok", {100, 100, 300, 120});
  SceneObject& text = scene.Root().CreateChild("caption");
  text.AddComponent<UIRect>().Place({0, 0}, {100, 600}, {300, 100}, {0, 0});
  text.AddComponent<Label>("just text");  // labels let the pointer through
  SceneObject& hidden = MakeButton(scene.Root(), "hidden", {100, 900, 300, 100});
  hidden.SetActive(false);
  struct Case {
    Vec2 at;
    bool over;
  } cases[] = {{{150, 150}, true}, {{50, 50}, false}, {{150, 650}, false}, {{150, 950}, false}};
  // In turn: on the button, on empty screen, on the label, and on the inactive button. Each case
  // resets the input first, and the injected press counts only once BeginFrame has run.
  for (const Case& c : cases) {
    Input::Instance().Reset();
    Input::Instance().InjectPress(c.at);
    Input::Instance().BeginFrame();
    EXPECT_EQ(Input::Instance().IsPointerOverControl(), c.over) << c.at.x << "," << c.at.y;
  }
  // Without a UI system nothing is a control.
  ui->SetEnabled(false);
  EXPECT_FALSE(Input::Instance().IsPointerOverControl());
}

TEST_F(UIRouting, AButtonDestroyedByItsOwnClickIsSafe) {
  SceneObject& b = MakeButton(scene.Root(), "close", {100, 100, 300, 120});
  // Destroy is deferred, so the button is still alive while the rest of the release is handled.
  // After the step below b dangles, which is why the button is then looked up by name.
  b.GetComponent<Button>()->onClick.AddListener([&b] { b.Destroy(); });
  Press({150, 150});
  Release({150, 150});
  scene.Step(1 / 60.0f);
  EXPECT_EQ(scene.Root().Find("close"), nullptr);
  Press({150, 150});
  Release({150, 150});
  // The second press and release add nothing, since no control is left at that point.
  EXPECT_EQ(log, (std::vector<std::string>{"down close", "up close", "click close"}));
}

TEST_F(UIRouting, DraggingAScrollViewScrollsAndTakesThePressFromItsButton) {
  SceneObject& view = scene.Root().CreateChild("view");
  view.AddComponent<UIRect>().Place({0, 0}, {0, 400}, {1080, 1000}, {0, 0});
  auto& sv = view.AddComponent<ScrollView>();
  SceneObject& content = view.CreateChild("content");
  content.AddComponent<UIRect>().Place({0, 0}, {0, 0}, {1080, 2500}, {0, 0});
  MakeButton(content, "item", {100, 100, 400, 200});     // on screen at y 500..700
  MakeButton(content, "far", {100, 2000, 400, 200});     // below the viewport
  // The content is 2500 high and the viewport 1000, so 1500 can be scrolled.
  EXPECT_FLOAT_EQ(sv.MaxOffset(), 1500);

  // Outside the viewport's clip nothing is hit, even where the content lies.
  EXPECT_EQ(UISystem::ControlAt(scene, {150, 2450}), nullptr);

  Press({200, 600});
  Move({200, 560});  // beyond the drag threshold: a scroll
  Move({200, 300});
  EXPECT_TRUE(sv.IsDragging());
  // The offset is the whole way from the press, 600 - 300; the distance spent on passing the
  // threshold is not lost.
  EXPECT_FLOAT_EQ(sv.Offset(), 300);
  Release({200, 300});
  // The item saw the press first, so it gets its "up" to end it, but no click once the drag has
  // become a scroll.
  EXPECT_EQ(log, (std::vector<std::string>{"down item", "up item"}));

  sv.SetOffset(5000);  // clamped
  EXPECT_FLOAT_EQ(sv.Offset(), 1500);
  // The far button is now at 400 + 2000 - 1500 = 900.
  log.clear();
  Press({150, 950});
  Release({150, 950});
  EXPECT_EQ(log.back(), "click far");
}

TEST_F(UIRouting, AFlungScrollViewGlidesAndStopsAtItsEnd) {
  SceneObject& view = scene.Root().CreateChild("view");
  view.AddComponent<UIRect>().Place({0, 0}, {0, 0}, {1080, 1000}, {0, 0});
  auto& sv = view.AddComponent<ScrollView>();
  SceneObject& content = view.CreateChild("content");
  content.AddComponent<UIRect>().Place({0, 0}, {0, 0}, {1080, 1600}, {0, 0});
  Press({500, 800});
  Move({500, 760});
  Move({500, 700});  // 60 px in the last frame: 3600 px/s upward
  Release({500, 700});
  // Read before any step, because the glide only moves on in Step. So far the offset is just the
  // drag, 800 - 700 = 100.
  const float released = sv.Offset();
  EXPECT_FLOAT_EQ(released, 100);
  scene.Step(1 / 60.0f);
  EXPECT_GT(sv.Offset(), released);
  // Four seconds of frames, ample for the remaining 500 px at this speed; the glide must stop at
  // the limit and not run past it.
  for (int i = 0; i < 240; ++i) scene.Step(1 / 60.0f);
  EXPECT_FLOAT_EQ(sv.Offset(), sv.MaxOffset());  // 600: the glide ends at the bottom
  EXPECT_FLOAT_EQ(UIRect::RectOf(content).y, -600);
}

TEST_F(UIRouting, SlidersFollowTheDragAndClamp) {
  SceneObject& o = scene.Root().CreateChild("volume");
  o.AddComponent<UIRect>().Place({0, 0}, {100, 100}, {800, 60}, {0, 0});
  auto& s = o.AddComponent<Slider>();
  std::vector<float> seen;
  s.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  // The value follows the pointer's place along the width: (300 - 100) / 800 = 0.25 here, and 0.5
  // after the move to x 500.
  Press({300, 130});
  Move({500, 400});  // vertical moves do not matter
  Release({500, 400});
  EXPECT_NEAR(s.Value(), 0.5f, 1e-4f);
  // One notice for the press and one for the move; the release at the same place changes nothing
  // and sends none.
  EXPECT_EQ(seen.size(), 2u);

  s.minValue = 0;
  s.maxValue = 20;
  s.wholeNumbers = true;
  s.SetValue(7.6f);
  EXPECT_FLOAT_EQ(s.Value(), 8);
  s.SetValue(99);
  EXPECT_FLOAT_EQ(s.Value(), 20);
  // NaN compares false with both limits, so a plain clamp would let it through. The slider has to
  // end on a real number, here its lower limit.
  s.SetValue(NAN);
  EXPECT_FLOAT_EQ(s.Value(), 0);
  // Dividing by the range would be 0 / 0 here, so the slider has to answer 0 instead.
  s.maxValue = s.minValue = 3;  // an empty range has no fraction
  EXPECT_FLOAT_EQ(s.NormalizedValue(), 0);
}

TEST_F(UIRouting, APressedButtonDrawsSqueezedAndDarker) {
  SceneObject& b = MakeButton(scene.Root(), "ok", {100, 100, 400, 200});
  SceneObject& caption = b.CreateChild("caption");
  caption.AddComponent<UIRect>().Stretch();
  caption.AddComponent<Label>("OK");
  auto renderer = Renderer::CreateHeadless();
  ASSERT_TRUE(renderer);
  renderer->SetScene(&scene);
  std::vector<DrawCall> calls;
  // Collects each draw call in drawing order: the button's panel first, then its caption. The list
  // is cleared between frames so the two can be compared.
  renderer->SetDrawHook([&](const DrawCall& c) { calls.push_back(c); });
  renderer->DrawFrame();
  ASSERT_EQ(calls.size(), 2u);
  ExpectRect(calls[0].rect, {100, 100, 400, 200});
  Press({300, 200});
  calls.clear();
  renderer->DrawFrame();
  ASSERT_EQ(calls.size(), 2u);
  // 0.95 around the centre (300, 200), children too; the hit rectangle stays whole.
  ExpectRect(calls[0].rect, {110, 105, 380, 190});
  // The caption is stretched over the whole button, so it must come out with the same squeezed
  // rectangle.
  ExpectRect(calls[1].rect, {110, 105, 380, 190});
  // If the hit rectangle shrank too, a press near the edge, at x 105 for example, would fall off
  // the button as soon as it was squeezed to start at 110.
  ExpectRect(UIRect::RectOf(b), {100, 100, 400, 200});
  EXPECT_LT(b.GetComponent<Button>()->StateTint().r, 1.0f);
  Release({300, 200});
}

TEST(UILabel, AutoShrinkFitsLongTextIntoItsBox) {
  Scene scene;
  SceneObject& o = scene.Root().CreateChild("title");
  auto& label = o.AddComponent<Label>("Collection of every bunny in the garden", 60);
  const Rect box{0, 0, 400, 90};
  EXPECT_FLOAT_EQ(label.FittedSize(box), 60);  // off: the size stays
  label.autoShrink = true;
  const float fitted = label.FittedSize(box);
  EXPECT_LT(fitted, 60);
  EXPECT_GE(fitted, 30);  // never below half
  // Shrinking is still on, but the text fits this box at 60, so the size is left alone.
  EXPECT_FLOAT_EQ(label.FittedSize({0, 0, 5000, 200}), 60);
}

// ---------------------------------------------------------------- events

TEST(UIEventList, RemovingDuringInvokeAndOwnedListeners) {
  UIEvent<> ev;
  int a = 0, b = 0;
  int idA = 0;
  // The id is known only once AddListener returns, so the listener captures the variable by
  // reference and reads it when it runs.
  idA = ev.AddListener([&] {
    ++a;
    ev.RemoveListener(idA);
  });
  ev.AddListener([&] { ++b; });
  ev.Invoke();
  ev.Invoke();
  EXPECT_EQ(a, 1);
  // Both calls reached the second listener: removing the first one in the middle of a call must
  // not make the next be skipped.
  EXPECT_EQ(b, 2);

  Scene scene;
  SceneObject& owner = scene.Root().CreateChild("owner");
  int owned = 0;
  // Tied to an object: once the owner is destroyed the listener is no longer called and no longer
  // counted.
  ev.AddListener(owner, [&] { ++owned; });
  ev.Invoke();
  owner.Destroy();
  scene.Step(0.016f);
  ev.Invoke();
  EXPECT_EQ(owned, 1);
  // Only the second listener is left; the first removed itself and the third went with its owner.
  EXPECT_EQ(ev.ListenerCount(), 1u);
}

// ---------------------------------------------------------------- harness rectangles

TEST(UIScreenRect, ControlsSpritesHitAreasAndNothing) {
  Scene scene;
  SceneObject& control = scene.Root().CreateChild("control");
  control.AddComponent<UIRect>().Place({0, 0}, {10, 20}, {30, 40}, {0, 0});
  // A control already has its rectangle in screen pixels, so it comes back unchanged.
  ExpectRect(*ScreenRectOf(control), {10, 20, 30, 40});

  SceneObject& sprite = scene.Root().CreateChild("sprite");
  sprite.GetTransform().position = {1.7f, 0};
  sprite.AddComponent<SpriteRenderer>("emoji:🥕", Vec2{1.5f, 1.5f});
  // One world unit is 100 px and the world origin is the screen centre (540, 960). The sprite's
  // centre is at 540 + 170 = 710, less half of 150 gives 635.
  ExpectRect(*ScreenRectOf(sprite), {635, 885, 150, 150});

  SceneObject& slot = scene.Root().CreateChild("slot");
  slot.GetTransform().position = {0, -1.7f};
  slot.AddComponent<BoxCollider>(Vec2{1.6f, 1.6f});
  // World y points up and screen y down, so -1.7 lies below the centre: 960 + 170 = 1130, less
  // half of 160 gives 1050.
  ExpectRect(*ScreenRectOf(slot), {460, 1050, 160, 160});

  // With no rectangle, sprite or collider there is nothing to measure, and the answer is empty
  // rather than a zero-sized rectangle.
  EXPECT_FALSE(ScreenRectOf(scene.Root().CreateChild("empty")).has_value());
}

}  // namespace
}  // namespace hg
