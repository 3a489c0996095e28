#pragma once
// A picture drawn in memory: an RGBA pixel buffer with soft-edged (anti-aliased) shapes.
// Procedural figures (bunnies, bonfires, flowers, icons the emoji set lacks) draw on a
// Canvas once per size and colour; the renderer keeps the result as a texture, so a frame
// only copies finished pictures. Coordinates are pixels, origin top left, y down.
#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace hg {

class Canvas {
 public:
  Canvas(int width, int height);

  int Width() const { return w_; }
  int Height() const { return h_; }
  Rect Bounds() const { return {0, 0, static_cast<float>(w_), static_cast<float>(h_)}; }

  void Clear(Color c = {0, 0, 0, 0});

  // Filled shapes; `top`/`bottom` make a vertical gradient over the shape's own height.
  void FillRect(Rect r, Color c);
  void FillRoundedRect(Rect r, float radius, Color c) { FillRoundedRect(r, radius, c, c); }
  void FillRoundedRect(Rect r, float radius, Color top, Color bottom);
  void StrokeRoundedRect(Rect r, float radius, float width, Color c);
  void FillEllipse(Rect r, Color c) { FillEllipse(r, c, c); }
  void FillEllipse(Rect r, Color top, Color bottom);
  void FillCircle(Vec2 centre, float radius, Color c);
  void StrokeEllipse(Rect r, float width, Color c);
  // A thick stroke with round ends.
  void Line(Vec2 a, Vec2 b, float width, Color c);
  void Polyline(const std::vector<Vec2>& points, float width, Color c);
  // Any simple polygon (even-odd rule), edges smoothed by supersampling.
  void FillPolygon(const std::vector<Vec2>& points, Color c);
  void FillStar(Vec2 centre, float outer, float inner, int points, float rotationDeg, Color c);
  void FillHeart(Rect r, Color c);
  // A soft blurred blob (shadows, glows): full alpha inside the shape, fading over `blur` pixels.
  void SoftRoundedRect(Rect r, float radius, float blur, Color c);
  void SoftEllipse(Rect r, float blur, Color c);

  // Straight (not premultiplied) RGBA, 4 bytes a pixel, rows top to bottom.
  std::vector<std::uint8_t> ToRGBA() const;
  // Premultiplied pixel at (x, y), components 0..1 (tests).
  struct Pixel {
    float r, g, b, a;
  };
  Pixel At(int x, int y) const;
  bool IsOpaque() const;  // every pixel fully covered

  // Resamples straight-alpha RGBA pixels to another size by area averaging (down) or
  // bilinear (up); used for emoji glyphs drawn smaller than their font strike.
  static std::vector<std::uint8_t> Resample(const std::uint8_t* rgba, int w, int h, int pitch, int nw,
                                            int nh);

 private:
  // Blends colour c with coverage 0..1 over pixel (x, y).
  void Blend(int x, int y, float cr, float cg, float cb, float ca, float coverage);
  template <class F>
  void Shade(Rect bounds, F&& coverageAt);  // coverageAt(px, py) -> {coverage, gradient t}
  std::vector<Pixel> px_;
  int w_, h_;
};

// Signed distances (negative inside) used by the canvas; exposed for tests.
float RoundedRectDistance(Vec2 p, Rect r, float radius);
float EllipseDistance(Vec2 p, Rect r);
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b);

}  // namespace hg
