// The game clock and the app lifecycle: time away at start and on resume, run time versus
// real time, the clock speed of development runs, and what is stored on pause and quit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <vector>

#include "core/GameEvent.h"
#include "core/GameManager.h"
#include "core/Timer.h"
#include "persistence/DataBase.h"
#include "persistence/Setting.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace hg {
namespace {

namespace fs = std::filesystem;

// Records every time step; attaches when started, as the game's time listeners do.
class TimeRecorder : public Component {
 public:
  // Steps in order of arrival. The start-up raise goes to real only, so real[0] is the time away
  // and real[1] belongs to the same frame as run[0].
  std::vector<float> run, real;

 protected:
  void Start() override {
    // Only raises after this point are recorded. Build adds the clock after the recorder, which is
    // why the start-up raise is still caught.
    GameEvent::Instance().OnPassedRunTime.Add(this, &TimeRecorder::OnRun);
    GameEvent::Instance().OnPassedRealTime.Add(this, &TimeRecorder::OnReal);
  }
  void OnDestroy() override {
    // The event hub outlives the scene, so handlers bound to this object have to be taken off
    // before it goes away.
    GameEvent::Instance().OnPassedRunTime.RemoveAll(this);
    GameEvent::Instance().OnPassedRealTime.RemoveAll(this);
  }

 private:
  void OnRun(float t) { run.push_back(t); }
  void OnReal(float t) { real.push_back(t); }
};

// Reads the player state when it is created, as scene components do.
class StateReader : public Component {
 public:
  // The starting value of -1 tells a reader that never ran from one that read a count of zero.
  int carrotAtCreation = -1;

