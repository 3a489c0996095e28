#pragma once
// The look of the pooled effects: procedural bursts (a soft glow, rings that widen and fade,
// small glyphs or dots that fly out, shrink and fade) and the trail behind flying icons.
// Everything is made once when the pool copies its template; a use only resets the clock.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/ObjectRef.h"
#include "platform/Scene.h"

namespace hg {

class SpriteRenderer;

class BurstFX : public Component {
 public:
  struct Particle {
    SpriteRenderer* sprite = nullptr;
    Vec2 direction;        // unit vector
    float distance = 1;    // world units travelled over the life
    float startScale = 1;  // scale at the start of the life
    float endScale = 0.2f;
    float delay = 0;       // seconds before it shows
    float spin = 0;        // degrees per second
    std::uint8_t alpha = 255;
    bool ring = false;     // rings and glows grow in place instead of flying
  };

  float life = 0.6f;  // seconds one showing lasts (the pool's timer may end it sooner)
  std::vector<Particle> particles;

  float Age() const { return age_; }

 protected:
  void OnEnable() override;
  void Update(float dt) override;

 private:
  void Pose();
  float age_ = 0;
};

// A fading row of dots behind a moving object: the positions of the last frames.
class TrailFX : public Component {
 public:
  static constexpr int kDots = 10;
  std::array<SpriteRenderer*, kDots> dots{};
  float spacingFrames = 1;  // frames between two remembered positions

 protected:
  void OnEnable() override;
  void LateUpdate(float dt) override;

 private:
  std::array<Vec2, kDots * 2> history_{};
  int head_ = 0;
};

// A quick pop-in for single sprites: from 0.6 to 1.1 and back to 1, then a fade at the end.
class PopFX : public Component {
 public:
  float life = 0.3f;

 protected:
  void OnEnable() override;
  void Update(float dt) override;

 private:
  float age_ = 0;
};

}  // namespace hg
