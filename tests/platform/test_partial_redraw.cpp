// Headless frames repaint only what changed: the picture must be the one a whole repaint
// makes, frame after frame, whatever changed (moves, turns, mirrors, fades, text, order,
// clipped scroll content, things appearing and going, caches dropped mid-frame).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UIRect.h"

namespace hg {
namespace {

// Counts the pixels that differ. Pictures of unequal size, or empty ones, give -1, so a failed
// read can't be mistaken for the 0 of a perfect match.
long Differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  if (a.size() != b.size() || a.empty()) return -1;
  long n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

// Draws one scene with two renderers, one repainting just what changed and one painting
// everything, and compares the pixels. The whole repaint serves as the reference, so no stored
// pictures are needed.
class PartialRedraw : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLogToStderr(false);
    partial = Renderer::CreateHeadless();
    whole = Renderer::CreateHeadless();
    ASSERT_TRUE(partial && whole);
    whole->SetPartialRedraw(false);
    // Guards the comparison itself: if both renderers worked in the same mode, the tests would
    // pass without testing anything.
    ASSERT_TRUE(partial->PartialRedraw());
    ASSERT_FALSE(whole->PartialRedraw());
    partial->SetScene(&scene);
    whole->SetScene(&scene);
  }
  void TearDown() override {
    // The renderers were given a pointer to the scene, so they go first. The scene is also
    // declared before them, which keeps it alive longer in any case.
    partial.reset();
    whole.reset();
    SetLogToStderr(true);
  }
  // Draws a frame with both and tells how many pixels differ.
  long Compare() {
    // Both draw on every call. The partial renderer builds on its own last picture, so a spot it
    // missed stays wrong and shows up in this or a later comparison.
    partial->DrawFrame();
    whole->DrawFrame();
    std::vector<std::uint32_t> a, b;
    if (!partial->ReadPixels(a) || !whole->ReadPixels(b)) return -1;
    return Differing(a, b);
  }
  // Returns the new component by reference, so callers set colour, order or flip directly on what
  // the scene holds.
  SpriteRenderer& Sprite(const std::string& name, const std::string& picture, Vec2 at, Vec2 size, const char* layer = "Default") {
    SceneObject& o = scene.Root().CreateChild(name);
    o.GetTransform().position = at;
    return o.AddComponent<SpriteRenderer>(picture, size, layer);
  }

  Scene scene;
  std::unique_ptr<Renderer> partial, whole;
};

TEST_F(PartialRedraw, EveryKindOfChangeGivesTheSamePictureAsAWholeRepaint) {
  Sprite("sky", "shape:square", {0, 0}, {7.0f, 9.0f}, "Background").color = {160, 214, 240, 255};
  SpriteRenderer& mover = Sprite("mover", "emoji:🥕", {-3, -2}, {1.6f, 1.6f});
  SpriteRenderer& star = Sprite("star", "shape:star", {2, -4}, {1.4f, 1.4f});
  star.color = {255, 200, 60, 255};
  SpriteRenderer& under = Sprite("under", "shape:circle", {0, 3}, {2.0f, 2.0f});
  under.color = {200, 80, 80, 255};
  // Placed 0.6 and 0.2 units from the sprite before it, both 2 units wide, so they overlap.
  // Without the overlap the later change of order would not be visible.
  SpriteRenderer& over = Sprite("over", "shape:rounded", {0.6f, 3.2f}, {2.0f, 2.0f});
  over.color = {80, 80, 200, 255};
  SceneObject& ui = scene.Root().CreateChild("ui");
  ui.AddComponent<UIRect>().Stretch();
  SceneObject& card = ui.CreateChild("card");
  card.AddComponent<UIRect>(Vec2{0.5f, 0.2f}, Vec2{0, 0}, Vec2{700, 260});
  card.AddComponent<Panel>();
  SceneObject& title = card.CreateChild("title");
  title.AddComponent<UIRect>().Stretch(20, 20, 20, 20);
  Label& label = title.AddComponent<Label>("5/30", 64);
  SceneObject& list = ui.CreateChild("list");
  list.AddComponent<UIRect>(Vec2{0.5f, 0.8f}, Vec2{0, 0}, Vec2{600, 300});
  list.AddComponent<Panel>(Panel::Fill({250, 240, 220, 255}, {240, 226, 200, 255}, 20));
  ScrollView& scroll = list.AddComponent<ScrollView>();
  SceneObject& content = list.CreateChild("content");
  content.AddComponent<UIRect>(Vec2{0.5f, 0}, Vec2{0, 0}, Vec2{600, 900}).pivot = {0.5f, 0};
  // The rows are 150 apart in a content 900 high, while the list shows 300. Some rows therefore
  // lie outside the clip, and scrolling brings others in.
  for (int i = 0; i < 6; ++i) {
    SceneObject& row = content.CreateChild("row");
    row.AddComponent<UIRect>(Vec2{0.5f, 0}, Vec2{0, 80.0f + 150.0f * static_cast<float>(i)}, Vec2{520, 120});
    row.AddComponent<Image>(i % 2 ? "emoji:💧" : "emoji:⭐");
  }
  // Declared outside the steps because one step creates the sprite and a later one switches it
  // off.
  SpriteRenderer* late = nullptr;

  // The steps add up: each starts from the scene the one before left behind, so their order
  // matters. Removing the step that creates the late sprite would leave a null pointer for the
  // step that hides it.
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"first frame", [] {}},
      {"nothing changed", [] {}},
      {"a sprite moves", [&] { mover.Owner().GetTransform().position = {-2.2f, -1.5f}; }},
      {"a sprite turns", [&] { star.Owner().GetTransform().rotation = 33; }},
      {"turns on and is mirrored", [&] {
         star.Owner().GetTransform().rotation = 71;
         star.flipX = true;
       }},
      {"a sprite fades", [&] { mover.color.a = 120; }},
      {"the text changes", [&] { label.text = "12/30"; }},
      {"two sprites swap order", [&] { under.order = 5; }},
      {"the scroll content moves under its clip", [&] { scroll.SetOffset(170); }},
      {"a sprite appears", [&] { late = &Sprite("late", "shape:heart", {3, 0}, {1.0f, 1.0f}); }},
      {"a control fades", [&] { card.GetComponent<UIRect>()->alpha = 0.5f; }},
      {"a sprite and a control go away", [&] {
         late->Owner().SetActive(false);
         title.SetActive(false);
       }},
      {"everything moves at once", [&] {
         // Moves the objects directly under the root by an uneven amount, so many areas change in
         // the same frame.
         for (SceneObject* o : scene.Root().Children()) o->GetTransform().position = o->GetTransform().position + Vec2{0.37f, -0.21f};
       }},
      {"caches dropped between frames", [&] { partial->ClearCaches(); }},
  };
  for (const auto& [name, change] : steps) {
    change();
    // Zero means an exact match, with no tolerance for edges or blending. The step's name tells
    // which kind of change broke it.
    EXPECT_EQ(Compare(), 0) << name;
  }
}

