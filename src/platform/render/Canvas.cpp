/*
 * Rasterises shapes into a float buffer of premultiplied colour. Shapes other than polygons hand
 * Shade a bounding rectangle and a callback that works out how much of each pixel is covered,
 * usually from a signed distance, and passes it to Blend. Stars and hearts are turned into point
 * lists for FillPolygon, which gathers coverage row by row before blending. ToRGBA divides the
 * alpha back out and rounds to bytes once at the end, so repeated blending does not pile up 8-bit
 * rounding. Resample works on byte images alone and touches no canvas.
 */
#include "platform/render/Canvas.h"

#include <algorithm>
#include <cmath>

namespace hg {

namespace {

constexpr float kInv255 = 1.0f / 255.0f;

// Turns a signed distance in pixels into an edge ramp one pixel wide: -0.5 or less gives 1, 0
// gives 0.5, and 0.5 or more gives 0.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Needs e0 and e1 to differ, or the division has a zero divisor; the soft shapes pass -blur and
// blur with blur at least 0.5.
float SmoothStep(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Works on straight 8-bit channels and rounds each: from 10 to 20 at t 0.25 is 12.5, which lround
// takes to 13.
Color Mix(Color a, Color b, float t) {
  auto m = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(std::lround(x + (static_cast<float>(y) - x) * t));
  };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

}  // namespace

// Folds the point into one quadrant and measures from the inner rectangle left after shrinking
// each side by the radius. Outside that rectangle the corner length counts, inside it the larger
// (negative) axis gap. For a 10 x 10 rectangle with radius 2, a point 5 right of the centre has qx
// = 5 - 3 = 2 and qy = -3, so the result is 2 - 2 = 0, on the edge.
float RoundedRectDistance(Vec2 p, Rect r, float radius) {
  const float hw = r.w * 0.5f, hh = r.h * 0.5f;
  // A radius beyond half the shorter side would give the inner rectangle a negative size; clamped,
  // the shape becomes a capsule.
  radius = std::clamp(radius, 0.0f, std::min(hw, hh));
  const Vec2 c = r.Center();
  const float qx = std::abs(p.x - c.x) - (hw - radius);
  const float qy = std::abs(p.y - c.y) - (hh - radius);
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// A first-order estimate: k is the scaled radius, 1 on the edge, and dividing k - 1 by the length
// of its gradient turns it into pixels. It is exact for circles: with a = b = 10 and a point 12
// from the centre, k is 1.2, the gradient 0.1 and the result 2.
float EllipseDistance(Vec2 p, Rect r) {
  const float a = std::max(r.w * 0.5f, 1e-3f), b = std::max(r.h * 0.5f, 1e-3f);
  const Vec2 c = r.Center();
  const float qx = (p.x - c.x) / a, qy = (p.y - c.y) / b;
  const float k = std::sqrt(qx * qx + qy * qy);
  // The gradient is undefined at the centre, so the distance to the nearest edge is given
  // directly.
  if (k < 1e-6f) return -std::min(a, b);
  const float gx = qx / a / k, gy = qy / b / k;
  const float g = std::sqrt(gx * gx + gy * gy);
  return (k - 1.0f) / std::max(g, 1e-6f);
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 pa = p - a, ba = b - a;
  const float len2 = ba.SqrLength();
  // h is the projection on the segment, held between its ends, which is what makes stroke ends
  // round. If both ends coincide it stays 0 and the result is the distance to a.
  const float h = len2 > 1e-9f ? std::clamp(Vec2::Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
  return (pa - ba * h).Length();
}

// Sizes below 1 become 1, so the buffer holds at least one pixel.
Canvas::Canvas(int width, int height)
    : px_(static_cast<std::size_t>(std::max(width, 1)) * static_cast<std::size_t>(std::max(height, 1)),
          Pixel{0, 0, 0, 0}),
      w_(std::max(width, 1)),
      h_(std::max(height, 1)) {}

void Canvas::Clear(Color c) {
  const float a = c.a * kInv255;
  // The colour is stored multiplied by alpha, the form that Blend adds to and ToRGBA divides.
  std::fill(px_.begin(), px_.end(), Pixel{c.r * kInv255 * a, c.g * kInv255 * a, c.b * kInv255 * a, a});
}

void Canvas::Blend(int x, int y, float cr, float cg, float cb, float ca, float coverage) {
  // Pixels off the canvas are dropped here, so callers may pass coordinates outside it.
  if (coverage <= 0 || x < 0 || y < 0 || x >= w_ || y >= h_) return;
  const float a = ca * std::min(coverage, 1.0f);
  Pixel& d = px_[static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)];
  // Source-over: the incoming colour is straight and gets its alpha here, while the stored one
  // already has it. White at alpha 0.5 over opaque black leaves 0.5 in each colour channel and
  // alpha 1.
  const float k = 1.0f - a;
  d.r = cr * a + d.r * k;
  d.g = cg * a + d.g * k;
  d.b = cb * a + d.b * k;
  d.a = a + d.a * k;
}

// Calls coverageAt(x, y, px, py) for the pixels around bounds, where (px, py) is the pixel's
// centre. The spare pixel on each side catches the edge ramp, which reaches half a pixel beyond
// the shape.
template <class F>
void Canvas::Shade(Rect bounds, F&& coverageAt) {
  const int x0 = std::max(0, static_cast<int>(std::floor(bounds.x)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(bounds.y)) - 1);
  const int x1 = std::min(w_, static_cast<int>(std::ceil(bounds.x + bounds.w)) + 1);
  const int y1 = std::min(h_, static_cast<int>(std::ceil(bounds.y + bounds.h)) + 1);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) coverageAt(x, y, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
}

void Canvas::FillRect(Rect r, Color c) {
  const float cr = c.r * kInv255, cg = c.g * kInv255, cb = c.b * kInv255, ca = c.a * kInv255;
  // Fractional edges get partial coverage: a rectangle from x 2.25 to 4 covers 0.75 of pixel 2 and
  // all of pixel 3.
  Shade(r, [&](int x, int y, float, float) {
    // Exact area of the pixel inside the rectangle.
    const float ox = std::max(0.0f, std::min(r.x + r.w, x + 1.0f) - std::max(r.x, static_cast<float>(x)));
    const float oy = std::max(0.0f, std::min(r.y + r.h, y + 1.0f) - std::max(r.y, static_cast<float>(y)));
    Blend(x, y, cr, cg, cb, ca, ox * oy);
  });
}

void Canvas::FillRoundedRect(Rect r, float radius, Color top, Color bottom) {
  if (r.w <= 0 || r.h <= 0) return;
  const bool flat = top == bottom;
  Shade(r, [&](int x, int y, float px, float py) {
    const float cov = Coverage(RoundedRectDistance({px, py}, r, radius));
    if (cov <= 0) return;
    // Edge pixels can have their centre just above or below r, so the gradient position is clamped
    // to stay between the two colours.
    const Color c = flat ? top : Mix(top, bottom, std::clamp((py - r.y) / r.h, 0.0f, 1.0f));
    Blend(x, y, c.r * kInv255, c.g * kInv255, c.b * kInv255, c.a * kInv255, cov);
  });
}

void Canvas::StrokeRoundedRect(Rect r, float radius, float width, Color c) {
  if (r.w <= 0 || r.h <= 0 || width <= 0) return;
  const float cr = c.r * kInv255, cg = c.g * kInv255, cb = c.b * kInv255, ca = c.a * kInv255;
  Shade(r, [&](int x, int y, float px, float py) {
    const float d = RoundedRectDistance({px, py}, r, radius);
    // Subtracting the coverage of the shape shrunk by width leaves a band just inside the edge:
    // with width 2 it spans distances -2 to 0.
    Blend(x, y, cr, cg, cb, ca, Coverage(d) - Coverage(d + width));
  });
}

void Canvas::FillEllipse(Rect r, Color top, Color bottom) {
  if (r.w <= 0 || r.h <= 0) return;
  const bool flat = top == bottom;
  Shade(r, [&](int x, int y, float px, float py) {
    const float cov = Coverage(EllipseDistance({px, py}, r));
    if (cov <= 0) return;
    const Color c = flat ? top : Mix(top, bottom, std::clamp((py - r.y) / r.h, 0.0f, 1.0f));
    Blend(x, y, c.r * kInv255, c.g * kInv255, c.b * kInv255, c.a * kInv255, cov);
  });
}

void Canvas::FillCircle(Vec2 centre, float radius, Color c) {
  FillEllipse({centre.x - radius, centre.y - radius, radius * 2, radius * 2}, c);
}

void Canvas::StrokeEllipse(Rect r, float width, Color c) {
  if (r.w <= 0 || r.h <= 0 || width <= 0) return;
  const float cr = c.r * kInv255, cg = c.g * kInv255, cb = c.b * kInv255, ca = c.a * kInv255;
  // This stroke is centred on the edge, unlike the rounded rectangle's, so the bounds grow by half
  // the width on every side.
  const Rect outer{r.x - width * 0.5f, r.y - width * 0.5f, r.w + width, r.h + width};
  Shade(outer, [&](int x, int y, float px, float py) {
    const float d = std::abs(EllipseDistance({px, py}, r)) - width * 0.5f;
    Blend(x, y, cr, cg, cb, ca, Coverage(d));
  });
}

void Canvas::Line(Vec2 a, Vec2 b, float width, Color c) {
  if (width <= 0) return;
  const float cr = c.r * kInv255, cg = c.g * kInv255, cb = c.b * kInv255, ca = c.a * kInv255;
  const float hw = width * 0.5f;
  const Rect box{std::min(a.x, b.x) - hw, std::min(a.y, b.y) - hw, std::abs(a.x - b.x) + width,
                 std::abs(a.y - b.y) + width};
  Shade(box, [&](int x, int y, float px, float py) {
    // Taking half the width off the distance to the centre line gives a capsule around it.
    Blend(x, y, cr, cg, cb, ca, Coverage(SegmentDistance({px, py}, a, b) - hw));
  });
}

void Canvas::Polyline(const std::vector<Vec2>& points, float width, Color c) {
  // A lone point becomes a dot; with no positive width, FillEllipse rejects the empty rectangle.
  if (points.size() == 1) FillCircle(points[0], width * 0.5f, c);
  if (points.size() < 2 || width <= 0) return;
  // One pass over the joint bounds so the joints do not blend twice.
  float minX = points[0].x, minY = points[0].y, maxX = minX, maxY = minY;
  for (Vec2 p : points) {
    minX = std::min(minX, p.x); maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y); maxY = std::max(maxY, p.y);
  }
  const float hw = width * 0.5f;
  const float cr = c.r * kInv255, cg = c.g * kInv255, cb = c.b * kInv255, ca = c.a * kInv255;
  Shade({minX - hw, minY - hw, maxX - minX + width, maxY - minY + width}, [&](int x, int y, float px, float py) {
    float d = 1e9f;
    // The nearest segment decides, which rounds the joints. The cost is the pixels in the bounds
    // times the number of segments.
    for (std::size_t i = 1; i < points.size(); ++i) d = std::min(d, SegmentDistance({px, py}, points[i - 1], points[i]));
    Blend(x, y, cr, cg, cb, ca, Coverage(d - hw));
  });
}

void Canvas::FillPolygon(const std::vector<Vec2>& pts, Color c) {
  if (pts.size() < 3) return;
  float minX = pts[0].x, minY = pts[0].y, maxX = minX, maxY = minY;
  for (Vec2 p : pts) {
    // Converting NaN or infinity to int is undefined, so one such point drops the whole polygon.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    minX = std::min(minX, p.x); maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y); maxY = std::max(maxY, p.y);
  }
  const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
  const int x1 = std::min(w_, static_cast<int>(std::ceil(maxX)));
  const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
  const int y1 = std::min(h_, static_cast<int>(std::ceil(maxY)));
  if (x0 >= x1 || y0 >= y1) return;
  const float cr = c.r * kInv255, cg = c.g * kInv255, cb = c.b * kInv255, ca = c.a * kInv255;
  constexpr int kSub = 5;  // sample rows per pixel; columns are covered exactly
  // Coverage for one pixel row is summed over all sample rows first, so each pixel is blended
  // once.
  std::vector<float> row(static_cast<std::size_t>(x1 - x0));
  std::vector<float> xs;
  for (int y = y0; y < y1; ++y) {
    std::fill(row.begin(), row.end(), 0.0f);
    for (int s = 0; s < kSub; ++s) {
      const float sy = static_cast<float>(y) + (static_cast<float>(s) + 0.5f) / kSub;
      xs.clear();
      for (std::size_t i = 0; i < pts.size(); ++i) {
        const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
        // One end counts when it is on the sample row and the other end does not, so an outline
        // passing through a vertex crosses once, not twice. Horizontal edges never qualify, which
        // also rules out dividing by zero.
        if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy)) xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
      }
      std::sort(xs.begin(), xs.end());
      // Sorted crossings are taken in pairs, and the space between a pair is filled: this is the
      // even-odd rule.
      for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
        const float l = std::max(xs[i], static_cast<float>(x0)), r = std::min(xs[i + 1], static_cast<float>(x1));
        for (int x = static_cast<int>(std::floor(l)); x < static_cast<int>(std::ceil(r)); ++x) {
          // A sample row adds a fifth of the exact horizontal overlap: a span from 2.5 to 4 adds
          // 0.1 to pixel 2 and 0.2 to pixel 3.
          const float cover = std::min(r, x + 1.0f) - std::max(l, static_cast<float>(x));
          if (cover > 0) row[static_cast<std::size_t>(x - x0)] += cover / kSub;
        }
      }
    }
    for (int x = x0; x < x1; ++x) Blend(x, y, cr, cg, cb, ca, row[static_cast<std::size_t>(x - x0)]);
  }
}

