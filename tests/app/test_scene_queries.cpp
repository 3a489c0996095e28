// `click` and `tree` against a small hand-built scene: which objects count as visible, how a
// name path is matched, where the tap lands, and the printed tree's format.
#include <gtest/gtest.h>

#include <sstream>

#include "app/SceneQueries.h"
#include "app/Script.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRect.h"

namespace hg {
namespace {

// Stands in for the app so that script commands can run on a scene alone. Pointer events are kept
// as text and CurrentScene hands out the test's scene; the other overrides do nothing or return
// fixed values. It holds the scene by reference, so the scene must outlive it.
class SceneHost : public HarnessHost {
 public:
  explicit SceneHost(Scene& s) : scene(s) {}
  Scene& scene;
  std::vector<std::string> taps;
  void RunFrames(long long) override {}
  void RunFor(double) override {}
  void Away(double) override {}
  void Restart(double) override {}
  void Pointer(PointerAction a, float x, float y) override {
    std::ostringstream s;
    // Default stream formatting prints whole floats without decimals, so a press at 640, 760 is
    // recorded as "press 640 760".
    s << (a == PointerAction::Press ? "press " : a == PointerAction::Release ? "release " : "move ") << x << " " << y;
    taps.push_back(s.str());
  }
  std::string Screenshot(const std::filesystem::path&) override { return {}; }
  std::string PlayerStateJson() override { return "{}"; }
  std::string LoadPlayerState(const std::string&) override { return {}; }
  Scene* CurrentScene() override { return &scene; }
  bool StopRequested() const override { return false; }
};

class SceneQueryTest : public testing::Test {
 protected:
  void SetUp() override {
    // The camera is shared, so each test sets it again. The expected numbers follow from 100 px
    // per unit, the world origin at screen (540, 960) and screen y growing downwards: world (1, 2)
    // lands at 540 + 100 = 640 and 960 - 200 = 760.
    Camera::Main().orthographicSize = 9.6f;
    Camera::Main().position = {0, 0};
    SceneObject& page = scene.Root().CreateChild("Page");
    // A world sprite 1 x 1 unit at world (1, 2): screen centre (640, 760), 100 px square.
    SceneObject& a = page.CreateChild("Twin");
    a.GetTransform().position = {1, 2};
    a.AddComponent<SpriteRenderer>("shape:circle", Vec2{1, 1});
    SceneObject& box = page.CreateChild("Box");
    SceneObject& b = box.CreateChild("Twin");
    // Nothing here or in Box is moved, so this sprite is centred on (540, 960). At 2 x 1 units it
    // covers 200 x 100 px from (440, 910).
    b.AddComponent<SpriteRenderer>("shape:circle", Vec2{2, 1});
    // A control with a label.
    SceneObject& button = scene.Root().CreateChild("Button");
    button.AddComponent<UIRect>().Place({0, 0}, {100, 200}, {300, 80}, {0, 0});
    // The quotes and the line break are there for the tree test, which expects both to be escaped.
    button.AddComponent<Label>("Say \"hi\"\nthere");
    // Hidden things are never clicked.
    SceneObject& hidden = scene.Root().CreateChild("Hidden");
    // It gets a sprite with a real size, so being inactive is the one thing that keeps it from
    // being clicked.
    hidden.AddComponent<SpriteRenderer>("shape:circle", Vec2{1, 1});
    hidden.SetActive(false);
    scene.Root().CreateChild("Empty");
  }
  void TearDown() override { scene.Clear(); }

  std::pair<int, std::string> Click(const std::string& name) {
    SceneHost host(scene);
    std::ostringstream out;
    // The script goes straight to RunScript without CheckScript, so these results come from
    // running the command.
    const ScriptResult r = RunScript(SplitScript("click " + name), host, out);
    // Each call replaces the earlier record, so taps holds just the events of the latest Click.
    taps = host.taps;
    return {r.exitCode, r.error};
  }

  Scene scene;
  std::vector<std::string> taps;
};

TEST_F(SceneQueryTest, ClickTapsTheCentreOfTheOneMatch) {
  // Only one path matches: Root/Page/Box/Twin ends in "Box/Twin", so "Page/Twin" does not fit it.
  EXPECT_EQ(Click("Page/Twin"), (std::pair<int, std::string>{0, ""}));
  EXPECT_EQ(taps, (std::vector<std::string>{"press 640 760", "release 640 760"}));
  EXPECT_EQ(Click("Button").first, 0);
  // The control covers 300 x 80 px from (100, 200), so its centre is (100 + 150, 200 + 40).
  EXPECT_EQ(taps, (std::vector<std::string>{"press 250 240", "release 250 240"}));
  EXPECT_EQ(Click("Box/Twin").first, 0);
}

TEST_F(SceneQueryTest, ClickRefusesNoneOrSeveral) {
  EXPECT_EQ(Click("Twin"), (std::pair<int, std::string>{2, "script:1: click: 2 visible objects match 'Twin': "
                                                           "Root/Page/Twin, Root/Page/Box/Twin"}));
  EXPECT_EQ(Click("Hidden"), (std::pair<int, std::string>{2, "script:1: click: no visible object or control named 'Hidden'"}));
  EXPECT_EQ(Click("Empty").first, 2) << "an object that shows nothing has no centre";
  EXPECT_EQ(Click("win").first, 2) << "whole names only";
  EXPECT_TRUE(taps.empty());
}

TEST_F(SceneQueryTest, PathEndingsMatchOnNameBoundaries) {
  EXPECT_TRUE(PathEndsWith("Root/Page/Box/Twin", "Twin"));
  EXPECT_TRUE(PathEndsWith("Root/Page/Box/Twin", "Box/Twin"));
  EXPECT_TRUE(PathEndsWith("Root/Page/Box/Twin", "Root/Page/Box/Twin"));
  EXPECT_FALSE(PathEndsWith("Root/Page/Box/Twin", "x/Twin"));
  EXPECT_FALSE(PathEndsWith("Root/Page/Box/Twin", "win"));
  // An empty name matches nothing, although an empty string is a suffix of every path.
  EXPECT_FALSE(PathEndsWith("Root/Page/Box/Twin", ""));
}

TEST_F(SceneQueryTest, TreeFormat) {
  // Root itself is not printed, and each level below its children adds two spaces. The four
  // numbers are left, top, width and height in pixels: the first Twin, centred on (640, 760),
  // starts at 640 - 50 = 590 and 760 - 50 = 710. An object that shows nothing gets a dash, while
  // an inactive one still gets its rectangle.
  EXPECT_EQ(SceneTreeText(scene),
            "Page active -\n"
            "  Twin active 590 710 100 100\n"
            "  Box active -\n"
            "    Twin active 440 910 200 100\n"
            "Button active 100 200 300 80 \"Say \\\"hi\\\"\\nthere\"\n"
            "Hidden inactive 490 910 100 100\n"
            "Empty active -\n");
}

}  // namespace
}  // namespace hg
