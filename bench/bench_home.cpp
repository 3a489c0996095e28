// A frame of the home page with a full merge board and ten icons in flight: once with the
// headless renderer drawing every frame, once with the scene step alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "board/Inventory.h"
#include "board/InventorySlot.h"
#include "board/ItemData.h"
#include "core/GameEvent.h"
#include "fx/FXLibrary.h"
#include "fx/FXManager.h"
#include "persistence/DataBase.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/DrawPass.h"
#include "platform/render/Renderer.h"
#include "scene/HomeScene.h"

namespace hg {
namespace {

class Home {
 public:
  explicit Home(bool fillBoard = true) {
    SetLogToStderr(false);
    Device::Options options;
    options.now = DateTime::Parse("2026-12-24 09:00:00");
    options.seed = 11;
    options.seedGiven = true;
    options.dev = true;  // no files
    options.headless = true;
    options.dataDir = std::filesystem::temp_directory_path() / "hg-bench-home";
    Device::Instance().Configure(options);
    engine_ = std::make_unique<Engine>(Engine::Options{true});
    engine_->Init();
    BuildHomeScene(engine_->GetScene(), {});
    Scene& scene = engine_->GetScene();
    if (!GameEvent::Instance().GetFxManager.Ask()) {
      auto& fx = scene.Root().CreateChild("FXManager").AddComponent<FXManager>();
      BuildEffectPools(fx);
    }
    // A full board of level-0 and level-1 items (no chain ends, so nothing leaves).
    Inventory* board = GameEvent::Instance().GetInventory.Ask();
    const int ids[] = {101, 111, 121, 131, 102, 112, 122, 132};
    int n = 0;
    if (board && fillBoard)
      for (InventorySlot* slot : board->GetAllSlot())
        if (!slot->GetItem())
          if (const ItemData* data = DataBase::Instance().GetItemDataForID(ids[n++ % 8]))
            board->AddItem(*data, slot->x, slot->y);
    for (int i = 0; i < 10; ++i) engine_->Frame(Engine::kHeadlessDt);
    // Ten icons that stay in flight for the whole run.
    if (FXManager* fx = GameEvent::Instance().GetFxManager.Ask())
      for (int i = 0; i < 10; ++i)
        fx->ShowTweenFX(i % 2 ? "emoji:🥕" : "emoji:💧", Vec2{-4.0f + 0.8f * static_cast<float>(i), -6.0f},
                        Vec2{3.0f, 8.5f}, 1e6f, true, "HoverObject");
    renderer_ = Renderer::CreateHeadless();
    if (renderer_) renderer_->SetScene(&scene);
  }
  ~Home() {
    renderer_.reset();
    engine_->GetScene().Clear();
    engine_.reset();
    GameEvent::Instance().Reset();
  }
  bool Full() const {
    Inventory* board = GameEvent::Instance().GetInventory.Ask();
    return board && board->GetReaminingSpace() == 0;
  }
  void Step() { engine_->Frame(Engine::kHeadlessDt); }
  void Draw() {
    if (renderer_) renderer_->DrawFrame();
  }
  Renderer* GetRenderer() { return renderer_.get(); }
  Scene& GetScene() { return engine_->GetScene(); }
  // A carrot that really travels: from the board to its counter in 1.2 s.
  static void LaunchIcon(int i) {
    if (FXManager* fx = GameEvent::Instance().GetFxManager.Ask())
      fx->ShowTweenFX("emoji:🥕", Vec2{-4.0f + 1.6f * static_cast<float>(i % 6), -6.0f + 1.7f * static_cast<float>(i % 5)},
                      Vec2{-1.0f, 8.5f}, 1.2f, true, "HoverObject");
  }

 private:
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Renderer> renderer_;
};

void BM_HomeFrameRendered(benchmark::State& state) {
  Home home;
  if (!home.Full()) state.SkipWithError("the board is not full");
  for (auto _ : state) {
    home.Step();
    home.Draw();
  }
  if (Renderer* r = home.GetRenderer()) state.counters["repaintedPx"] = static_cast<double>(r->PixelsRepainted());
}
BENCHMARK(BM_HomeFrameRendered)->Unit(benchmark::kMicrosecond);

// The same frame painted whole every time (what a frame costs when everything changed).
void BM_HomeFrameRenderedWhole(benchmark::State& state) {
  Home home;
  if (!home.Full()) state.SkipWithError("the board is not full");
  if (Renderer* r = home.GetRenderer()) r->SetPartialRedraw(false);
  home.Draw();  // the pictures are made once, before timing
  for (auto _ : state) {
    home.Step();
    home.Draw();
  }
}
BENCHMARK(BM_HomeFrameRenderedWhole)->Unit(benchmark::kMicrosecond);

// A busy frame: besides the ten slow icons, a carrot leaves the board every eighth frame
// and flies to its counter with its trail (about ten of them moving at any time).
void BM_HomeFrameRenderedFlying(benchmark::State& state) {
  Home home;
  if (!home.Full()) state.SkipWithError("the board is not full");
  int frame = 0;
  std::uint64_t repainted = 0;
  // One flight untimed, so the pictures of a flight (every size and fade) are made once.
  for (; frame < 160; ++frame) {
    if (frame % 8 == 0) Home::LaunchIcon(frame / 8);
    home.Step();
    home.Draw();
  }
  frame = 0;
  for (auto _ : state) {
    if (frame % 8 == 0) Home::LaunchIcon(frame / 8);
    ++frame;
    home.Step();
    home.Draw();
    if (Renderer* r = home.GetRenderer()) repainted += r->PixelsRepainted();
  }
  state.counters["repaintedPx"] = frame ? static_cast<double>(repainted) / frame : 0.0;
  state.counters["sprites"] = static_cast<double>(CollectSprites(home.GetScene()).size());
}
BENCHMARK(BM_HomeFrameRenderedFlying)->Unit(benchmark::kMicrosecond);

void BM_HomeFrameStepOnly(benchmark::State& state) {
  Home home;
  if (!home.Full()) state.SkipWithError("the board is not full");
  for (auto _ : state) home.Step();
}
BENCHMARK(BM_HomeFrameStepOnly)->Unit(benchmark::kMicrosecond);

// The same frame with an empty board: what the 30 items themselves cost.
void BM_HomeFrameStepOnlyEmptyBoard(benchmark::State& state) {
  Home home(false);
  for (auto _ : state) home.Step();
}
BENCHMARK(BM_HomeFrameStepOnlyEmptyBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hg

BENCHMARK_MAIN();
