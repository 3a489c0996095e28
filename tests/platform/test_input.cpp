// The pointer state: injected and window events, one press or release per frame, touches.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/Input.h"

namespace hg {
namespace {

class InputTest : public ::testing::Test {
 protected:
  // Input is one shared instance, so it is cleared before a test as well as after it, whatever ran
  // earlier in the process.
  void SetUp() override { in.Reset(); }
  void TearDown() override {
    in.Reset();
    // The mapping and the control query are taken out as well, or a lambda set by one test would
    // go on answering in the next.
    in.SetWindowToLogical(nullptr);
    in.SetPointerOverControlQuery(nullptr);
  }
  // Starts a frame, which turns the waiting events into that frame's flags. The result refers to
  // the live state, so tests copy it into a local before they ask for another frame.
  const PointerState& Frame() {
    in.BeginFrame();
    return in.Pointer();
  }
  Input& in = Input::Instance();
};

TEST_F(InputTest, PressMoveReleaseAcrossFrames) {
  in.InjectPress({100, 200});
  PointerState p = Frame();
  EXPECT_TRUE(p.down && p.pressedThisFrame && !p.releasedThisFrame);
  EXPECT_EQ(p.screen, (Vec2{100, 200}));
  EXPECT_FALSE(p.isTouch);

  p = Frame();
  EXPECT_TRUE(p.down);
  EXPECT_FALSE(p.pressedThisFrame || p.moved) << "flags last one frame";

  in.InjectMove({110, 200});
  in.InjectMove({120, 210});
  p = Frame();
  EXPECT_TRUE(p.moved);
  EXPECT_EQ(p.screen, (Vec2{120, 210})) << "moves within a frame collapse to the last";

  // The release carries its own position, and the pointer jumps there without a move event.
  in.InjectRelease({130, 220});
  p = Frame();
  EXPECT_TRUE(!p.down && p.releasedThisFrame);
  EXPECT_EQ(p.screen, (Vec2{130, 220}));
}

TEST_F(InputTest, APressAndReleaseInOneFrameAreSeenInTwo) {
  // Three events wait in the queue and come out over three frames, one press or release at a time,
  // so a very quick tap isn't lost on code that looks once per frame.
  in.InjectPress({10, 10});
  in.InjectRelease({10, 10});
  in.InjectPress({20, 20});
  PointerState p = Frame();
  EXPECT_TRUE(p.pressedThisFrame && !p.releasedThisFrame);
  p = Frame();
  EXPECT_TRUE(p.releasedThisFrame && !p.pressedThisFrame);
  p = Frame();
  EXPECT_TRUE(p.pressedThisFrame);
  EXPECT_EQ(p.screen, (Vec2{20, 20}));
}

TEST_F(InputTest, WindowEventsGoThroughTheLetterboxMapping) {
  // Stands in for a window with a 10 pixel bar on top and a scale of 2.4. The click at (100, 110)
  // becomes (100 * 2.4, (110 - 10) * 2.4) = (240, 240).
  in.SetWindowToLogical([](Vec2 w) { return Vec2{w.x * 2.4f, (w.y - 10) * 2.4f}; });
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  e.button.y = 110;
  in.HandleEvent(e);
  SDL_Event right = e;
  right.button.button = SDL_BUTTON_RIGHT;
  in.HandleEvent(right);  // only the left button is the pointer
  PointerState p = Frame();
  EXPECT_TRUE(p.pressedThisFrame);
  EXPECT_NEAR(p.screen.x, 240, 1e-3);
  EXPECT_NEAR(p.screen.y, 240, 1e-3);
  e.type = SDL_MOUSEBUTTONUP;
  in.HandleEvent(right);
  EXPECT_FALSE(Frame().releasedThisFrame);
  in.HandleEvent(e);
  EXPECT_TRUE(Frame().releasedThisFrame);
}

TEST_F(InputTest, TouchesCountFingersAndFollowTheFirst) {
  // SDL gives finger positions as fractions of the window, so a size is needed: 0.5 of 1080 is the
  // 540 expected below.
  in.SetWindowSize({1080, 1920});
  auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    in.HandleEvent(e);
  };
  finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
  PointerState p = Frame();
  EXPECT_TRUE(p.pressedThisFrame && p.isTouch);
  EXPECT_EQ(p.touchCount, 1);
  EXPECT_NEAR(p.screen.x, 540, 1e-3);
  finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f);
  finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f);  // the second finger does not move the pointer
  p = Frame();
  EXPECT_EQ(p.touchCount, 2);
  EXPECT_FALSE(p.moved || p.pressedThisFrame);
  // Lifting the first finger releases the pointer although another is still down. The count falls
  // to 1, and finger 8 doesn't take over as the pointer.
  finger(SDL_FINGERUP, 7, 0.25f, 0.5f);
  p = Frame();
  EXPECT_TRUE(p.releasedThisFrame);
  EXPECT_EQ(p.touchCount, 1);
  finger(SDL_FINGERUP, 8, 0.2f, 0.2f);
  p = Frame();
  EXPECT_EQ(p.touchCount, 0);
  EXPECT_FALSE(p.releasedThisFrame) << "the second finger was never the pointer";
}

TEST_F(InputTest, OverControlIsAskedOfTheScreenControls) {
  // With no query set the answer is false, so code may ask before any screen controls exist.
  EXPECT_FALSE(in.IsPointerOverControl());
  in.SetPointerOverControlQuery([] { return true; });
  EXPECT_TRUE(in.IsPointerOverControl());
}

}  // namespace
}  // namespace hg
