/*
 * Defines plain copyable values whose arithmetic is inline; the binary operators return new values
 * and the compound ones change the vector in place.
 */
#pragma once
// Small value types shared by the engine layer and the game: 2D points and vectors,
// rectangles (logical screen or world), and 8-bit colours.
#include <cmath>
#include <cstdint>

namespace hg {

struct Vec2 {
  float x = 0, y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  // Component-wise product (scales).
  constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr Vec2& operator/=(float s) { x /= s; y /= s; return *this; }
  // Exact comparison per component, with no tolerance; Input relies on it to tell whether the
  // pointer moved.
  constexpr bool operator==(const Vec2&) const = default;

  float Length() const { return std::sqrt(x * x + y * y); }
  // Saves the square root where only a comparison is needed, as in CircleCollider against radius *
  // radius.
  constexpr float SqrLength() const { return x * x + y * y; }
  Vec2 Normalized() const {
    const float len = Length();
    // A vector no longer than 1e-6 gives zero instead of a division by almost nothing, so callers
    // cannot count on a result of length 1.
    return len > 1e-6f ? Vec2{x / len, y / len} : Vec2{};
  }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  float Distance(Vec2 o) const { return (*this - o).Length(); }
  // t is not clamped: between 0 and 10, t = 1.5 gives 15.
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;

  // Half-open on the far edges, so neighbouring rectangles never both contain a point.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  constexpr Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  constexpr Vec2 Min() const { return {x, y}; }
  // This corner itself is outside by Contains, which leaves out the far edges.
  constexpr Vec2 Max() const { return {x + w, y + h}; }
  constexpr bool operator==(const Rect&) const = default;
};

struct Color {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color&) const = default;
};

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;

// NaN fails both comparisons and comes back unchanged.
inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace hg
