// The home page's own pictures: the garden sky with its hills and the board's tray and
// cells. Drawn procedurally, once per size, by the renderer.
#include <cmath>

#include "platform/render/Canvas.h"
#include "platform/render/Pictures.h"
#include "scene/HomeScene.h"

namespace hg {
namespace {

// Blends each channel, alpha included, linearly: t = 0 gives a, t = 1 gives b. Keep t within 0 to
// 1, or the result can leave the byte range. Example: 255 towards 120 at 0.25 is 221.25, rounded
// to 221.
Color Mix(Color a, Color b, float t) {
  auto m = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(std::lround(x + (static_cast<float>(y) - x) * t));
  };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// A smooth hill line: the points of a polygon closed along the bottom edge.
std::vector<Vec2> HillShape(Rect a, float baseline, float height, float waves, float phase) {
  std::vector<Vec2> points;
  const int steps = 48;
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps;
    // The sine factor runs from 0.10 to 1.0, so the crest stays above the baseline. The farthest
    // hill (0.62, 0.14) moves between 0.606 and 0.48 of the picture height.
    const float y = baseline - height * (0.55f + 0.45f * std::sin(t * waves * 2 * kPi + phase));
    points.push_back({a.x + t * a.w, a.y + y * a.h});
  }
  // Bottom right comes before bottom left because the crest ends on the right; swapped, the
  // outline would cross itself.
  points.push_back({a.x + a.w, a.y + a.h});
  points.push_back({a.x, a.y + a.h});
  return points;
}

// Paints back to front, each shape covering earlier ones. Positions are fractions of the
// rectangle, so the composition holds at any size.
void DrawGarden(Canvas& c, Rect a, Color) {
  auto at = [&a](float fx, float fy) { return Vec2{a.x + fx * a.w, a.y + fy * a.h}; };
  auto box = [&a](float fx, float fy, float fw, float fh) {
    return Rect{a.x + fx * a.w, a.y + fy * a.h, fw * a.w, fh * a.h};
  };
  // Sky: a soft morning gradient.
  c.FillRoundedRect(a, 0, Color{168, 216, 244, 255}, Color{255, 236, 214, 255});
  // Sun with its glow.
  const Vec2 sun = at(0.80f, 0.31f);
  // Taken from the width alone, which keeps the sun round in a picture that is not square.
  const float sunR = 0.075f * a.w;
  c.SoftEllipse({sun.x - sunR * 2.4f, sun.y - sunR * 2.4f, sunR * 4.8f, sunR * 4.8f}, sunR * 1.6f,
                Color{255, 246, 200, 110});
  c.FillCircle(sun, sunR, Color{255, 226, 140, 255});
  // Clouds.
  auto cloud = [&](float fx, float fy, float scale) {
    const float w = 0.20f * scale * a.w, h = 0.07f * scale * a.h;
    const Vec2 p = at(fx, fy);
    const Color white{255, 255, 255, 235};
    c.FillEllipse({p.x - w * 0.50f, p.y - h * 0.35f, w, h}, white);
    c.FillEllipse({p.x - w * 0.30f, p.y - h * 0.95f, w * 0.45f, h * 1.1f}, white);
    c.FillEllipse({p.x - w * 0.02f, p.y - h * 1.20f, w * 0.50f, h * 1.35f}, white);
  };
  cloud(0.20f, 0.30f, 1.0f);
  cloud(0.58f, 0.24f, 0.7f);
  cloud(0.42f, 0.42f, 0.55f);
  // Hills, far to near.
  c.FillPolygon(HillShape(a, 0.62f, 0.14f, 1.3f, 0.6f), Color{178, 220, 170, 255});
  c.FillPolygon(HillShape(a, 0.72f, 0.12f, 1.8f, 2.4f), Color{140, 204, 134, 255});
  c.FillPolygon(HillShape(a, 0.84f, 0.08f, 1.1f, 4.0f), Color{112, 186, 110, 255});
  // The lawn in front, with a soft lighter band where the garden meets the board.
  c.FillRoundedRect(box(0, 0.86f, 1, 0.14f), 0, Color{120, 194, 112, 255}, Color{150, 206, 126, 255});
  // A few flowers dotted over the lawn.
  const Color petals[] = {{255, 182, 193, 255}, {255, 236, 150, 255}, {206, 186, 255, 255}};
  // The sines stand in for random scatter: the flowers look irregular, yet each drawing puts them
  // in the same places.
  for (int i = 0; i < 9; ++i) {
    const float fx = 0.06f + 0.11f * i + 0.02f * std::sin(i * 2.1f);
    const float fy = 0.90f + 0.05f * std::sin(i * 1.7f + 0.5f);
    const float r = 0.009f * a.w;
    const Vec2 p = at(fx, fy);
    for (int k = 0; k < 5; ++k) {
      const float ang = k * 2 * kPi / 5;
      c.FillCircle({p.x + std::cos(ang) * r, p.y + std::sin(ang) * r}, r * 0.8f, petals[i % 3]);
    }
    // Drawn after the petals to cover the middle, where they overlap.
    c.FillCircle(p, r * 0.6f, Color{255, 214, 102, 255});
  }
}

void DrawBoardTray(Canvas& c, Rect a, Color) {
  const float radius = 0.05f * std::min(a.w, a.h);
  // The shadow reaches the bottom edge of the rectangle while the body stops 10 px above it, so a
  // strip shows below the tray.
  c.SoftRoundedRect({a.x + 6, a.y + 14, a.w - 12, a.h - 14}, radius, 12, Color{120, 80, 50, 70});
  const Rect body{a.x + 4, a.y + 4, a.w - 8, a.h - 14};
  c.FillRoundedRect(body, radius, Color{233, 196, 150, 255}, Color{214, 170, 120, 255});
  const Rect inner{body.x + 12, body.y + 12, body.w - 24, body.h - 24};
  c.FillRoundedRect(inner, radius * 0.8f, Color{246, 226, 196, 255}, Color{238, 212, 176, 255});
}

void DrawCell(Canvas& c, Rect a, Color tint) {
  const float radius = 0.22f * std::min(a.w, a.h);
  const Rect body{a.x + 2, a.y + 2, a.w - 4, a.h - 6};
  // The darker copy sits 4 px lower and ends exactly at the bottom edge, showing as a lip under
  // the tile: 2 + 4 + (h - 6) = h.
  c.FillRoundedRect({body.x, body.y + 4, body.w, body.h}, radius, Mix(tint, Color{120, 90, 60, 255}, 0.25f));
  c.FillRoundedRect(body, radius, Mix(tint, Color{255, 255, 255, 255}, 0.35f), tint);
}

}  // namespace

void RegisterHomeFigures() {
  // BuildHomeScene uses these names as picture names, so a rename must be made in both places.
  RegisterFigure("home_garden", DrawGarden);
  RegisterFigure("home_board_tray", DrawBoardTray);
  RegisterFigure("home_cell", DrawCell);
}

}  // namespace hg