void Canvas::FillStar(Vec2 centre, float outer, float inner, int points, float rotationDeg, Color c) {
  points = std::clamp(points, 2, 64);
  std::vector<Vec2> poly;
  for (int i = 0; i < points * 2; ++i) {
    // Vertices alternate between the two radii, 180 / points degrees apart; 5 points give 10
    // vertices at 36 degrees. The -90 puts the first tip straight up at rotation 0, and positive
    // rotation turns clockwise because y runs down.
    const float ang = (rotationDeg - 90.0f) * kDegToRad + kPi * static_cast<float>(i) / static_cast<float>(points);
    const float rad = (i % 2 == 0) ? outer : inner;
    poly.push_back({centre.x + std::cos(ang) * rad, centre.y + std::sin(ang) * rad});
  }
  FillPolygon(poly, c);
}

void Canvas::FillHeart(Rect r, Color c) {
  std::vector<Vec2> poly;
  constexpr int kSteps = 72;
  // The classic heart curve spans x in [-16, 16] and y in [-17, 12] (y up).
  for (int i = 0; i < kSteps; ++i) {
    const float t = 2 * kPi * static_cast<float>(i) / kSteps;
    const float s = std::sin(t);
    const float hx = 16 * s * s * s;
    const float hy = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    // Scales the curve into r and flips y. Using 12.5 and 30 instead of 12 and 29 leaves about a
    // sixtieth of the height free at top and bottom.
    poly.push_back({r.x + (hx + 16) / 32 * r.w, r.y + (12.5f - hy) / 30 * r.h});
  }
  FillPolygon(poly, c);
}

