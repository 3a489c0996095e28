// The app as a whole, run in this process the way main() runs it: options, the headless
// harness commands against the real scene, and what reaches the data folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Scene.h"

namespace hg {
namespace {

namespace fs = std::filesystem;

// The status starts at -1, which no test here expects, so a result that was never filled in cannot
// pass.
struct RunResult {
  int status = -1;
  std::string out, err;
};

// Gives each test a temporary folder of its own and runs the app in this process, with strings in
// place of the standard streams. Runs within one test share state through the data folder they
// name.
class AppTest : public testing::Test {
 protected:
  void SetUp() override {
    SetLogToStderr(false);
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test's full name keep test processes that run side by side out of
    // each other's folders.
    std::string name = std::string("hg-app-") + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" +
                       info->name();
    // Parameterised tests have a slash in their names, as in "Table/ClickTest", which would
    // otherwise turn into nested folders.
    for (char& c : name)
      if (c == '/') c = '_';
    dir = fs::temp_directory_path() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    fs::remove_all(dir);
    SetLogToStderr(true);
  }

  // Runs a headless script with a fixed clock, seed and data folder (plus extra options).
  RunResult Run(const std::string& script, std::vector<std::string> extra = {}, const std::string& data = "data") {
    // The script name "-" makes the app read its script from the input stream, which RunArgs fills
    // with `script`. Passing the same `data` name again continues from the earlier save; a new
    // name gives a first run.
    std::vector<std::string> args{"--headless", "--seed", "7", "--now", "2026-12-24T09:00:00",
                                  "--data-dir", (dir / data).string(), "--script", "-"};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunArgs(args, script);
  }
  // One call is one whole run of the app, from its options to its exit status.
  RunResult RunArgs(const std::vector<std::string>& args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    RunResult r;
    r.status = RunApp(args, in, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
  }
  std::string Write(const std::string& name, const std::string& text) {
    const fs::path p = dir / name;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is handed out.
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
  // Parses without exceptions: bad text gives a discarded value, for which is_object() is false,
  // so a test can check it and print the text.
  static nlohmann::json Json(const std::string& text) { return nlohmann::json::parse(text, nullptr, false); }
  // A folder that does not exist sets `ec` and counts as 0 files, so a result of 0 covers both an
  // empty folder and one that was never made.
  std::size_t FilesIn(const fs::path& folder) {
    std::size_t n = 0;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
      if (it->is_regular_file()) ++n;
    return n;
  }

  fs::path dir;
};

// The screen rectangle printed for an object in `tree` output, or nothing.
std::optional<Rect> RectInTree(const std::string& tree, const std::string& name) {
  std::istringstream lines(tree);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string n, state;
    // A line reads as name, state and four numbers, and >> skips the indentation in front. An
    // object without a rectangle shows "-" there, which fails the number read below and gives
    // nothing. The first line with the name decides.
    words >> n >> state;
    if (n != name) continue;
    Rect r;
    if (words >> r.x >> r.y >> r.w >> r.h) return r;
    return std::nullopt;
  }
  return std::nullopt;
}

TEST_F(AppTest, TreeShowsTheHomePageWithStableNames) {
  const RunResult r = Run("frames 2\ntree\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("HomePage active"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Board active"), std::string::npos) << r.out;
  for (const char* counter : {"HartCounter", "CarrotCounter", "WaterCounter", "StarCounter"})
    EXPECT_TRUE(RectInTree(r.out, counter)) << counter << " is on the screen\n" << r.out;
  // 30 cells, 1.7 world units (170 logical px) apart, row 0 at the bottom.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) {
      // Slot_2_3, for example, must lie 340 px right of Slot_0_0 and 510 px above it. Screen y
      // grows downwards, so the vertical distance is taken as origin minus cell.
      const std::string name = "Slot_" + std::to_string(x) + "_" + std::to_string(y);
      const auto cell = RectInTree(r.out, name);
      ASSERT_TRUE(cell) << name;
      const auto origin = RectInTree(r.out, "Slot_0_0");
      EXPECT_NEAR(cell->Center().x - origin->Center().x, 170.0f * x, 1.0f) << name;
      EXPECT_NEAR(origin->Center().y - cell->Center().y, 170.0f * y, 1.0f) << name;
      EXPECT_GE(cell->x, 0);
      EXPECT_LE(cell->x + cell->w, 1080);
    }
  // The scene root is created first and the clock last (its start-up catch-up must reach
  // every time listener): the first and last top-level lines.
  EXPECT_EQ(r.out.rfind("GameManager active -\n", 0), 0u) << r.out.substr(0, 200);
  std::string lastTopLevel;
  std::istringstream lines(r.out);
  // Children are indented, so a line that does not start with a space is a top-level object; the
  // last one found stays.
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line[0] != ' ') lastTopLevel = line;
  EXPECT_EQ(lastTopLevel, "Timer active -");
  const auto garden = RectInTree(r.out, "Garden");
  ASSERT_TRUE(garden);
  // The garden's lower edge may reach at most 20 px into the top row of cells.
  EXPECT_LE(garden->y + garden->h, RectInTree(r.out, "Slot_0_4")->y + 20) << "the garden sits above the board";
}

