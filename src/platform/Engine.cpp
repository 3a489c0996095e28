/*
 * Drives each frame and turns window events, signals and device requests into quit and pause
 * notices. Init has to succeed before windowed frames run; Frame then pumps events, reports a new
 * quit request, lets Input apply its queue, steps the scene and draws, in that order. Headless
 * runs skip the event pump and the drawing.
 */
#include "platform/Engine.h"

#include <SDL.h>

#include <algorithm>
#include <csignal>

#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/Log.h"

namespace hg {

namespace {

// A signal handler may do very little, so it only sets this flag, and QuitRequested picks it up at
// the next check.
volatile std::sig_atomic_t g_signalQuit = 0;

extern "C" void OnQuitSignal(int) { g_signalQuit = 1; }

}  // namespace

Engine::Engine(Options options) : options_(options) { Input::Instance().Reset(); }

Engine::~Engine() {
  // Scene objects go first, while input and audio are still up.
  scene_.Clear();
  Input::Instance().Reset();
  CloseAudioDevice();
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_AUDIO);
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
}

bool Engine::Init() {
  g_signalQuit = 0;
  std::signal(SIGINT, OnQuitSignal);
  std::signal(SIGTERM, OnQuitSignal);
  if (options_.headless) return true;  // no window, no audio device, no event pump

  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive as touches only
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    LogError(std::string("cannot start the video system: ") + SDL_GetError());
    return false;
  }
  // Set only after a successful start, so the destructor leaves SDL alone after a headless or
  // failed Init.
  sdlStarted_ = true;
  OpenAudioDevice();  // no sound device: the game runs silent
  lastCounter_ = SDL_GetPerformanceCounter();
  return true;
}

float Engine::NextDt() {
  if (options_.headless) return kHeadlessDt;
  const std::uint64_t now = SDL_GetPerformanceCounter();
  float dt = kHeadlessDt;
  if (lastCounter_ != 0)
    dt = static_cast<float>(static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency()));
  lastCounter_ = now;
  // A long stall, say 3 s in a debugger, reaches the scene as a single step of 0.25 s.
  return std::clamp(dt, 0.0f, 0.25f);
}

bool Engine::QuitRequested() const {
  return quitRequested_ || g_signalQuit != 0 || Device::Instance().QuitRequested();
}

void Engine::NoteQuit() {
  quitRequested_ = true;
  if (quitNoticed_) return;
  // Marked before the hook runs, so a hook that leads back here does not fire a second time.
  quitNoticed_ = true;
  if (onQuit) onQuit();
}

void Engine::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  scene_.BroadcastApplicationPause(paused);
  if (onPause) onPause(paused);
}

void Engine::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (onEvent) onEvent(e);
    switch (e.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        NoteQuit();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        SetPaused(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        SetPaused(false);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE: NoteQuit(); break;
          case SDL_WINDOWEVENT_EXPOSED: windowExposed_ = true; break;
          case SDL_WINDOWEVENT_MINIMIZED: SetPaused(true); break;
          case SDL_WINDOWEVENT_HIDDEN:
            if (windowExposed_) SetPaused(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_MAXIMIZED: SetPaused(false); break;
          default: break;
        }
        break;
      default:
        Input::Instance().HandleEvent(e);
        break;
    }
  }
}

void Engine::Frame(float dt) {
  if (!options_.headless) PumpEvents();
  // Signals, Device requests and RequestQuit raise no window event; this check is what turns them
  // into the onQuit notice.
  if (!quitNoticed_ && QuitRequested()) NoteQuit();
  Input::Instance().BeginFrame();
  scene_.Step(dt);
  if (!options_.headless && render) render();
}

}  // namespace hg
