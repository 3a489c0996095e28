// One frame step of a built scene: 200 live objects with components (and hit areas) and 50
// running routines waiting on run time or the next frame.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/Engine.h"
#include "platform/Physics.h"

namespace {

using namespace hg;

class Bob : public Component {
 protected:
  void Update(float dt) override { GetTransform().rotation += dt; }
};

class Pulse : public Component {
 public:
  int beats = 0;
  bool everyFrame = false;
  // Never returns: each pass counts a beat and then suspends, so every Pulse keeps one routine
  // waiting for the whole run.
  Routine Run() {
    while (true) {
      ++beats;
      if (everyFrame)
        co_await NextFrame();
      else
        co_await Seconds(0.25f);
    }
  }

 protected:
  void Start() override { StartRoutine(Run()); }
};

void BuildScene(Scene& scene) {
  SceneObject& board = scene.Root().CreateChild("Board");
  for (int i = 0; i < 200; ++i) {
    SceneObject& o = board.CreateChild("Slot_" + std::to_string(i));
    // Six columns filled row by row: i = 13 gives column 1, row 2, so the position is (1.7, 3.4).
    o.GetTransform().position = {static_cast<float>(i % 6) * 1.7f, static_cast<float>(i / 6) * 1.7f};
    o.AddComponent<Bob>();
    o.AddComponent<BoxCollider>(Vec2{1.7f, 1.7f}).SetLayer("Slot");
    // Even i waits on the next frame, odd i on run time: 25 routines of each kind.
    if (i < 50) o.AddComponent<Pulse>().everyFrame = i % 2 == 0;
  }
}

void BM_FrameStep(benchmark::State& state) {
  Engine engine({.headless = true});
  engine.Init();
  BuildScene(engine.GetScene());
  // One untimed frame first, which keeps the cost of the scene's first frame out of the loop.
  engine.Frame(Engine::kHeadlessDt);
  for (auto _ : state) engine.Frame(Engine::kHeadlessDt);
  state.counters["routines"] = static_cast<double>(engine.GetScene().RoutineCount());
}
BENCHMARK(BM_FrameStep);

void BM_HitTest(benchmark::State& state) {
  Scene scene;
  BuildScene(scene);
  const std::uint32_t mask = LayerMask({"Slot"});
  // The point is (3 * 1.7, 5 * 1.7), the position given to slot 5 * 6 + 3 = 33.
  for (auto _ : state) benchmark::DoNotOptimize(HitTest(scene, {5.1f, 8.5f}, mask));
}
BENCHMARK(BM_HitTest);

}  // namespace

BENCHMARK_MAIN();
