/*
 * Turns mouse, touch and injected events into one pointer state that holds still for the length of
 * a frame. HandleEvent and the Inject calls only add to a fixed ring queue; BeginFrame drains it
 * through Apply until a second press or release turns up, which it leaves for the next frame. With
 * touches, the first finger down steers the pointer and further fingers are merely counted.
 */
#include "platform/Input.h"

#include <SDL.h>

#include "platform/Log.h"

namespace hg {

namespace {
// Shared by the injected events, so that an injected touch move or release matches the finger its
// press made primary.
constexpr std::int64_t kInjectedFinger = 1'000'001;
}

Input& Input::Instance() {
  static Input input;
  return input;
}

void Input::Reset() {
  state_ = {};
  head_ = count_ = 0;
  fingerCount_ = 0;
  primaryFinger_ = -1;
}

void Input::SetWindowToLogical(std::function<Vec2(Vec2)> mapping) { windowToLogical_ = std::move(mapping); }

Vec2 Input::WindowToLogical(Vec2 windowPixels) const {
  return windowToLogical_ ? windowToLogical_(windowPixels) : windowPixels;
}

void Input::Push(Kind kind, Vec2 pos, std::int64_t finger, bool touch) {
  // A full queue drops the incoming event and keeps the older ones; the warning is logged once per
  // process.
  if (count_ == kQueueSize) {
    static bool warned = false;
    if (!warned) LogWarning("pointer event queue full; events dropped");
    warned = true;
    return;
  }
  // The tail wraps round: with head_ at 250 and 10 events waiting, the new one goes to slot 4.
  queue_[(head_ + count_) % kQueueSize] = Queued{kind, pos, finger, touch};
  ++count_;
}

void Input::InjectPress(Vec2 logical, bool touch) {
  Push(touch ? Kind::FingerDown : Kind::Press, logical, kInjectedFinger, touch);
}
void Input::InjectMove(Vec2 logical, bool touch) {
  Push(touch ? Kind::FingerMove : Kind::Move, logical, kInjectedFinger, touch);
}
void Input::InjectRelease(Vec2 logical, bool touch) {
  Push(touch ? Kind::FingerUp : Kind::Release, logical, kInjectedFinger, touch);
}

// Predicts whether Apply will set the pressed or released flag, so its conditions have to match
// those in Apply, and it must be asked before the event is applied. A second finger going down
// while one is held is no transition.
bool Input::IsTransition(const Queued& q) const {
  switch (q.kind) {
    case Kind::Press: return !state_.down;
    case Kind::Release: return state_.down;
    case Kind::FingerDown: return primaryFinger_ < 0 && !state_.down;
    case Kind::FingerUp: return q.finger == primaryFinger_;
    default: return false;
  }
}

void Input::Apply(const Queued& q) {
  auto moveTo = [this](Vec2 p) {
    // Set here but not cleared, so a move away and back within one frame still counts as moved.
    if (!(p == state_.screen)) state_.moved = true;
    state_.screen = p;
  };
  switch (q.kind) {
    case Kind::Press:
      state_.isTouch = false;
      moveTo(q.pos);
      if (!state_.down) {
        state_.down = true;
        state_.pressedThisFrame = true;
      }
      state_.touchCount = 1;
      break;
    case Kind::Release:
      state_.isTouch = false;
      moveTo(q.pos);
      if (state_.down) {
        state_.down = false;
        state_.releasedThisFrame = true;
      }
      state_.touchCount = 0;
      break;
    case Kind::Move:
      state_.isTouch = false;
      moveTo(q.pos);
      break;
    case Kind::FingerDown: {
      state_.isTouch = true;
      bool known = false;
      for (int i = 0; i < fingerCount_; ++i) known = known || fingers_[static_cast<std::size_t>(i)] == q.finger;
      // A repeated id is not added twice, and fingers beyond the array's ten are not tracked.
      if (!known && fingerCount_ < static_cast<int>(fingers_.size())) fingers_[static_cast<std::size_t>(fingerCount_++)] = q.finger;
      state_.touchCount = fingerCount_;
      if (primaryFinger_ < 0 && !state_.down) {
        primaryFinger_ = q.finger;
        moveTo(q.pos);
        state_.down = true;
        state_.pressedThisFrame = true;
      }
      break;
    }
    case Kind::FingerUp:
      state_.isTouch = true;
      for (int i = 0; i < fingerCount_; ++i)
        if (fingers_[static_cast<std::size_t>(i)] == q.finger) {
          fingers_[static_cast<std::size_t>(i)] = fingers_[static_cast<std::size_t>(fingerCount_ - 1)];
          --fingerCount_;
          break;
        }
      state_.touchCount = fingerCount_;
      if (q.finger == primaryFinger_) {
        // Fingers still on the screen do not take over; the pointer stays up until a new press.
        primaryFinger_ = -1;
        moveTo(q.pos);
        state_.down = false;
        state_.releasedThisFrame = true;
      }
      break;
    case Kind::FingerMove:
      state_.isTouch = true;
      if (q.finger == primaryFinger_) moveTo(q.pos);
      break;
  }
}

void Input::BeginFrame() {
  state_.pressedThisFrame = state_.releasedThisFrame = state_.moved = false;
  bool transitioned = false;
  while (count_ > 0) {
    const Queued& q = queue_[head_];
    const bool transition = IsTransition(q);
    // A press, move and release queued together give the press and move in this frame and the
    // release in the next; stopping here also keeps later events in order.
    if (transition && transitioned) break;  // the next press or release waits for the next frame
    Apply(q);
    transitioned = transitioned || transition;
    head_ = (head_ + 1) % kQueueSize;
    --count_;
  }
}

void Input::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Mouse events that SDL makes from touches are ignored, or one tap could be queued twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      Push(e.type == SDL_MOUSEBUTTONDOWN ? Kind::Press : Kind::Release,
           WindowToLogical({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}), 0, false);
      return;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      Push(Kind::Move, WindowToLogical({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}), 0, false);
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      Vec2 size = windowSize_;
      if (SDL_Window* w = SDL_GetWindowFromID(e.tfinger.windowID)) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        if (ww > 0 && wh > 0) size = {static_cast<float>(ww), static_cast<float>(wh)};
      }
      // SDL reports touches as fractions of the window: 0.5, 0.25 in a 540 x 960 window is 270,
      // 240.
      const Vec2 pos = WindowToLogical({e.tfinger.x * size.x, e.tfinger.y * size.y});
      const Kind kind = e.type == SDL_FINGERDOWN ? Kind::FingerDown
                        : e.type == SDL_FINGERUP ? Kind::FingerUp
                                                 : Kind::FingerMove;
      Push(kind, pos, static_cast<std::int64_t>(e.tfinger.fingerId), true);
      return;
    }
    default:
      return;
  }
}

}  // namespace hg
