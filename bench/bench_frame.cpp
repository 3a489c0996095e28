// One headless frame of the first scene: the scene step with the clock's two raises, the
// pointer's frame start and no drawing (headless frames draw only for screenshots).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/GameEvent.h"
#include "persistence/DataBase.h"
#include "persistence/Setting.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "scene/HomeScene.h"

namespace {

void BM_HomeSceneHeadlessFrame(benchmark::State& state) {
  hg::SetLogToStderr(false);
  hg::Device::Options options;
  options.now = hg::DateTime::FromParts(2026, 12, 24, 9, 0, 0);
  options.seedGiven = true;
  options.dev = true;  // no files
  options.headless = true;
  hg::Device::Instance().Configure(options);
  hg::GameEvent::Instance().Reset();
  hg::DataBase::ResetInstance();
  hg::Setting::ResetInstance();
  {
    hg::Engine engine(hg::Engine::Options{true});
    engine.Init();
    hg::BuildHomeScene(engine.GetScene(), {});
    engine.Frame(hg::Engine::kHeadlessDt);  // the start-up frame
    for (auto _ : state) engine.Frame(hg::Engine::kHeadlessDt);
    engine.GetScene().Clear();
  }
  hg::GameEvent::Instance().Reset();
  hg::SetLogToStderr(true);
}
BENCHMARK(BM_HomeSceneHeadlessFrame);

}  // namespace

BENCHMARK_MAIN();
