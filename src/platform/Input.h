#pragma once
// The single pointer (one finger, or the left mouse button) in logical screen coordinates:
// 1080 x 1920, origin top left. Events (from the window, or injected by the automation
// harness) are queued and applied at the start of each frame by BeginFrame(); a frame sees at
// most one press or release, so a press and a release that arrive together are seen in two
// consecutive frames and no release is ever lost.
#include <array>
#include <cstdint>
#include <functional>

#include "platform/Math.h"

union SDL_Event;

namespace hg {

inline constexpr float kLogicalWidth = 1080.0f;
inline constexpr float kLogicalHeight = 1920.0f;

struct PointerState {
  bool down = false;               // held
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
  bool moved = false;              // position changed this frame
  Vec2 screen;                     // logical screen position
  int touchCount = 0;              // fingers on the screen (touch mode); 1 while the mouse is held
  bool isTouch = false;            // the last pointer event came from a touch screen
};

class Input {
 public:
  static Input& Instance();

  const PointerState& Pointer() const { return state_; }

  // Applies the queued events for this frame (called by the engine before the scene step).
  void BeginFrame();
  // Window events (mouse buttons and motion, touch fingers); other events are ignored.
  void HandleEvent(const SDL_Event& event);
  // The automation harness (and tests): logical coordinates, mouse-like unless `touch`.
  void InjectPress(Vec2 logical, bool touch = false);
  void InjectMove(Vec2 logical, bool touch = false);
  void InjectRelease(Vec2 logical, bool touch = false);

  // Window pixels -> logical coordinates (the renderer's letterbox). Identity until set.
  void SetWindowToLogical(std::function<Vec2(Vec2 windowPixels)> mapping);
  // The window's size in pixels, for the normalised touch coordinates.
  void SetWindowSize(Vec2 pixels) { windowSize_ = pixels; }
  Vec2 WindowToLogical(Vec2 windowPixels) const;

  // Answered by the screen controls layer; false until it sets the query.
  bool IsPointerOverControl() const { return overControl_ ? overControl_() : false; }
  void SetPointerOverControlQuery(std::function<bool()> query) { overControl_ = std::move(query); }

  // Forgets every queued event and the held state (scene reload, tests).
  void Reset();

 private:
  enum class Kind : std::uint8_t { Press, Move, Release, FingerDown, FingerUp, FingerMove };
  struct Queued {
    Kind kind;
    Vec2 pos;
    std::int64_t finger;
    bool touch;
  };
  void Push(Kind kind, Vec2 pos, std::int64_t finger, bool touch);
  bool IsTransition(const Queued& q) const;
  void Apply(const Queued& q);

  PointerState state_;
  static constexpr std::size_t kQueueSize = 256;
  std::array<Queued, kQueueSize> queue_{};
  std::size_t head_ = 0, count_ = 0;
  std::array<std::int64_t, 10> fingers_{};  // ids of the fingers down
  int fingerCount_ = 0;
  std::int64_t primaryFinger_ = -1;
  std::function<Vec2(Vec2)> windowToLogical_;
  std::function<bool()> overControl_;
  Vec2 windowSize_{kLogicalWidth, kLogicalHeight};
};

}  // namespace hg