void Canvas::SoftRoundedRect(Rect r, float radius, float blur, Color c) {
  // Keeps SmoothStep's two edges apart even for a blur of 0.
  blur = std::max(blur, 0.5f);
  const float cr = c.r * kInv255, cg = c.g * kInv255, cb = c.b * kInv255, ca = c.a * kInv255;
  Shade({r.x - blur, r.y - blur, r.w + 2 * blur, r.h + 2 * blur}, [&](int x, int y, float px, float py) {
    const float d = RoundedRectDistance({px, py}, r, radius);
    // The fade is centred on the edge: full alpha from blur pixels inside, half on the edge
    // itself, none from blur pixels outside.
    Blend(x, y, cr, cg, cb, ca, 1.0f - SmoothStep(-blur, blur, d));
  });
}

void Canvas::SoftEllipse(Rect r, float blur, Color c) {
  blur = std::max(blur, 0.5f);
  const float cr = c.r * kInv255, cg = c.g * kInv255, cb = c.b * kInv255, ca = c.a * kInv255;
  Shade({r.x - blur, r.y - blur, r.w + 2 * blur, r.h + 2 * blur}, [&](int x, int y, float px, float py) {
    const float d = EllipseDistance({px, py}, r);
    Blend(x, y, cr, cg, cb, ca, 1.0f - SmoothStep(-blur, blur, d));
  });
}

