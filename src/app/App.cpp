#include "app/App.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "core/GameEvent.h"
#include "persistence/DataBase.h"
#include "persistence/Setting.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Templates.h"
#include "platform/render/Renderer.h"
#include "scene/HomeScene.h"

namespace hg {
namespace {

bool HaveDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

constexpr const char* kNoDisplay =
    "hopgrove: no display found (DISPLAY and WAYLAND_DISPLAY are not set, or the window cannot be opened); "
    "run it headless instead: hopgrove --headless --script FILE";

bool ReadScriptText(const AppOptions& options, std::istream& in, std::string& text, std::string& error) {
  std::ostringstream buffer;
  if (options.script == "-") {
    buffer << in.rdbuf();
  } else {
    // A folder opens like a file here and reads as empty: it is not a script either.
    std::error_code ec;
    std::ifstream file;
    if (!std::filesystem::is_directory(options.script, ec)) file.open(options.script, std::ios::binary);
    if (!file.is_open()) {
      error = "hopgrove: cannot read script " + options.script;
      return false;
    }
    buffer << file.rdbuf();  // an empty file is an empty script
    if (file.bad()) {
      error = "hopgrove: cannot read script " + options.script;
      return false;
    }
  }
  text = buffer.str();
  return true;
}

}  // namespace

int RunApp(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  const OptionsResult parsed = ParseOptions(args);
  if (!parsed.ok()) {
    err << "hopgrove: " << parsed.error << "\n";
    return 2;
  }
  const AppOptions& options = parsed.options;
  if (options.help) {
    out << UsageText();
    return 0;
  }
  if (options.version) {
    out << "hopgrove " << Device::Instance().Version() << "\n";
    return 0;
  }
  if (options.headless && options.script.empty()) {
    err << "hopgrove: --headless needs --script FILE (- reads the script from standard input)\n";
    return 2;
  }

  std::vector<ScriptLine> lines;
  if (!options.script.empty()) {
    std::string text, error;
    if (!ReadScriptText(options, in, text, error)) {
      err << error << "\n";
      return 2;
    }
    lines = SplitScript(text);
    if (auto bad = CheckScript(lines)) {
      err << *bad << "\n";
      return 2;
    }
  }

  if (!options.headless && !HaveDisplay()) {
    err << kNoDisplay << "\n";
    return 1;
  }

  App app(options);
  if (const int status = app.Start(); status != 0) {
    err << (status == 1 ? std::string(kNoDisplay) : app.StartError()) << "\n";
    return status;
  }
  if (options.script.empty()) return app.RunInteractive();
  return app.RunScriptLines(lines, out, err);
}

App::App(AppOptions options) : options_(std::move(options)) {}

App::~App() {
  Shutdown();
  renderer_.reset();
  engine_.reset();
  CloseLogFile();
}

int App::Start() {
  Device::Options device;
  device.now = options_.now;
  device.seed = options_.seed;
  device.seedGiven = options_.seedGiven;
  device.dataDir = options_.dataDir;
  device.dev = options_.dev;
  device.headless = options_.headless;
  Device::Instance().Configure(device);

  // A development run writes no file at all, the log file included.
  if (!options_.dev) OpenLogFile(Device::Instance().DataDir() / "log.txt");
  Log("hopgrove " + Device::Instance().Version() + (options_.headless ? " (headless)" : "") +
      (options_.dev ? " (development run)" : ""));
  if (options_.speedGiven && !options_.dev) LogWarning("--speed is kept only in development runs (--dev)");

  // The catalogue is the game's content: a broken one stops the start with its reason.
  DataBase::ResetInstance();
  if (const auto& bad = DataBase::Instance().CatalogueError()) {
    startError_ = "hopgrove: " + *bad;
    return 2;
  }

  engine_ = std::make_unique<Engine>(Engine::Options{options_.headless});
  if (!engine_->Init()) return 1;
  renderer_ = options_.headless ? Renderer::CreateHeadless() : Renderer::CreateWindowed();
  if (!renderer_) {
    if (options_.headless) {
      startError_ = "hopgrove: cannot make the off-screen picture";
      return 1;
    }
    return 1;
  }
  renderer_->SetScene(&engine_->GetScene());
  renderer_->InstallInputMapping();
  engine_->render = [this] { renderer_->RenderFrame(); };

  // The process starts with every shared service fresh.
  TearDownScene(true);
  BuildScene();
  return 0;
}

void App::BuildScene() {
  HomeSceneOptions scene;
  scene.clockSpeed = options_.speed;
  BuildHomeScene(engine_->GetScene(), scene);
  sceneLive_ = true;
  quitDone_ = false;
}

void App::QuitWork() {
  if (!sceneLive_ || quitDone_) return;
  quitDone_ = true;
  engine_->GetScene().BroadcastApplicationQuit();
}

void App::TearDownScene(bool resetSingletons) {
  Scene& scene = engine_->GetScene();
  scene.Clear();
  sceneLive_ = false;
  Input::Instance().Reset();
  if (resetSingletons) {
    // As a new process has them: empty hub, the first-run player state and default settings
    // (the scene's root reads the files back when it is created), no templates, mixer at 0 dB.
    GameEvent::Instance().Reset();
    DataBase::ResetInstance();
    Setting::ResetInstance();
    ClearTemplates();
    AudioMixer::Instance().Reset();
  }
}

void App::Shutdown() {
  if (!engine_ || !sceneLive_) return;
  QuitWork();
  TearDownScene(false);
  Log("Quit");
}

void App::Pace() {
  if (engine_->Headless()) return;
  // At most about 60 frames a second in a window, even where presenting does not wait
  // for the display (software rendering under a virtual X server).
  constexpr auto kMinFrame = std::chrono::microseconds(16'000);
  const auto now = std::chrono::steady_clock::now();
  if (lastFrameStart_ && now - *lastFrameStart_ < kMinFrame)
    std::this_thread::sleep_for(kMinFrame - (now - *lastFrameStart_));
  lastFrameStart_ = std::chrono::steady_clock::now();
}

void App::Frame() { FrameAtMost(std::numeric_limits<double>::infinity()); }

float App::FrameAtMost(double seconds) {
  Pace();
  const float dt = static_cast<float>(std::min<double>(engine_->NextDt(), seconds));
  Step(dt);
  if (!firstFrameLogged_ && !engine_->Headless()) {
    firstFrameLogged_ = true;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - createdAt_);
    const auto sinceExec = static_cast<long>(Device::SecondsSinceProcessStart() * 1000);
    Log("first frame on screen " + std::to_string(ms.count()) + " ms after the app started (" +
        std::to_string(sinceExec) + " ms after the process started)");
  }
  return dt;
}

void App::Step(float dt) {
  // A clock fixed by --now moves only with frame time (and `away`, `restart`).
  if (options_.now) Device::Instance().AdvanceClock(dt);
  engine_->Frame(dt);
}

int App::RunScriptLines(const std::vector<ScriptLine>& lines, std::ostream& out, std::ostream& err) {
  const ScriptResult result = RunScript(lines, *this, out);
  out.flush();
  Shutdown();
  if (result.exitCode != 0) {
    err << result.error << "\n";
    return result.exitCode;
  }
  if (result.stopped) {
    err << "hopgrove: stopped before the end of the script (asked to quit); progress written\n";
    return 1;
  }
  return 0;
}

int App::RunInteractive() {
  while (!engine_->QuitRequested()) Frame();
  Shutdown();
  return 0;
}

void App::RunFrames(long long n) {
  for (long long i = 0; i < n && !StopRequested(); ++i) Frame();
}

void App::RunFor(double seconds) {
  if (engine_->Headless()) {
    // Fixed steps: the smallest number of frames whose time reaches `seconds`.
    const double frames = std::ceil(seconds / Engine::kHeadlessDt - 1e-6);
    RunFrames(static_cast<long long>(std::max(0.0, frames)));
    return;
  }
  // In a window frames take what they take; the last one is cut short so that exactly
  // `seconds` pass.
  double passed = 0;
  while (passed < seconds && !StopRequested()) {
    const double left = seconds - passed;
    const float dt = FrameAtMost(left);
    // A last step that float rounding left a hair short still ends the wait.
    passed = static_cast<double>(dt) >= left * (1 - 1e-6) ? seconds : passed + dt;
  }
}

void App::Away(double seconds) {
  engine_->SetPaused(true);
  Device::Instance().AdvanceClock(seconds);
  engine_->SetPaused(false);
}

void App::Restart(double seconds) {
  QuitWork();
  Device::Instance().AdvanceClock(seconds);
  TearDownScene(true);
  BuildScene();
}

void App::Pointer(PointerAction action, float x, float y) {
  const Vec2 p{x, y};
  switch (action) {
    case PointerAction::Press: Input::Instance().InjectPress(p); break;
    case PointerAction::Move: Input::Instance().InjectMove(p); break;
    case PointerAction::Release: Input::Instance().InjectRelease(p); break;
  }
  Frame();
}

std::string App::Screenshot(const std::filesystem::path& file) {
  if (renderer_->Screenshot(file)) return {};
  return "cannot write " + file.string();
}

std::string App::PlayerStateJson() { return DataBase::Instance().GetPlayerData(); }

std::string App::LoadPlayerState(const std::string& json) {
  const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
  if (document.is_discarded()) return "not a JSON document";
  if (!document.is_object()) return "the document is not a JSON object";
  DataBase::Instance().LoadPlayerData(json);
  // As a confirmed cloud download: the save file first, then the scene again from it.
  if (!Device::Instance().IsDevEnvironment()) DataBase::Instance().Save();
  TearDownScene(false);
  BuildScene();
  return {};
}

Scene* App::CurrentScene() { return engine_ ? &engine_->GetScene() : nullptr; }

bool App::StopRequested() const { return engine_ && engine_->QuitRequested(); }

}  // namespace hg