TEST_F(PartialRedraw, AnUnchangedFrameRepaintsNothingAndASmallMoveRepaintsLittle) {
  Sprite("sky", "shape:square", {0, 0}, {4.0f, 4.0f}, "Background").color = {160, 214, 240, 255};
  SpriteRenderer& dot = Sprite("dot", "shape:circle", {0, 0}, {0.5f, 0.5f});
  partial->DrawFrame();
  EXPECT_EQ(partial->PixelsRepainted(), 1080u * 1920u) << "the first frame is painted whole";
  partial->DrawFrame();
  // A count of zero also shows that the number is for the last frame and isn't added up over
  // frames.
  EXPECT_EQ(partial->PixelsRepainted(), 0u);
  dot.Owner().GetTransform().position = {0.2f, 0};
  partial->DrawFrame();
  EXPECT_GT(partial->PixelsRepainted(), 0u);
  // A fiftieth of the screen is 41472 pixels. That has to cover the place the dot left as well as
  // the one it moved to, since the old spot must be painted over.
  EXPECT_LT(partial->PixelsRepainted(), 1080u * 1920u / 50) << "only around the dot";
  // Repainting whole on request, and back.
  partial->SetPartialRedraw(false);
  EXPECT_FALSE(partial->PartialRedraw());
  // Nothing is drawn between switching off and on again, yet the next frame still has to be whole:
  // the switch alone makes the kept picture count as out of date.
  partial->SetPartialRedraw(true);
  partial->DrawFrame();
  EXPECT_EQ(partial->PixelsRepainted(), 1080u * 1920u) << "switched back on, the next frame starts whole";
}

// A control that drops every cached texture in the middle of its own drawing.
class CacheDropper : public Graphic {
 public:
  // Moves the circle sideways and the star down, while the panel and the text stay put. A frame
  // thus mixes changed and unchanged drawing around the cache drop.
  float shift = 0;
  // Two things are drawn before the caches are dropped and two after. The first two must still
  // reach the picture although their textures are gone from the cache, and the others need theirs
  // made anew.
  void Draw(Renderer& r, const ControlDraw& d) override {
    r.DrawPicture("shape:circle", {d.rect.x + shift, d.rect.y, 200, 200}, {255, 0, 0, 255});
    r.DrawPanel({d.rect.x, d.rect.y + 300, 400, 200}, PanelStyle{});
    r.ClearCaches();
    r.DrawPicture("shape:star", {d.rect.x + 200, d.rect.y + shift, 150, 150}, {0, 0, 255, 128}, 30.0f);
    r.DrawText("Hopgrove", {d.rect.x, d.rect.y + 600, 600, 100}, TextStyle{});
  }
};

TEST_F(PartialRedraw, TexturesDroppedInTheMiddleOfAFrameAreStillPaintedRight) {
  SceneObject& o = scene.Root().CreateChild("dropper");
  o.AddComponent<UIRect>(Vec2{0.3f, 0.3f}, Vec2{0, 0}, Vec2{600, 800});
  CacheDropper& dropper = o.AddComponent<CacheDropper>();
  // The first pass paints everything and the second repeats it unchanged, so the caches also drop
  // in a frame with nothing new to show. The last two shift by a whole and by a fractional amount.
  for (float shift : {0.0f, 0.0f, 12.0f, 40.5f}) {
    dropper.shift = shift;
    EXPECT_EQ(Compare(), 0) << shift;
  }
}

}  // namespace
}  // namespace hg
