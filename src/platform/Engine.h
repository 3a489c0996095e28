#pragma once
// The frame loop: owns the SDL lifetime, the Scene, the pointer input and the audio device,
// and hands each frame to the renderer. One frame = Frame(dt): pump window events (pointer,
// minimise/restore -> app pause notices, close/SIGINT/SIGTERM -> quit requested), step the
// scene, render. Headless: no window, no audio device, fixed frame time 1/60 s.
#include <cstdint>
#include <functional>

#include "platform/Scene.h"

union SDL_Event;

namespace hg {

class Engine {
 public:
  struct Options {
    bool headless = false;
  };
  static constexpr float kHeadlessDt = 1.0f / 60.0f;

  explicit Engine(Options options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Starts SDL (video, audio and events when windowed; nothing that needs a display when
  // headless) and the audio device. False (with a log line) when the windowed start fails.
  bool Init();
  bool Headless() const { return options_.headless; }

  Scene& GetScene() { return scene_; }

  // One frame of dt seconds (see NextDt()).
  void Frame(float dt);
  // Headless: 1/60 s. Windowed: the measured time since the previous call, capped at 0.25 s.
  float NextDt();

  // Quit asked for by the window, a signal or Device::RequestQuit().
  bool QuitRequested() const;
  void RequestQuit() { quitRequested_ = true; }
  bool Paused() const { return paused_; }
  // Sends the app pause notice (true: to the background, false: back) unless already in that
  // state: the scene's OnApplicationPause, then the OnPause hook.
  void SetPaused(bool paused);

  // Hooks for the app and the renderer.
  std::function<void(bool paused)> onPause;
  std::function<void()> onQuit;                     // once, when a quit is first requested
  std::function<void()> render;                     // draws the frame (windowed)
  std::function<void(const SDL_Event&)> onEvent;    // every window event (renderer: resizes)

 private:
  void PumpEvents();
  void NoteQuit();

  Options options_;
  Scene scene_;
  std::uint64_t lastCounter_ = 0;
  bool sdlStarted_ = false;
  bool quitRequested_ = false;
  bool quitNoticed_ = false;
  bool paused_ = false;
  // X11 hides and shows a new window once while mapping it; hiding counts as going to the
  // background only once the window has been drawn on screen.
  bool windowExposed_ = false;
};

}  // namespace hg