 protected:
  // Reads in Awake, not in Start, so the value is right only if the root has already loaded the
  // save by then.
  void Awake() override { carrotAtCreation = DataBase::Instance().playerData.Carrot(); }
};

constexpr float kDt = 1.0f / 60.0f;

// Plays one or more process lives on a set clock. FreshProcess ends a life, Build starts the next,
// and only the device clock and the files in dir carry over between them.
class ClockTest : public testing::Test {
 protected:
  void SetUp() override {
    SetLogToStderr(false);
    // The process id and the test name keep tests that run side by side out of each other's saves.
    // Removing leftovers makes the first Build a true first run.
    dir = fs::temp_directory_path() / ("hg-clock-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    Configure(false);
    FreshProcess();
  }
  void TearDown() override {
    // The scene goes first because its components still use the event hub while they are
    // destroyed.
    scene.reset();
    GameEvent::Instance().Reset();
    DataBase::ResetInstance();
    Setting::ResetInstance();
    fs::remove_all(dir);
    SetLogToStderr(true);
  }

  // A set time and seed make the expected dates exact. The dev flag is the only option that
  // differs between tests.
  void Configure(bool dev) {
    Device::Options o;
    o.now = DateTime::FromParts(2026, 12, 24, 9, 0, 0);
    o.seedGiven = true;
    o.seed = 1;
    o.dataDir = dir;
    o.dev = dev;
    o.headless = true;
    Device::Instance().Configure(o);
  }
  // Everything a new process starts without.
  void FreshProcess() {
    // Device is left alone here, so a clock advance before or after this call counts as time
    // between two lives.
    scene.reset();
    GameEvent::Instance().Reset();
    DataBase::ResetInstance();
    Setting::ResetInstance();
  }
  // The scene as the game orders it: the root first, the listeners, the clock last.
  void Build(float speed = 1.0f) {
    scene = std::make_unique<Scene>();
    manager = &scene->Root().CreateChild("GameManager").AddComponent<GameManager>();
    reader = &scene->Root().CreateChild("Reader").AddComponent<StateReader>();
    recorder = &scene->Root().CreateChild("Recorder").AddComponent<TimeRecorder>();
    timer = &scene->Root().CreateChild("Timer").AddComponent<Timer>();
    // Set before the first frame, because by the end of that frame the clock has put the speed
    // back to 1 unless this is a development run.
    timer->speed = speed;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene->Step(kDt);
  }
  // Time passes between pause and resume without a frame, so no run time is raised. Negative
  // seconds set the clock back.
  void Away(double seconds) {
    scene->BroadcastApplicationPause(true);
    Device::Instance().AdvanceClock(seconds);
    scene->BroadcastApplicationPause(false);
  }
  PlayerData& Player() { return DataBase::Instance().playerData; }
  std::size_t FilesIn(const fs::path& folder) {
    std::size_t n = 0;
    std::error_code ec;
    // With an error code, a folder that does not exist counts as 0 files instead of throwing.
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
      if (it->is_regular_file()) ++n;
    return n;
  }

  fs::path dir;
  std::unique_ptr<Scene> scene;
  // The scene owns these four. They are stale after FreshProcess until Build fills them again.
  GameManager* manager = nullptr;
  StateReader* reader = nullptr;
  TimeRecorder* recorder = nullptr;
  Timer* timer = nullptr;
};

struct ElapsedCase {
  const char* what;
  std::optional<double> lastOffset;  // stored date relative to now; nothing: none stored
  float expected;
};

class ElapsedTest : public testing::TestWithParam<ElapsedCase> {};

TEST_P(ElapsedTest, WholeSecondsCutTowardZero) {
  const DateTime now = DateTime::FromParts(2026, 12, 24, 9, 0, 0);
  std::optional<DateTime> last;
  // A positive offset puts the stored date in the past. With -2.9 it lies in the future and the
  // result is -2; rounding down would give -3.
  if (GetParam().lastOffset) last = now.AddSeconds(-*GetParam().lastOffset);
  EXPECT_EQ(Timer::WholeSecondsBetween(last, now), GetParam().expected) << GetParam().what;
}

// A century is 3,155,760,000 s, more than the 2,147,483,647 a signed 32-bit number holds, so it is
// held at that limit. The other expected values are whole numbers that a float stores exactly,
// which allows an exact comparison.
INSTANTIATE_TEST_SUITE_P(
    Table, ElapsedTest,
    testing::Values(ElapsedCase{"first run", std::nullopt, 0.0f}, ElapsedCase{"2.9 s away", 2.9, 2.0f},
                    ElapsedCase{"clock set back 2.9 s", -2.9, -2.0f}, ElapsedCase{"under a second", 0.999, 0.0f},
                    ElapsedCase{"clock set back an hour", -3600.0, -3600.0f},
                    ElapsedCase{"a week", 7 * 86400.0, 604800.0f},
                    ElapsedCase{"a century: held at the 32-bit limit", 100 * 365.25 * 86400.0,
                                static_cast<float>(std::numeric_limits<std::int32_t>::max())}));

TEST_F(ClockTest, FirstRunHandsOverNoTimeAwayThenFrameTime) {
  Build();
  Frames(2);
  // Two frames give three real-time steps, the start-up raise and one per frame, but only two
  // run-time steps.
  ASSERT_EQ(recorder->real.size(), 3u);
  EXPECT_EQ(recorder->real[0], 0.0f) << "no stored date: the start-up raise carries 0";
  EXPECT_FLOAT_EQ(recorder->real[1], kDt);
  EXPECT_EQ(recorder->run, (std::vector<float>{kDt, kDt})) << "run time never carries time away";
}

TEST_F(ClockTest, ResumeHandsOverTheWholeSecondsSpentAway) {
  Build();
  Frames(1);
  Device::Instance().AdvanceClock(0.5);  // the stored date keeps whole seconds only
  Away(2.9);
  EXPECT_EQ(recorder->real.back(), 2.0f);
  // Listeners to real time therefore have to cope with negative steps.
  Away(-3600);
  EXPECT_EQ(recorder->real.back(), -3600.0f) << "a clock set back is passed on unchanged";
  EXPECT_EQ(recorder->run.size(), 1u) << "going away raises no run time";
}

TEST_F(ClockTest, StartUpHandsOverTheTimeSinceTheLastSave) {
  Build();
  Frames(1);
  // Quitting writes the save that the second life reads its last date from. The clock then moves
  // on by 7200.5 s, of which the half second is cut off.
  scene->BroadcastApplicationQuit();
  FreshProcess();
  Device::Instance().AdvanceClock(7200.5);
  Build();
  Frames(1);
  ASSERT_FALSE(recorder->real.empty());
  EXPECT_EQ(recorder->real[0], 7200.0f);
}

TEST_F(ClockTest, UnreadableStoredDateCountsAsNoTimeAway) {
  // A date written under other regional settings.
  ASSERT_TRUE(DataBase::Instance().LoadPlayerData(R"({"lastDateTimeString": "24.12.2026 08:00"})"));
  Build();
  Frames(1);
  ASSERT_FALSE(recorder->real.empty());
  EXPECT_EQ(recorder->real[0], 0.0f);
  Away(5);
  EXPECT_EQ(recorder->real.back(), 5.0f) << "the pause stored a readable date again";
}

TEST_F(ClockTest, DevelopmentRunKeepsSpeedButNotForCatchUp) {
  Configure(true);
  FreshProcess();
  // Written straight into memory because development runs leave no save to load. It has to come
  // after FreshProcess, which would discard it.
  Player().SetLastDataTime(Device::Instance().Now().AddSeconds(-3600));
  Build(3.0f);
  Frames(1);
  ASSERT_EQ(recorder->real.size(), 2u);
  // Multiplied by the speed it would be 10800; only the frame steps below are tripled, to 0.05 s
  // each.
  EXPECT_EQ(recorder->real[0], 3600.0f) << "the catch-up is not multiplied";
  EXPECT_FLOAT_EQ(recorder->real[1], 3 * kDt);
  EXPECT_FLOAT_EQ(recorder->run[0], 3 * kDt);
}

TEST_F(ClockTest, OnADeviceTheSpeedIsOne) {
  Build(3.0f);
  Frames(1);
  EXPECT_EQ(timer->speed, 1.0f);
  EXPECT_FLOAT_EQ(recorder->run[0], kDt);
  EXPECT_FLOAT_EQ(recorder->real[1], kDt);
}

TEST_F(ClockTest, PlayTimeCountsRunTimeOnlyAndInfiniteHeartsRunDownWhileAway) {
  Build();
  Frames(1);
  const float played = Player().playTime;
  EXPECT_FLOAT_EQ(played, kDt);
  Player().OnInfinityHart(600);
  Away(300);
  EXPECT_FLOAT_EQ(Player().playTime, played) << "time away is no play time";
  EXPECT_TRUE(Player().IsInfinityHart());
  // No frame has run since the grant, so exactly 300 of its 600 s are gone. The next 60 frames use
  // about one more, and 400 s away exceed the 299 that remain.
  EXPECT_FLOAT_EQ(Player().CurInfinityHartTime(), 300.0f);
  Frames(60);
  // Adding a rounded 1/60 sixty times collects a small error, hence the tolerance.
  EXPECT_NEAR(Player().playTime, played + 1.0f, 1e-4);
  Away(400);
  EXPECT_FALSE(Player().IsInfinityHart()) << "the grant is used up while away";
}

TEST_F(ClockTest, PauseAndQuitStoreVersionAndDate) {
  Build();
  Frames(1);
  Away(0);
  ASSERT_TRUE(fs::exists(dir / "playerData.bin"));
  ASSERT_TRUE(fs::exists(dir / "setting.text"));

  Device::Instance().AdvanceClock(60);
  // The pause has already written a save, so the new count and the date one minute later can only
  // come from the save made on quitting.
  Player().SetCarrot(12);
  scene->BroadcastApplicationQuit();
  FreshProcess();
  ASSERT_TRUE(DataBase::Instance().Load());
  EXPECT_EQ(Player().lastVersion, Device::Instance().Version());
  EXPECT_EQ(Player().LastDateTimeString(), "2026-12-24 09:01:00");
  EXPECT_EQ(Player().Carrot(), 12);
}

TEST_F(ClockTest, TheRootLoadsBeforeOtherComponentsReadAndSwitchesBoostersOff) {
  Build();
  Player().SetCarrot(77);
  // The fields are set directly so that the save is written with a running booster whose time is
  // partly used. Loading has to clear the switch and leave the time alone.
  Player().auto_.isOn = true;
  Player().auto_.deltaTime = 100;
  Player().auto_.count = 1;
  scene->BroadcastApplicationQuit();
  FreshProcess();
  Build();
  EXPECT_EQ(reader->carrotAtCreation, 77) << "the save is read when the root is created";
  EXPECT_FALSE(Player().auto_.IsOn()) << "a booster never runs on by itself after a restart";
  EXPECT_FLOAT_EQ(Player().auto_.DeltaTime(), 100.0f) << "its time used is kept";
}

TEST_F(ClockTest, DevelopmentRunsWriteNoFiles) {
  Configure(true);
  FreshProcess();
  Build();
  // Running frames, pausing and quitting are gone through in turn, because the last two write
  // files on a device.
  Frames(3);
  Away(10);
  scene->BroadcastApplicationQuit();
  EXPECT_EQ(FilesIn(dir), 0u);
  EXPECT_EQ(Player().lastVersion, Device::Instance().Version()) << "the state is still stamped in memory";
}

TEST_F(ClockTest, TargetQueriesFollowTheirMarkersAndEndWithTheRoot) {
  Build();
  SceneObject& counter = scene->Root().CreateChild("CarrotCounter");
  counter.GetTransform().position = {1.5f, 7.0f};
  // The marker is assigned after the root was built, so the answer has to look it up when asked
  // and not when the query is set up.
  manager->carrotTarget = counter;
  GameEvent& hub = GameEvent::Instance();
  ASSERT_TRUE(hub.GetCarrotTweenPos.Has());
  EXPECT_EQ(*hub.GetCarrotTweenPos.Ask(), (Vec2{1.5f, 7.0f}));
  counter.GetTransform().position = {2.0f, 6.0f};
  EXPECT_EQ(*hub.GetCarrotTweenPos.Ask(), (Vec2{2.0f, 6.0f})) << "read at the moment of asking";
  manager->Owner().Destroy();
  // One frame lets the destruction run through. Callers have to check Has before reading an
  // answer, since the queries have none once the root is gone.
  Frames(1);
  EXPECT_FALSE(hub.GetCarrotTweenPos.Has());
  EXPECT_FALSE(hub.GetStarTweenPos.Has());
}

}  // namespace
}  // namespace hg