TEST_F(AppTest, SameScriptSameOutput) {
  const std::string script = "wait 1.5\ntap 540 1300\naway 30\ntree\ndump\n";
  // The two runs use separate data folders; in a shared one the second would start from the save
  // of the first.
  const RunResult a = Run(script, {}, "a");
  const RunResult b = Run(script, {}, "b");
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
}

TEST_F(AppTest, ScreenshotIsAPortraitPng) {
  const fs::path shot = dir / "shots" / "home.png";
  const RunResult r = Run("frames 1\nscreenshot " + shot.string() + "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream in(shot, std::ios::binary);
  // 24 bytes are enough: the PNG signature and the header chunk's length and type take the first
  // 16, then come width and height with four bytes each. A missing or short file leaves zeros here
  // and fails the checks below.
  std::string head(24, '\0');
  in.read(head.data(), 24);
  ASSERT_EQ(head.substr(1, 3), "PNG");
  // Reads a big-endian number. The casts to unsigned char matter for bytes of 128 and more: 1920
  // is stored as 0, 0, 7, 128, and a signed 128 would spoil the sum 7 * 256 + 128.
  auto be32 = [&](std::size_t at) {
    return (static_cast<unsigned char>(head[at]) << 24) | (static_cast<unsigned char>(head[at + 1]) << 16) |
           (static_cast<unsigned char>(head[at + 2]) << 8) | static_cast<unsigned char>(head[at + 3]);
  };
  EXPECT_EQ(be32(16), 1080);
  EXPECT_EQ(be32(20), 1920);
}

// One name to click, with the exit status and the whole error text expected for it.
struct ClickCase {
  std::string name;
  int status;
  std::string error;
};

class ClickTest : public AppTest, public testing::WithParamInterface<ClickCase> {};

// The click stands on the second line of the script, hence the "script:2:" in the expected errors.
TEST_P(ClickTest, FindsExactlyOneVisibleObject) {
  const RunResult r = Run("frames 1\nclick " + GetParam().name + "\n");
  EXPECT_EQ(r.status, GetParam().status);
  EXPECT_EQ(r.err, GetParam().error);
}

// An object is found by its own name or by a path through its parent. Part of a name is not
// enough: "Slot" does not find "Slot_3_2".
INSTANTIATE_TEST_SUITE_P(
    Table, ClickTest,
    testing::Values(ClickCase{"Slot_3_2", 0, ""}, ClickCase{"Board/Slot_3_2", 0, ""}, ClickCase{"HartCounter", 0, ""},
                    ClickCase{"Nothing", 2, "script:2: click: no visible object or control named 'Nothing'\n"},
                    ClickCase{"Slot", 2, "script:2: click: no visible object or control named 'Slot'\n"},
                    ClickCase{"Targets/HartTarget", 2,
                              "script:2: click: no visible object or control named 'Targets/HartTarget'\n"}));

TEST_F(AppTest, LoadReplacesTheStateAndRebuildsTheScene) {
  // The state names only a few fields, and one the game does not know, which must be gone from the
  // dump.
  const std::string state = Write("state.json", R"({"carrot": 123, "star": 45, "unknownKey": 1})");
  RunResult r = Run("frames 1\nload " + state + "\nframes 1\ntree\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // The quotes tie this match to the label in the tree, since the dump writes the number without
  // them.
  EXPECT_NE(r.out.find("\"123\""), std::string::npos) << "the carrot counter shows the loaded state\n" << r.out;
  // The dump starts at the first line that opens with a brace; the added 1 steps over the line
  // break before it.
  const std::string dumped = r.out.substr(r.out.find("\n{") + 1);
  const auto doc = Json(dumped);
  ASSERT_TRUE(doc.is_object()) << dumped;
  EXPECT_EQ(doc["carrot"], 123);
  EXPECT_EQ(doc["star"], 45);
  EXPECT_FALSE(doc.contains("unknownKey"));

  r = Run("dump\n");  // a new process on the same data folder
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Json(r.out)["carrot"], 123) << "load writes the save file, as a cloud download does";
}

TEST_F(AppTest, DumpToAFileMatchesStandardOutput) {
  const fs::path file = dir / "state.json";
  // The first dump goes to the file and prints nothing, so standard output holds the second dump
  // alone and the two can be compared whole.
  const RunResult r = Run("dump " + file.string() + "\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), r.out);
  EXPECT_NE(r.out.find("{\n    \"hart\": "), std::string::npos) << "indented JSON";
}

// Text that does not parse and valid JSON of the wrong kind get different messages, and both end
// the run with status 2.
TEST_F(AppTest, BadLoadFilesStopTheScript) {
  const std::string junk = Write("junk.json", "{ not json");
  const std::string list = Write("list.json", "[1, 2]");
  RunResult r = Run("load " + junk + "\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "script:1: load: " + junk + ": not a JSON document\n");
  r = Run("load " + list + "\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "script:1: load: " + list + ": the document is not a JSON object\n");
}

TEST_F(AppTest, AwayAndRestartHandTimeAwayToTheGame) {
  // Infinite hearts run down with real time, so they show what the clock handed over.
  const std::string state =
      Write("inf.json", R"({"isInfinityHart": true, "maxInfinityHartTime": 100000, "curInfinityHartTime": 0})");
  const RunResult r = Run("load " + state + "\nframes 1\naway 600.9\ndump\nrestart 1200\nframes 1\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // The first dump opens the output with no line break before it, so the first brace after a line
  // break belongs to the second dump.
  const std::size_t second = r.out.find("\n{");
  const auto first = Json(r.out.substr(0, second + 1));
  const auto after = Json(r.out.substr(second + 1));
  ASSERT_TRUE(first.is_object() && after.is_object()) << r.out;
  // One frame of 1/60 s has run, and the 600.9 s away count as 600.
  EXPECT_NEAR(first["curInfinityHartTime"].get<double>(), 600 + 1.0 / 60, 1e-3) << "whole seconds of time away";
  // 600 s away plus 1200 s for the restart make 1800, and the frame after the restart is the
  // second 1/60.
  EXPECT_NEAR(after["curInfinityHartTime"].get<double>(), 1800 + 2.0 / 60, 1e-3)
      << "restart reads the save back and hands over the time since the quit";
  EXPECT_EQ(after["lastDateTimeString"], "2026-12-24 09:10:00") << "the date stored when the app went away";
}

// Writes down, per frame step, what the pointer did, and the app's pause notices with the
// wall clock at that moment.
class CommandProbe : public Component {
 public:
  // The probe keeps a reference, so the log must outlive it.
  explicit CommandProbe(std::vector<std::string>& log) : log_(log) {}

 protected:
  void Update(float dt) override {
    const PointerState& p = Input::Instance().Pointer();
    std::string line = "frame";
    // A step is only written out when it differs from 1/60 s, so a plain "frame" also confirms the
    // fixed step.
    if (std::fabs(dt - 1.0f / 60) > 1e-7f) line += " dt=" + std::to_string(dt);
    if (p.pressedThisFrame) line += " press";
    if (p.releasedThisFrame) line += " release";
    // The position is added only when the pointer did something, which keeps idle frames down to
    // the bare word.
    if (p.pressedThisFrame || p.releasedThisFrame || p.moved)
      line += " " + std::to_string(std::lround(p.screen.x)) + "," + std::to_string(std::lround(p.screen.y));
    log_.push_back(line);
  }
  void OnApplicationPause(bool paused) override {
    log_.push_back(std::string(paused ? "pause " : "resume ") + Device::Instance().Now().ToString());
  }

 private:
  std::vector<std::string>& log_;
};

// Drives App directly instead of through RunApp, because the probe has to be placed in the scene
// between the start and the script.
TEST_F(AppTest, EachCommandRunsItsFramesAndNotices) {
  AppOptions options;
  options.headless = true;
  options.seedGiven = true;
  options.now = DateTime::Parse("2026-12-24T09:00:00");
  options.dataDir = dir / "data";
  App app(options);
  ASSERT_EQ(app.Start(), 0) << app.StartError();
  app.RunFrames(1);  // the scene's own first frame
  std::vector<std::string> log;
  app.CurrentScene()->Root().CreateChild("Probe").AddComponent<CommandProbe>(log);

  const auto lines = SplitScript(
      "frames 2\nwait 0\nwait 0.01\nwait 0.05\npress 10 20\nmove 30 40\nrelease 50 60\ntap 70 80\n"
      "away 59.8\n");
  // CheckScript gives back a fault if it finds one, so an empty result means that each line is
  // well formed.
  ASSERT_FALSE(CheckScript(lines));
  std::ostringstream out, err;
  const ScriptResult r = RunScript(lines, app, out);
  ASSERT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(out.str(), "");
  // Waits are rounded up to whole frames: 0.01 s is 0.6 of a frame and runs one, 0.05 s is exactly
  // three. The 11 frames listed here and the one before the probe make 12, or 0.2 s, and with the
  // 59.8 s away the clock stands at one minute past nine.
  const std::vector<std::string> expected{
      "frame", "frame",                           // frames 2
                                                  // wait 0: no frame
      "frame",                                    // wait 0.01: one whole frame
      "frame", "frame", "frame",                  // wait 0.05: three frames (0.05 s)
      "frame press 10,20", "frame 30,40", "frame release 50,60",
      "frame press 70,80", "frame release 70,80",  // tap: press, frame, release, frame
      // away: to the background at the clock's time (12 frames, 0.2 s, have passed), back
      // 59.8 s later, and no frame in between
      "pause 2026-12-24 09:00:00", "resume 2026-12-24 09:01:00"};
  EXPECT_EQ(log, expected);
  // The log is declared after the app and so is destroyed before it; shutting down here happens
  // while the probe's reference is still valid.
  app.Shutdown();
}

TEST_F(AppTest, QuitStoresVersionAndDate) {
  // The first run stores the date as it quits, two seconds after its fixed start. The second run
  // dumps what it read back.
  ASSERT_EQ(Run("wait 2\n").status, 0);
  const RunResult r = Run("dump\n");
  const auto doc = Json(r.out);
  EXPECT_EQ(doc["lastDateTimeString"], "2026-12-24 09:00:02");
  EXPECT_FALSE(doc["lastVersion"].get<std::string>().empty());
  EXPECT_TRUE(fs::exists(dir / "data" / "log.txt"));
}

TEST_F(AppTest, DevelopmentRunsWriteNoFilesAndKeepTheSpeed) {
  RunResult r = Run("wait 1\naway 5\nrestart\nwait 1\ndump\n", {"--dev", "--speed", "3"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(FilesIn(dir / "data"), 0u);
  // Had the restart kept the earlier state, the play time would also include the first second's 3.
  EXPECT_NEAR(Json(r.out)["playTime"].get<double>(), 3.0, 1e-3)
      << "three times the frame time; the restart starts again from the first-run state";

  // The development run left the folder empty, so this run too starts with no play time.
  r = Run("wait 1\ndump\n", {"--speed", "3"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NEAR(Json(r.out)["playTime"].get<double>(), 1.0, 1e-3) << "on a device the clock speed is 1";
}

struct OptionCase {
  std::vector<std::string> args;
  int status;
  std::string out;  // expected start of standard output
  std::string err;  // expected standard error (whole)
};

class OptionRunTest : public AppTest, public testing::WithParamInterface<OptionCase> {};

TEST_P(OptionRunTest, ExitsWithTheRightStatus) {
  const RunResult r = RunArgs(GetParam().args, "frames 1\nbogus 3\n");
  EXPECT_EQ(r.status, GetParam().status);
  // Only the beginning is compared, since the help text goes on; an empty `out` therefore accepts
  // any output.
  EXPECT_EQ(r.out.substr(0, GetParam().out.size()), GetParam().out);
  EXPECT_EQ(r.err, GetParam().err);
}

// Requests for information end with status 0, wrong options or scripts with 2. The last case names
// a folder, which must be reported like a file that cannot be read.
INSTANTIATE_TEST_SUITE_P(
    Table, OptionRunTest,
    testing::Values(
        OptionCase{{"--version"}, 0, "hopgrove 0.1.0\n", ""},
        OptionCase{{"--help"}, 0, "usage: hopgrove", ""},
        OptionCase{{"--bogus"}, 2, "", "hopgrove: unknown option '--bogus' (see --help)\n"},
        OptionCase{{"--seed", "x"}, 2, "", "hopgrove: --seed needs a whole number 0 or more, not 'x'\n"},
        OptionCase{{"--headless"}, 2, "",
                   "hopgrove: --headless needs --script FILE (- reads the script from standard input)\n"},
        OptionCase{{"--headless", "--script", "/nonexistent/script.txt"}, 2, "",
                   "hopgrove: cannot read script /nonexistent/script.txt\n"},
        OptionCase{{"--headless", "--dev", "--script", "-"}, 2, "", "script:2: unknown command 'bogus'\n"},
        OptionCase{{"--headless", "--dev", "--script", "/"}, 2, "", "hopgrove: cannot read script /\n"}));

TEST_F(AppTest, WindowedStartWithoutADisplaySaysHowToRunHeadless) {
  // The values are copied into strings because the pointers from getenv may not be used once the
  // variables are removed.
  std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  std::string wayland = std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  const RunResult r = RunArgs({"--data-dir", (dir / "data").string()});
  // The environment is restored before the checks, so later tests in this process find it again
  // even when one of them fails.
  if (!display.empty()) ::setenv("DISPLAY", display.c_str(), 1);
  if (!wayland.empty()) ::setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("hopgrove --headless --script FILE"), std::string::npos) << r.err;
  // The first line break is also the last character, so the message is exactly one line.
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line";
  EXPECT_EQ(FilesIn(dir / "data"), 0u);
}

}  // namespace
}  // namespace hg