std::vector<std::uint8_t> Canvas::ToRGBA() const {
  std::vector<std::uint8_t> out(px_.size() * 4);
  for (std::size_t i = 0; i < px_.size(); ++i) {
    const Pixel& p = px_[i];
    // Almost transparent pixels get colour 0 instead of a division by a vanishing alpha.
    const float inv = p.a > 1e-6f ? 1.0f / p.a : 0.0f;
    auto to8 = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    out[i * 4 + 0] = to8(p.r * inv);
    out[i * 4 + 1] = to8(p.g * inv);
    out[i * 4 + 2] = to8(p.b * inv);
    out[i * 4 + 3] = to8(p.a);
  }
  return out;
}

Canvas::Pixel Canvas::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return {0, 0, 0, 0};
  return px_[static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)];
}

bool Canvas::IsOpaque() const {
  // The margin below 1 allows for float rounding in blended alpha.
  return std::all_of(px_.begin(), px_.end(), [](const Pixel& p) { return p.a >= 0.999f; });
}

// Averages colours weighted by alpha, so the colour stored in transparent pixels does not bleed
// into visible edges. Pitch is the source's row step in bytes and may exceed w * 4. A null or
// empty source gives a transparent picture of the new size.
std::vector<std::uint8_t> Canvas::Resample(const std::uint8_t* src, int w, int h, int pitch, int nw, int nh) {
  nw = std::max(nw, 1);
  nh = std::max(nh, 1);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(nw) * static_cast<std::size_t>(nh) * 4, 0);
  if (!src || w <= 0 || h <= 0) return out;
  auto sample = [&](int x, int y, float* acc, float wgt) {
    const std::uint8_t* p = src + static_cast<std::ptrdiff_t>(y) * pitch + static_cast<std::ptrdiff_t>(x) * 4;
    const float a = p[3] * kInv255 * wgt;
    acc[0] += p[0] * a;
    acc[1] += p[1] * a;
    acc[2] += p[2] * a;
    acc[3] += a;
  };
  const float sx = static_cast<float>(w) / static_cast<float>(nw);
  const float sy = static_cast<float>(h) / static_cast<float>(nh);
  for (int y = 0; y < nh; ++y) {
    for (int x = 0; x < nw; ++x) {
      float acc[4] = {0, 0, 0, 0};
      float total = 0;
      // Both axes must shrink or stay equal for this branch; if either one grows, both are sampled
      // bilinearly.
      if (sx >= 1.0f && sy >= 1.0f) {  // area average
        // The target pixel's footprint in the source, with partly covered pixels weighted by
        // overlap. From 3 pixels to 2, sx is 1.5, so target 0 takes all of source 0 and half of
        // source 1.
        const float fx0 = x * sx, fx1 = fx0 + sx, fy0 = y * sy, fy1 = fy0 + sy;
        for (int yy = static_cast<int>(fy0); yy < std::min(h, static_cast<int>(std::ceil(fy1))); ++yy) {
          const float wy = std::min(fy1, yy + 1.0f) - std::max(fy0, static_cast<float>(yy));
          for (int xx = static_cast<int>(fx0); xx < std::min(w, static_cast<int>(std::ceil(fx1))); ++xx) {
            const float wx = std::min(fx1, xx + 1.0f) - std::max(fx0, static_cast<float>(xx));
            if (wx > 0 && wy > 0) {
              sample(xx, yy, acc, wx * wy);
              total += wx * wy;
            }
          }
        }
      } else {  // bilinear
        // The half-pixel shifts line up pixel centres: from 2 wide to 4, target 1 samples at 1.5 *
        // 0.5 - 0.5 = 0.25. Positions beyond the outer centres repeat the edge pixel.
        const float fx = std::clamp((x + 0.5f) * sx - 0.5f, 0.0f, static_cast<float>(w - 1));
        const float fy = std::clamp((y + 0.5f) * sy - 0.5f, 0.0f, static_cast<float>(h - 1));
        const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
        const int jx = std::min(ix + 1, w - 1), jy = std::min(iy + 1, h - 1);
        const float tx = fx - ix, ty = fy - iy;
        sample(ix, iy, acc, (1 - tx) * (1 - ty));
        sample(jx, iy, acc, tx * (1 - ty));
        sample(ix, jy, acc, (1 - tx) * ty);
        sample(jx, jy, acc, tx * ty);
        total = 1;
      }
      std::uint8_t* o = &out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(nw) + static_cast<std::size_t>(x)) * 4];
      // Colour is divided by the summed alpha to make it straight again, and alpha by the summed
      // weight. Fully transparent results keep the zeros the buffer started with.
      if (acc[3] > 1e-6f && total > 0) {
        o[0] = static_cast<std::uint8_t>(std::clamp(std::lround(acc[0] / acc[3]), 0L, 255L));
        o[1] = static_cast<std::uint8_t>(std::clamp(std::lround(acc[1] / acc[3]), 0L, 255L));
        o[2] = static_cast<std::uint8_t>(std::clamp(std::lround(acc[2] / acc[3]), 0L, 255L));
        o[3] = static_cast<std::uint8_t>(std::clamp(std::lround(acc[3] / total * 255.0f), 0L, 255L));
      }
    }
  }
  return out;
}

}  // namespace hg
