// The point hit test: layers and masks, shapes through transforms, overlaps, inactive areas.
#include <gtest/gtest.h>

#include "platform/Physics.h"
#include "platform/Templates.h"

namespace hg {
namespace {

// Checks which object a world point hits, how layer names become mask bits, and how named
// templates build objects. The fixture tests put areas in its scene, mostly through Box, then pass
// a point and a mask to HitTest and compare the object in the record. The draw order query is set
// apart from the scene, so TearDown clears it and the next test starts without one. The last two
// tests need no fixture, and the template test empties the registry itself.
class HitTestTest : public ::testing::Test {
 protected:
  void TearDown() override { SetDrawOrderQuery(nullptr); }
  SceneObject& Box(const char* name, Vec2 at, Vec2 size, const char* layer) {
    SceneObject& o = scene.Root().CreateChild(name);
    o.GetTransform().position = at;
    o.AddComponent<BoxCollider>(size).SetLayer(layer);
    return o;
  }
  Scene scene;
};

TEST_F(HitTestTest, FindsTheAreaUnderThePointOnTheMaskedLayers) {
  // A box of 1.7 reaches 0.85 from its centre, so 0.8 is a hit below and 0.9 a miss.
  SceneObject& slot = Box("Slot", {0, 0}, {1.7f, 1.7f}, "Slot");
  SceneObject& bunny = scene.Root().CreateChild("Bunny");
  bunny.GetTransform().position = {5, 5};
  // With radius 0.5, the offset (0.3, 0.3) is about 0.42 from the centre and hits; (0.4, 0.4) is
  // about 0.57 away and misses.
  bunny.AddComponent<CircleCollider>(0.5f).SetLayer("Bunny");

  struct Case {
    Vec2 point;
    std::uint32_t mask;
    SceneObject* expected;
  } cases[] = {
      {{0.8f, -0.8f}, LayerMask({"Slot"}), &slot},
      {{0.9f, 0}, LayerMask({"Slot"}), nullptr},  // just outside the box
      {{0, 0}, LayerMask({"Bunny"}), nullptr},    // masked out
      {{5.3f, 5.3f}, LayerMask({"Slot", "Bunny"}), &bunny},
      {{5.4f, 5.4f}, LayerMask({"Bunny"}), nullptr},  // inside the box around the circle, outside the circle
      {{5, 5}, kAllLayers, &bunny},
  };
  for (const Case& c : cases) {
    const HitRecord hit = HitTest(scene, c.point, c.mask);
    EXPECT_EQ(hit.object, c.expected) << c.point.x << "," << c.point.y;
    // The record carries the asked point on a miss too.
    EXPECT_EQ(hit.point, c.point);
    EXPECT_EQ(static_cast<bool>(hit), c.expected != nullptr);
    if (hit) {
      EXPECT_EQ(hit.collider, hit.object->GetComponent<Collider>());
    }
  }
}

TEST_F(HitTestTest, AreasFollowParentTransforms) {
  SceneObject& board = scene.Root().CreateChild("Board");
  board.GetTransform().position = {10, 0};
  board.GetTransform().scale = {2, 2};
  SceneObject& cell = board.CreateChild("Cell");
  cell.GetTransform().position = {1, 0};  // world (12, 0), 2 x 2 world units
  cell.AddComponent<BoxCollider>(Vec2{1, 1}).SetLayer("Slot");
  // The right edge is at x = 13: the centre 12 plus half the scaled width of 2.
  EXPECT_EQ(HitTest(scene, {12.9f, 0.9f}, kAllLayers).object, &cell);
  EXPECT_EQ(HitTest(scene, {13.1f, 0}, kAllLayers).object, nullptr);
}

TEST_F(HitTestTest, InactiveDisabledAndDestroyedAreasAreNotHit) {
  SceneObject& a = Box("A", {0, 0}, {1, 1}, "Slot");
  a.SetActive(false);
  SceneObject& b = Box("B", {3, 0}, {1, 1}, "Slot");
  b.GetComponent<Collider>()->SetEnabled(false);
  SceneObject& c = Box("C", {6, 0}, {1, 1}, "Slot");
  // The scene is not stepped before the hit test, so a destroyed object must drop out at once.
  c.Destroy();
  for (float x : {0.0f, 3.0f, 6.0f}) EXPECT_FALSE(HitTest(scene, {x, 0}, kAllLayers)) << x;
}

TEST_F(HitTestTest, OverlapsGoToTheOneDrawnOnTop) {
  SceneObject& under = Box("Under", {0, 0}, {2, 2}, "Slot");
  SceneObject& over = Box("Over", {0, 0}, {2, 2}, "Slot");
  EXPECT_EQ(HitTest(scene, {0, 0}, kAllLayers).object, &over) << "without sprites: the later created";

  // With a draw order, the higher sorting layer, then the higher order wins.
  static SceneObject* s_under;
  // The lambdas can use a static without capturing it. It is assigned here rather than
  // initialised, because an initialiser would run only once and keep a stale address if the test
  // were repeated.
  s_under = &under;
  SetDrawOrderQuery([](const SceneObject& o) -> std::optional<DrawOrder> {
    if (&o == s_under) return DrawOrder{3, 0};
    return DrawOrder{2, 50};
  });
  EXPECT_EQ(HitTest(scene, {0, 0}, kAllLayers).object, &under);
  // Both share layer 1 now, so order 7 beats 6 although Over was created later.
  SetDrawOrderQuery([](const SceneObject& o) -> std::optional<DrawOrder> {
    return DrawOrder{1, &o == s_under ? 7 : 6};
  });
  EXPECT_EQ(HitTest(scene, {0, 0}, kAllLayers).object, &under);
}

TEST(Layers, NamesMapToStableIndexes) {
  EXPECT_EQ(LayerIndex("Default"), 0);
  const int slot = LayerIndex("Slot");
  EXPECT_EQ(LayerIndex("Slot"), slot);
  EXPECT_EQ(LayerName(slot), "Slot");
  const int fresh = LayerIndex("SomethingNew");
  EXPECT_GT(fresh, slot);
  // Default has index 0 and so gives bit 1u; the new layer's index must stay below 32 to fit the
  // mask.
  EXPECT_EQ(LayerMask({"Default", "SomethingNew"}), 1u | (1u << fresh));
  EXPECT_EQ(LayerName(99), "");
}

TEST(Templates, InstantiateByName) {
  RegisterTemplate("BunnyObject", [](SceneObject& parent) -> SceneObject& { return parent.CreateChild("Bunny"); });
  Scene scene;
  SceneObject* made = Instantiate("BunnyObject", scene.Root());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Path(), "Root/Bunny");
  EXPECT_EQ(Instantiate("NoSuchThing", scene.Root()), nullptr);
  ClearTemplates();
  EXPECT_FALSE(HasTemplate("BunnyObject"));
}

}  // namespace
}  // namespace hg
