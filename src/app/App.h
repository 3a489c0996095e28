#pragma once
// The hopgrove executable: options -> device services, log file, engine and renderer, the
// scene, and then either the script (automation harness) or the interactive window loop.
#include <chrono>
#include <iosfwd>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "app/HarnessHost.h"
#include "app/Options.h"
#include "app/Script.h"

namespace hg {

class Engine;
class Renderer;

// Runs the whole program: `args` are the arguments after the program name. `in` is the
// script's standard input ("--script -"), `out` standard output, `err` the stream for the
// one-line errors. Returns the exit status.
int RunApp(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

class App : public HarnessHost {
 public:
  explicit App(AppOptions options);
  ~App() override;
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Starts the device services, the engine and the renderer and builds the scene.
  // 0 when running; 1 when the window cannot be opened (the reason is logged); 2 when the
  // content is broken (StartError() says why).
  int Start();
  const std::string& StartError() const { return startError_; }
  // Runs checked script lines, then quits as the player would. Returns the exit status
  // (`err` gets the error line when a command fails).
  int RunScriptLines(const std::vector<ScriptLine>& lines, std::ostream& out, std::ostream& err);
  // The window loop until the player closes the window (or a signal arrives); then quits.
  int RunInteractive();
  // The player's quit: quit-time work once, then the scene is taken down.
  void Shutdown();

  // HarnessHost
  void RunFrames(long long n) override;
  void RunFor(double seconds) override;
  void Away(double seconds) override;
  void Restart(double seconds) override;
  void Pointer(PointerAction action, float x, float y) override;
  std::string Screenshot(const std::filesystem::path& file) override;
  std::string PlayerStateJson() override;
  std::string LoadPlayerState(const std::string& json) override;
  Scene* CurrentScene() override;
  bool StopRequested() const override;

  Engine& GetEngine() { return *engine_; }
  // One frame of the app's frame time (1/60 s headless).
  void Frame();
  // One frame of dt seconds.
  void Step(float dt);
  // One frame of the app's frame time, but no longer than `seconds`; returns its time.
  float FrameAtMost(double seconds);

 private:
  // Windowed: holds the frame rate at about 60 frames a second.
  void Pace();
  void BuildScene();
  // Quit-time work (the scene's quit notice), at most once per scene.
  void QuitWork();
  // Takes the scene down and resets the process-wide state as a new process has it.
  void TearDownScene(bool resetSingletons);

  AppOptions options_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Renderer> renderer_;
  std::string startError_;
  bool sceneLive_ = false;
  bool quitDone_ = false;
  std::optional<std::chrono::steady_clock::time_point> lastFrameStart_;
  // Start-up time to the first frame on screen, written to the log once.
  std::chrono::steady_clock::time_point createdAt_ = std::chrono::steady_clock::now();
  bool firstFrameLogged_ = false;
};

}  // namespace hg
