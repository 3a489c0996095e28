// Save and Load of a large player state, and a raise of the per-frame clock slot.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "core/GameEvent.h"
#include "persistence/DataBase.h"
#include "persistence/GameFiles.h"
#include "platform/Device.h"
#include "platform/Log.h"

namespace hg {
namespace {

// 30 board items, 48 random boxes, 60 bunnies, 100 mails and every table of the first-run state.
void MakeLargeState() {
  // The state is built once per process; later benchmarks, and repeated calls of the same one,
  // return at once and share it.
  static bool ready = false;
  if (ready) return;
  ready = true;
  SetLogToStderr(false);
  Device::Options options;
  // The process id in the folder name keeps two runs at the same time from writing to one save
  // file.
  options.dataDir = std::filesystem::temp_directory_path() / ("hg-bench-persistence-" + std::to_string(::getpid()));
  options.headless = true;
  Device::Instance().Configure(options);
  DataBase& db = DataBase::Instance();
  PlayerData& p = db.playerData;
  p.itemList.clear();
  const int ids[] = {101, 102, 111, 112, 121, 122, 131, 132, 201, 211, 301, 311, 321};
  for (int i = 0; i < 30; ++i) {
    // The list has 13 ids, so i = 13 starts again at 101. The lookup result is used without a null
    // check, so every id here must exist in the catalogue.
    auto item = db.GetItemDataForID(ids[i % 13])->CreateItem();
    // Fills a grid of 6 by 5 with one item per cell: i = 29 lands on (5, 4).
    item->SetGrid(i % 6, i / 6);
    p.itemList.push_back(item);
  }
  p.randomBoxList.clear();
  for (int i = 0; i < 48; ++i) {
    // Alternates ids 401 and 402. Both must create a RandomBox, since the cast gives null for
    // another type and the next line uses the pointer.
    auto box = std::dynamic_pointer_cast<RandomBox>(db.GetItemDataForID(401 + i % 2)->CreateItem());
    box->SetGrid(i % 6, i / 6);
    p.randomBoxList.push_back(box);
  }
  p.bunnyList.clear();
  for (int i = 0; i < 60; ++i) {
    auto b = std::make_shared<Bunny>();
    b->id = i + 1;
    b->count = i % 5;
    b->motionUnlockPoint = i * 3;
    p.bunnyList.push_back(b);
  }
  p.mailList.clear();
  for (int i = 0; i < 100; ++i) {
    auto m = std::make_shared<Mail>();
    m->textKor = "정원에서 온 선물 " + std::to_string(i);
    m->textEng = "A gift from the garden " + std::to_string(i);
    m->textJpn = "庭からのプレゼント " + std::to_string(i);
    m->hart = i % 7;
    m->star = i % 3;
    m->receiptDateTimeString = "2026-03-01 08:00:00";
    p.mailList.push_back(m);
  }
  p.playTime = 12345.678f;
}

void BM_Save(benchmark::State& state) {
  MakeLargeState();
  for (auto _ : state) benchmark::DoNotOptimize(DataBase::Instance().Save());
  // Read after the loop, because the file must have been written by then; file_size throws if it
  // is missing.
  state.counters["bytes"] =
      static_cast<double>(std::filesystem::file_size(DataBase::Instance().SavePath()));
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

// The same without the file: the document, Base64 and the stream.
void BM_SaveEncodeOnly(benchmark::State& state) {
  MakeLargeState();
  for (auto _ : state) {
    auto bytes = EncodePlayerDataFile(DataBase::Instance().GetPlayerDataCompact());
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_SaveEncodeOnly)->Unit(benchmark::kMicrosecond);

void BM_Load(benchmark::State& state) {
  MakeLargeState();
  // Writes the file that the loop reads, so this case also works when it is run alone through a
  // filter.
  DataBase::Instance().Save();
  for (auto _ : state) benchmark::DoNotOptimize(DataBase::Instance().Load());
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

struct Listener {
  float total = 0;
  void Passed(float t) { total += t; }
};

void BM_RaisePassedRealTime20(benchmark::State& state) {
  auto& hub = GameEvent::Instance();
  // Starts from an empty hub, so only the 20 listeners added below are timed.
  hub.Reset();
  Listener listeners[20];
  for (auto& l : listeners) hub.OnPassedRealTime.Add(&l, &Listener::Passed);
  for (auto _ : state) hub.OnPassedRealTime.Raise(0.016f);
  // Using one total keeps the compiler from dropping the additions as unused work.
  benchmark::DoNotOptimize(listeners[19].total);
  // The hub outlives this function but the listeners are locals, so their subscriptions must go
  // before the array does.
  hub.Reset();
}
BENCHMARK(BM_RaisePassedRealTime20);

}  // namespace
}  // namespace hg

BENCHMARK_MAIN();
