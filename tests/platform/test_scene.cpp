// The scene model: lifecycle order, activation chains, deferred destruction, safe references.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Scene.h"

namespace hg {
namespace {

using Log = std::vector<std::string>;

// Writes every lifecycle notice it gets as "<tag>.<Notice>".
class Recorder : public Component {
 public:
  // The log is kept by reference and the tag by value, so the log must outlive the recorder,
  // including its teardown notices.
  Recorder(Log& log, std::string tag) : log_(log), tag_(std::move(tag)) {}
  // Runs right after "Update" is logged, so notices caused by the hook follow the component's own
  // entry. An empty hook is skipped.
  std::function<void()> onUpdate;
  std::function<void()> onStart;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override {
    Note("Start");
    if (onStart) onStart();
  }
  void Update(float) override {
    Note("Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate(float) override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }

 private:
  void Note(const char* what) { log_.push_back(tag_ + "." + what); }
  Log& log_;
  std::string tag_;
};

// Each test gets its own scene and log. Tests change the scene, step it, and compare the notices
// written since the last look.
class SceneTest : public ::testing::Test {
 protected:
  // Hands over the notices so far and leaves the log empty, so each expectation covers just what
  // happened since the previous Take.
  Log Take() { return std::exchange(log, {}); }
  Recorder& Add(SceneObject& o, const std::string& tag) { return o.AddComponent<Recorder>(log, tag); }
  Log log;  // outlives the scene, whose teardown still writes to it
  // Members are destroyed in reverse order of declaration, so the scene must stay declared after
  // the log.
  Scene scene;
};

TEST_F(SceneTest, LifecycleRunsInOrderAcrossFrames) {
  SceneObject& a = scene.Root().CreateChild("A");
  // Awake and OnEnable run inside AddComponent itself; Start waits for the next step.
  Add(a, "a");
  EXPECT_EQ(Take(), (Log{"a.Awake", "a.OnEnable"}));
  scene.Step(0.1f);
  EXPECT_EQ(Take(), (Log{"a.Start", "a.Update", "a.LateUpdate"}));
  scene.Step(0.1f);
  EXPECT_EQ(Take(), (Log{"a.Update", "a.LateUpdate"}));
  // Destroy only marks the object. The step below skips its Update and LateUpdate, then writes
  // OnDisable and OnDestroy and unlinks it from the root.
  a.Destroy();
  EXPECT_TRUE(Take().empty()) << "destroy waits for the end of a frame step";
  scene.Step(0.1f);
  EXPECT_EQ(Take(), (Log{"a.OnDisable", "a.OnDestroy"})) << "a destroyed object gets no more Updates";
  EXPECT_EQ(scene.Root().Children().size(), 0u);
}

TEST_F(SceneTest, ObjectsCreatedDuringAFrameStartOnTheNextStep) {
  SceneObject& a = scene.Root().CreateChild("A");
  Recorder& ra = Add(a, "a");
  scene.Step(0.1f);
  Take();
  bool once = true;
  ra.onUpdate = [&] {
    // The flag limits the hook to one B; without it each further step would add another child and
    // change the expected log.
    if (std::exchange(once, false)) Add(scene.Root().CreateChild("B"), "b");
  };
  scene.Step(0.1f);
  // B is awake and enabled at once, but gets no Start, Update or LateUpdate in the step that
  // created it.
  EXPECT_EQ(Take(), (Log{"a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
  scene.Step(0.1f);
  // The step works in passes over all components: pending Starts, then each Update, then each
  // LateUpdate. That is why b.Start comes before a.Update.
  EXPECT_EQ(Take(), (Log{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(SceneTest, DestroyDuringUpdateSkipsTheRestOfTheFrameAndIsSafe) {
  SceneObject& a = scene.Root().CreateChild("A");
  SceneObject& b = scene.Root().CreateChild("B");
  Recorder& ra = Add(a, "a");
  Add(b, "b");
  scene.Step(0.1f);
  Take();
  // a destroys b and itself in its Update; b gets no further notices but OnDisable/OnDestroy.
  ra.onUpdate = [&] {
    b.Destroy();
    a.Destroy();
    a.Destroy();  // twice is harmless
  };
  scene.Step(0.1f);
  // Teardown follows the order of the Destroy calls, not of creation: b goes before a. The second
  // call on a adds no second pair of notices, and a loses its LateUpdate too.
  EXPECT_EQ(Take(), (Log{"a.Update", "b.OnDisable", "b.OnDestroy", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_TRUE(scene.Root().Children().empty());
  scene.Step(0.1f);
  EXPECT_TRUE(Take().empty());
}

TEST_F(SceneTest, SetActiveChainsDisableAndReenableDescendants) {
  SceneObject& parent = scene.Root().CreateChild("P");
  SceneObject& child = parent.CreateChild("C");
  SceneObject& grandchild = child.CreateChild("G");
  Add(parent, "p");
  Add(child, "c");
  Add(grandchild, "g");
  scene.Step(0.1f);
  Take();

  // The change spreads downwards, parent before child, within the call; no step is needed.
  child.SetActive(false);
  EXPECT_EQ(Take(), (Log{"c.OnDisable", "g.OnDisable"}));
  EXPECT_FALSE(grandchild.ActiveInHierarchy());
  // ActiveSelf is the object's own flag and stays true, which is how G comes back later without
  // being set itself.
  EXPECT_TRUE(grandchild.ActiveSelf());

  parent.SetActive(false);  // child already inactive: only the parent's component changes
  EXPECT_EQ(Take(), (Log{"p.OnDisable"}));
  // Only C's own flag changes here. It takes effect when P is activated below, and then C and G
  // are enabled along with it.
  child.SetActive(true);  // still under an inactive parent
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(child.ActiveInHierarchy());

  scene.Step(0.1f);
  EXPECT_TRUE(Take().empty()) << "inactive objects get no Update";

  parent.SetActive(true);
  // No Start follows in the log: SetActive sends only OnEnable, and these components had already
  // started in the first step.
  EXPECT_EQ(Take(), (Log{"p.OnEnable", "c.OnEnable", "g.OnEnable"}));
}

TEST_F(SceneTest, StartWaitsUntilTheComponentIsFirstEnabled) {
  SceneObject& a = scene.Root().CreateChild("A");
  a.SetActive(false);
  // Adding to an inactive object still runs Awake; only OnEnable is held back.
  Recorder& r = Add(a, "a");
  EXPECT_EQ(Take(), (Log{"a.Awake"}));
  scene.Step(0.1f);
  EXPECT_TRUE(Take().empty());
  // A component is enabled only while its own flag is set and its object is active. Clearing the
  // flag before activating the object keeps OnEnable back until both hold.
  r.SetEnabled(false);
  a.SetActive(true);
  EXPECT_TRUE(Take().empty());
  r.SetEnabled(true);
  EXPECT_EQ(Take(), (Log{"a.OnEnable"}));
  // The earlier step did not use up the pending Start, so it runs now, before the first Update.
  scene.Step(0.1f);
  EXPECT_EQ(Take(), (Log{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(SceneTest, ComponentsAddedAndRemovedDuringUpdate) {
  SceneObject& a = scene.Root().CreateChild("A");
  Recorder& ra = Add(a, "a");
  Recorder& rb = Add(a, "b");
  scene.Step(0.1f);
  Take();
  bool once = true;
  ra.onUpdate = [&] {
    if (!std::exchange(once, false)) return;
    // b is dropped from the rest of this step, so its Update is missing, but its OnDisable and
    // OnDestroy wait until after LateUpdate. The added c is awake at once and starts on the next
    // step.
    a.RemoveComponent(rb);
    Add(a, "c");
  };
  scene.Step(0.1f);
  EXPECT_EQ(Take(), (Log{"a.Update", "c.Awake", "c.OnEnable", "a.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
  EXPECT_EQ(a.Components().size(), 2u);
  // With two recorders left, the lookup returns the first in order of adding, which is still ra.
  EXPECT_EQ(a.GetComponent<Recorder>(), &ra);
  scene.Step(0.1f);
  EXPECT_EQ(Take(), (Log{"c.Start", "a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}));
}

TEST_F(SceneTest, ClearDestroysEverythingAndAppNoticesReachEnabledComponents) {
  SceneObject& a = scene.Root().CreateChild("A");
  SceneObject& b = a.CreateChild("B");
  Add(a, "a");
  Recorder& rb = Add(b, "b");
  // Added last, and so last to get the app notices below, although the root is the topmost object.
  Add(scene.Root(), "root");
  rb.SetEnabled(false);
  Take();
  scene.BroadcastApplicationPause(true);
  scene.BroadcastApplicationPause(false);
  scene.BroadcastApplicationQuit();
  EXPECT_EQ(Take(), (Log{"a.Pause", "root.Pause", "a.Resume", "root.Resume", "a.Quit", "root.Quit"}));
  // Called outside a step or notice, Clear does its work before returning. It also removes the
  // root's own components, and these go first. The disabled b has no OnDisable left to get, only
  // OnDestroy.
  scene.Clear();
  EXPECT_EQ(Take(), (Log{"root.OnDisable", "root.OnDestroy", "a.OnDisable", "a.OnDestroy", "b.OnDestroy"}));
  EXPECT_TRUE(scene.Root().Children().empty());
  EXPECT_EQ(scene.ComponentCount(), 0u);
}

// A reload asked for from an app notice (a quit or pause handler) waits until every
// component has had the notice; the handler's own component is not freed under it.
TEST_F(SceneTest, ClearFromAnAppNoticeWaitsForTheEndOfTheNotice) {
  class Reloader : public Component {
   public:
    explicit Reloader(Log& log) : log_(log) {}

   protected:
    void OnApplicationQuit() override {
      GetScene().Clear();
      log_.push_back(Owner().Name() + ".Quit");  // still reads its own object
    }
    void OnApplicationPause(bool) override {
      GetScene().Clear();
      log_.push_back(Owner().Name() + ".Pause");
    }
    Log& log_;
  };
  // The second round refills the same scene, so it also checks that a cleared scene can be used
  // again.
  for (const bool quit : {true, false}) {
    SceneObject& a = scene.Root().CreateChild("A");
    a.AddComponent<Reloader>(log);
    Add(scene.Root().CreateChild("B"), "b");
    scene.Step(0.1f);
    Take();
    if (quit)
      scene.BroadcastApplicationQuit();
    else
      scene.BroadcastApplicationPause(true);
    // The reloader logs no teardown, so only b's appears. b still gets the notice although the
    // clear was requested before its turn.
    EXPECT_EQ(Take(), (Log{quit ? "A.Quit" : "A.Pause", quit ? "b.Quit" : "b.Pause", "b.OnDisable", "b.OnDestroy"}));
    EXPECT_TRUE(scene.Root().Children().empty()) << "the reload is done when the notice is over";
    EXPECT_EQ(scene.ComponentCount(), 0u);
  }
}

// A reload asked for from inside a frame (a button press) takes effect at the end of the step;
// what is built after the request survives it.
TEST_F(SceneTest, ClearDuringAStepIsDeferredAndSparesWhatIsBuiltAfter) {
  SceneObject& old = scene.Root().CreateChild("Old");
  Recorder& r = Add(old, "old");
  scene.Step(0.1f);
  Take();
  bool once = true;
  r.onUpdate = [&] {
    if (!std::exchange(once, false)) return;
    // Clear marks what exists at this moment. "Old" loses its LateUpdate, while "New", made on the
    // next line, is not marked and stays.
    scene.Clear();
    Add(scene.Root().CreateChild("New"), "new");
  };
  scene.Step(0.1f);
  EXPECT_EQ(Take(), (Log{"old.Update", "new.Awake", "new.OnEnable", "old.OnDisable", "old.OnDestroy"}));
  // This must stop the test on failure, because the next line reads the first child.
  ASSERT_EQ(scene.Root().Children().size(), 1u);
  EXPECT_EQ(scene.Root().Children()[0]->Name(), "New");
}

TEST_F(SceneTest, SafeReferencesReadEmptyOnceDestroyed) {
  SceneObject& a = scene.Root().CreateChild("A");
  Recorder& r = Add(a.CreateChild("Child"), "c");
  ObjectRef<SceneObject> objectRef(a);
  ObjectRef<Recorder> componentRef(r);
  // Destroying A takes its child along, so the reference to the child's component must empty as
  // well.
  a.Destroy();
  EXPECT_EQ(objectRef.Get(), &a) << "still there until the end of the frame step";
  EXPECT_TRUE(a.IsDestroyed());
  scene.Step(0.1f);
  // From here on the plain references a and r dangle; only the ObjectRefs may be read.
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
  EXPECT_EQ(componentRef.Get(), nullptr);
}

// Teardown code often detaches from a neighbour component: it must still be reachable.
TEST_F(SceneTest, OnDestroyStillReachesNeighbourComponents) {
  struct Neighbour : Component {};
  struct Leaver : Component {
    bool* out = nullptr;
    void OnDestroy() override { *out = GetComponent<Neighbour>() != nullptr; }
  };
  bool found = false;
  SceneObject& a = scene.Root().CreateChild("A");
  a.AddComponent<Neighbour>();  // torn down first
  // OnDestroy writes through this pointer without a null check, so it must be set before the
  // component can be torn down.
  a.AddComponent<Leaver>().out = &found;
  a.Destroy();
  scene.Step(0.1f);
  EXPECT_TRUE(found);
}

TEST_F(SceneTest, TransformsComposeThroughParents) {
  SceneObject& parent = scene.Root().CreateChild("P");
  parent.GetTransform().position = {10, 0};
  parent.GetTransform().rotation = 90;
  parent.GetTransform().scale = {2, 2};
  SceneObject& child = parent.CreateChild("C");
  child.GetTransform().position = {1, 0};
  // The child's (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2), then moved by
  // (10, 0) to (10, 2).
  const Vec2 w = child.WorldPosition();
  EXPECT_NEAR(w.x, 10, 1e-5);
  EXPECT_NEAR(w.y, 2, 1e-5);
  // Setting runs the same chain backwards: (4, -6) less (10, 0) is (-6, -6), turned back it is
  // (-6, 6), and halved it gives a local position of (-3, 3).
  child.SetWorldPosition({4, -6});
  EXPECT_NEAR(child.WorldPosition().x, 4, 1e-5);
  EXPECT_NEAR(child.WorldPosition().y, -6, 1e-5);

  SceneObject& other = scene.Root().CreateChild("O");
  // The old parent is moved, turned and scaled and the new one is untouched, so the local position
  // has to be rewritten for the world position to stay.
  child.SetParent(other);
  EXPECT_NEAR(child.WorldPosition().x, 4, 1e-5) << "moving keeps the world position";
  EXPECT_EQ(child.Path(), "Root/O/C");
}

TEST_F(SceneTest, PathsAndLookups) {
  SceneObject& board = scene.Root().CreateChild("HomePage").CreateChild("Board");
  SceneObject& slot = board.CreateChild("Slot_3_2");
  scene.Root().CreateChild("Other").CreateChild("Slot_3_2");
  EXPECT_EQ(slot.Path(), "Root/HomePage/Board/Slot_3_2");
  // A lookup path may be just the tail of an object's full path; it need not begin at the root.
  EXPECT_EQ(scene.FindByPath("Board/Slot_3_2"), &slot);
  EXPECT_EQ(scene.FindAllByPath("Slot_3_2").size(), 2u);
  EXPECT_EQ(scene.FindByPath("oard/Slot_3_2"), nullptr) << "matched at a '/' boundary";
  EXPECT_EQ(board.Find("Slot_3_2"), &slot);
  EXPECT_EQ(board.Find("Slot_9_9"), nullptr);
  Add(slot, "s");
  EXPECT_NE(scene.Root().GetComponentInChildren<Recorder>(), nullptr);
  // The recorder sits below Board, so it is now inactive through its parent. The search skips it
  // unless inactive objects are asked for.
  board.SetActive(false);
  EXPECT_EQ(scene.Root().GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_NE(scene.Root().GetComponentInChildren<Recorder>(true), nullptr);
}

}  // namespace
}  // namespace hg
