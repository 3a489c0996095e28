/*
 * Animates three kinds of effect from a clock or a position history that OnEnable resets, so a
 * reused object starts afresh. BurstFX and PopFX work out their whole look from the age on each
 * update. TrailFX records its position in a ring buffer once per frame and places its dots at
 * older entries.
 */
#include "fx/BurstFX.h"

#include <algorithm>
#include <cmath>

#include "platform/render/SpriteRenderer.h"

namespace hg {

namespace {
// Fast at first, then slowing: t = 0.5 already gives 0.875.
float EaseOut(float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }
}  // namespace

void BurstFX::OnEnable() {
  age_ = 0;
  // Posed at once, so the end state of the last showing is not seen for a frame.
  Pose();
}

void BurstFX::Update(float dt) {
  age_ += dt;
  Pose();
}

void BurstFX::Pose() {
  for (Particle& p : particles) {
    if (!p.sprite) continue;
    Transform& tr = p.sprite->Owner().GetTransform();
    // A delayed particle has only the rest of the life: with life 0.6 and delay 0.2 the span is
    // 0.4, so age 0.4 gives t = 0.5. The floor keeps the division valid when the delay uses up the
    // life.
    const float span = std::max(0.01f, life - p.delay);
    const float t = Clamp01((age_ - p.delay) / span);
    if (age_ < p.delay || t >= 1) {
      p.sprite->color.a = 0;
      continue;
    }
    const float e = EaseOut(t);
    if (p.ring) {
      tr.position = {};
      const float s = Lerp(p.startScale, p.endScale, e);
      tr.scale = {s, s};
    } else {
      tr.position = p.direction * (p.distance * e);
      const float s = Lerp(p.startScale, p.endScale, t);
      tr.scale = {s, s};
      tr.rotation = p.spin * (age_ - p.delay);
    }
    // Full strength for the first part of the life, then a soft fade.
    const float fade = t < 0.35f ? 1.0f : 1.0f - (t - 0.35f) / 0.65f;
    p.sprite->color.a = static_cast<std::uint8_t>(std::clamp(fade, 0.0f, 1.0f) * static_cast<float>(p.alpha));
  }
}

void TrailFX::OnEnable() {
  const Vec2 here = Owner().WorldPosition();
  // Filling the whole history with the current place keeps the dots from stretching back to where
  // the trail was last used.
  history_.fill(here);
  head_ = 0;
  LateUpdate(0);
}

void TrailFX::LateUpdate(float) {
  const Vec2 here = Owner().WorldPosition();
  const int n = static_cast<int>(history_.size());
  head_ = (head_ + 1) % n;
  history_[static_cast<std::size_t>(head_)] = here;
  // The dots are the trail's own children: one world-to-local mapping serves them all.
  const Affine toLocal = Owner().LocalToWorld().Inverse();
  for (int i = 0; i < kDots; ++i) {
    SpriteRenderer* dot = dots[static_cast<std::size_t>(i)];
    if (!dot) continue;
    const int back = static_cast<int>(static_cast<float>(i + 1) * spacingFrames);
    // Wraps backwards round the 20 entries: head 0 and back 1 give -1, which becomes 19. Capping
    // back at n - 1 stops a large spacing from running past the oldest entry.
    const int idx = ((head_ - std::min(back, n - 1)) % n + n) % n;
    const Vec2 at = history_[static_cast<std::size_t>(idx)];
    if (dot->Owner().Parent() == &Owner()) dot->Owner().GetTransform().position = toLocal.Apply(at);
    else dot->Owner().SetWorldPosition(at);
    // Dots shrink and fade with distance from the head: dot 5 has k = 0.5, so scale 0.625 and
    // alpha 50.
    const float k = 1.0f - static_cast<float>(i) / static_cast<float>(kDots);
    const float s = 0.25f + 0.75f * k;
    dot->Owner().GetTransform().scale = {s, s};
    dot->color.a = static_cast<std::uint8_t>(200.0f * k * k);
  }
}

void PopFX::OnEnable() {
  age_ = 0;
  GetTransform().scale = {0.6f, 0.6f};
  if (auto* s = GetComponent<SpriteRenderer>()) s->color.a = 255;
}

void PopFX::Update(float dt) {
  age_ += dt;
  // With life 0.3 the scale peaks at 0.12 s, settles at 0.18 s and the fade starts at 0.225 s;
  // past the end the clamp holds alpha at 0.
  const float t = age_ / std::max(0.05f, life);
  float s = 1;
  if (t < 0.4f) s = Lerp(0.6f, 1.12f, t / 0.4f);
  else if (t < 0.6f) s = Lerp(1.12f, 1.0f, (t - 0.4f) / 0.2f);
  GetTransform().scale = {s, s};
  if (auto* sprite = GetComponent<SpriteRenderer>())
    sprite->color.a = static_cast<std::uint8_t>(255.0f * std::clamp(t < 0.75f ? 1.0f : (1 - t) / 0.25f, 0.0f, 1.0f));
}

}  // namespace hg
