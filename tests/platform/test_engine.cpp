// The frame loop: input reaches the scene step, window events become app notices and quits.
#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Input.h"

namespace hg {
namespace {

// Records what a component gets to see, as a list of words in order of arrival. Comparing the
// whole list checks the order and also that nothing was noticed twice.
class Watcher : public Component {
 public:
  std::vector<std::string> notes;

 protected:
  // Reads the pointer in the scene step, so a note proves that the input was taken in before the
  // components were updated in that frame.
  void Update(float) override {
    const PointerState& p = Input::Instance().Pointer();
    if (p.pressedThisFrame) notes.push_back("press " + std::to_string(static_cast<int>(p.screen.x)));
    if (p.releasedThisFrame) notes.push_back("release");
  }
  void OnApplicationPause(bool paused) override { notes.push_back(paused ? "pause" : "resume"); }
};

TEST(Engine, HeadlessFramesStepTheSceneWithInjectedInput) {
  Engine engine({.headless = true});
  ASSERT_TRUE(engine.Init());
  auto& w = engine.GetScene().Root().CreateChild("W").AddComponent<Watcher>();
  // Without a window the step is fixed at 1/60 second, not measured, so the scene time after three
  // frames can be predicted.
  EXPECT_FLOAT_EQ(engine.NextDt(), 1.0f / 60.0f);
  // A frame without input comes first. It must add no note, since the list checked below starts
  // with the press.
  engine.Frame(engine.NextDt());
  Input::Instance().InjectPress({300, 400});
  engine.Frame(engine.NextDt());
  Input::Instance().InjectRelease({300, 400});
  engine.Frame(engine.NextDt());
  EXPECT_EQ(w.notes, (std::vector<std::string>{"press 300", "release"}));
  EXPECT_NEAR(engine.GetScene().Time(), 3.0f / 60.0f, 1e-6);

  engine.SetPaused(true);
  engine.SetPaused(true);  // already in the background: no second notice
  engine.SetPaused(false);
  // Two notes from the pointer and two from the pause. The repeated SetPaused(true) would have
  // made it five.
  EXPECT_EQ(w.notes.size(), 4u);
  EXPECT_EQ(w.notes[2], "pause");
  EXPECT_EQ(w.notes[3], "resume");
}

TEST(Engine, QuitComesFromSignalsAndTheDevice) {
  {
    // The inner scope ends this engine before the next one starts, so the second part can show
    // that the old signal isn't carried over.
    Engine engine({.headless = true});
    ASSERT_TRUE(engine.Init());
    int quits = 0;
    engine.onQuit = [&] { ++quits; };
    engine.Frame(engine.NextDt());
    EXPECT_FALSE(engine.QuitRequested());
    // raise returns after the handler has run, so the very next frame can see the signal. It
    // relies on Init having replaced the default action, which would end the test process.
    std::raise(SIGTERM);
    engine.Frame(engine.NextDt());
    // A second frame after the signal shows that onQuit is called once and not again in every
    // later frame.
    engine.Frame(engine.NextDt());
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_EQ(quits, 1);
  }
  {
    Engine engine({.headless = true});
    ASSERT_TRUE(engine.Init());
    EXPECT_FALSE(engine.QuitRequested()) << "a new engine starts without the old signal";
    Device::Instance().RequestQuit();
    // A request made through the device counts at once, with no frame in between.
    EXPECT_TRUE(engine.QuitRequested());
    // The device instance outlives this engine. A request left standing would make later tests see
    // a quit they didn't ask for.
    Device::Instance().ClearQuitRequest();
  }
}

// A "windowed" engine on SDL's dummy video driver: window events arrive through the pump.
TEST(Engine, WindowEventsBecomeNotices) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  Engine engine({.headless = false});
  // Both driver variables are set before Init, because SDL reads them when its subsystems start.
  if (!engine.Init()) GTEST_SKIP() << "no dummy video driver";
  auto& w = engine.GetScene().Root().CreateChild("W").AddComponent<Watcher>();
  int renders = 0;
  engine.render = [&] { ++renders; };
  auto push = [](Uint8 windowEvent) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // The fields not set here stay zero from the initialiser, the window id among them.
    e.window.event = windowEvent;
    SDL_PushEvent(&e);
  };
  push(SDL_WINDOWEVENT_MINIMIZED);
  engine.Frame(0.016f);
  EXPECT_TRUE(engine.Paused());
  push(SDL_WINDOWEVENT_RESTORED);
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.x = 50;
  // The restore and the click are queued for the same frame. The expected notes put "resume"
  // before "press 50": the notice goes out before the scene step in which Update sees the press.
  SDL_PushEvent(&click);
  engine.Frame(0.016f);
  EXPECT_FALSE(engine.Paused());
  EXPECT_EQ(w.notes, (std::vector<std::string>{"pause", "resume", "press 50"}));
  // Both frames rendered, including the one in which the window was minimized.
  EXPECT_EQ(renders, 2);
  EXPECT_FALSE(engine.QuitRequested());
  push(SDL_WINDOWEVENT_CLOSE);
  engine.Frame(0.016f);
  EXPECT_TRUE(engine.QuitRequested());
}

// X11 maps a new window as shown, hidden, shown, exposed. That first hide is not the
// player leaving: it must not save and resume at start-up. A hide after the window was
// on screen is.
TEST(Engine, HidingBeforeTheWindowWasOnScreenIsNotGoingAway) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  Engine engine({.headless = false});
  if (!engine.Init()) GTEST_SKIP() << "no dummy video driver";
  auto& w = engine.GetScene().Root().CreateChild("W").AddComponent<Watcher>();
  auto push = [](Uint8 windowEvent) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = windowEvent;
    SDL_PushEvent(&e);
  };
  // Pumping first brings whatever SDL has pending from creating the window into the queue, and the
  // flush then empties it. The engine thus sees just the sequence scripted below.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  // The four events are handled in a single frame, and the hide among them must leave neither a
  // pause nor a note.
  for (Uint8 e : {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_EXPOSED})
    push(e);
  engine.Frame(0.016f);
  EXPECT_FALSE(engine.Paused());
  EXPECT_TRUE(w.notes.empty());
  push(SDL_WINDOWEVENT_HIDDEN);
  engine.Frame(0.016f);
  EXPECT_TRUE(engine.Paused());
  // Being shown again ends the pause, as the restore event does in the test above.
  push(SDL_WINDOWEVENT_SHOWN);
  engine.Frame(0.016f);
  EXPECT_FALSE(engine.Paused());
  EXPECT_EQ(w.notes, (std::vector<std::string>{"pause", "resume"}));
}

}  // namespace
}  // namespace hg
