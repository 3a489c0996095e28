/*
 * Keeps a table from picture names to drawing functions and renders a named figure onto a fresh
 * canvas. The built-in shapes are put in when the table is first touched, and registered figures
 * join or replace them. Rendering looks up the name, falls back to a placeholder if there is none,
 * and calls the function with the canvas bounds and an opaque colour. Names with the emoji prefix
 * are kept out of the table.
 */
#include "platform/render/Pictures.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>

#include "platform/Log.h"

namespace hg {

namespace {

Color Shade(Color c, float k) {  // k > 1 lightens toward white, k < 1 darkens
  auto f = [k](std::uint8_t v) {
    // For a channel of 100, k 1.08 adds 8% of the 155 left to white and gives 112, while k 0.94
    // gives 94. Alpha is passed through.
    const float x = k >= 1 ? v + (255 - v) * (k - 1) : v * k;
    return static_cast<std::uint8_t>(std::clamp(std::lround(x), 0L, 255L));
  };
  return {f(c.r), f(c.g), f(c.b), c.a};
}

Rect Inset(Rect r, float d) { return {r.x + d, r.y + d, r.w - 2 * d, r.h - 2 * d}; }

std::unordered_map<std::string, FigureFunction>& Registry() {
  // Filled by the initialiser, so the built-ins exist before any other registration can reach the
  // map.
  static std::unordered_map<std::string, FigureFunction> figures = [] {
    std::unordered_map<std::string, FigureFunction> m;
    // Shapes get a faint top-lit gradient so flat colours read as soft objects.
    m["shape:circle"] = [](Canvas& c, Rect a, Color col) { c.FillEllipse(Inset(a, 0.5f), Shade(col, 1.08f), Shade(col, 0.94f)); };
    m["shape:flatcircle"] = [](Canvas& c, Rect a, Color col) { c.FillEllipse(Inset(a, 0.5f), col); };
    m["shape:square"] = [](Canvas& c, Rect a, Color col) { c.FillRect(a, col); };
    m["shape:rounded"] = [](Canvas& c, Rect a, Color col) {
      c.FillRoundedRect(Inset(a, 0.5f), std::min(a.w, a.h) * 0.22f, Shade(col, 1.08f), Shade(col, 0.94f));
    };
    m["shape:pill"] = [](Canvas& c, Rect a, Color col) {
      c.FillRoundedRect(Inset(a, 0.5f), std::min(a.w, a.h) * 0.5f, Shade(col, 1.08f), Shade(col, 0.94f));
    };
    m["shape:ring"] = [](Canvas& c, Rect a, Color col) {
      // A tenth of the shorter side, but at least 1.5 so the ring stays visible when small: a
      // 10-pixel box would otherwise get 1.
      const float w = std::max(1.5f, std::min(a.w, a.h) * 0.1f);
      c.StrokeEllipse(Inset(a, w * 0.5f + 0.5f), w, col);
    };
    m["shape:star"] = [](Canvas& c, Rect a, Color col) {
      const float r = std::min(a.w, a.h) * 0.5f;
      c.FillStar({a.Center().x, a.Center().y + r * 0.06f}, r * 0.98f, r * 0.45f, 5, 0, col);
    };
    m["shape:sparkle"] = [](Canvas& c, Rect a, Color col) {
      const float r = std::min(a.w, a.h) * 0.5f;
      c.FillStar(a.Center(), r, r * 0.22f, 4, 0, col);
    };
    m["shape:heart"] = [](Canvas& c, Rect a, Color col) { c.FillHeart(Inset(a, 1), col); };
    m["shape:diamond"] = [](Canvas& c, Rect a, Color col) {
      c.FillPolygon({{a.Center().x, a.y}, {a.x + a.w, a.Center().y}, {a.Center().x, a.y + a.h}, {a.x, a.Center().y}}, col);
    };
    m["shape:triangle"] = [](Canvas& c, Rect a, Color col) {
      c.FillPolygon({{a.Center().x, a.y}, {a.x + a.w, a.y + a.h}, {a.x, a.y + a.h}}, col);
    };
    m["shape:drop"] = [](Canvas& c, Rect a, Color col) {
      // In a 100 by 100 box r is 31 and the circle's centre lies at y 69, touching the bottom. The
      // triangle's lower corners, at 0.92 r and 0.4 r from the centre, lie almost exactly on the
      // circle, so the sides join it without a step.
      const float r = std::min(a.w, a.h * 0.62f) * 0.5f;
      const Vec2 centre{a.Center().x, a.y + a.h - r};
      c.FillCircle(centre, r, col);
      c.FillPolygon({{centre.x, a.y}, {centre.x + r * 0.92f, centre.y - r * 0.4f}, {centre.x - r * 0.92f, centre.y - r * 0.4f}}, col);
    };
    m["shape:leaf"] = [](Canvas& c, Rect a, Color col) {
      std::vector<Vec2> pts;
      // Down the right edge, then back up the left, so the points form one closed outline. The
      // sine is zero at both ends and largest halfway, which gives the pointed tips.
      for (int i = 0; i <= 24; ++i) {
        const float t = static_cast<float>(i) / 24.0f;
        pts.push_back({a.Center().x + std::sin(t * kPi) * a.w * 0.5f, a.y + t * a.h});
      }
      for (int i = 24; i >= 0; --i) {
        const float t = static_cast<float>(i) / 24.0f;
        pts.push_back({a.Center().x - std::sin(t * kPi) * a.w * 0.5f, a.y + t * a.h});
      }
      c.FillPolygon(pts, col);
      c.Line({a.Center().x, a.y + a.h * 0.15f}, {a.Center().x, a.y + a.h * 0.9f}, std::max(1.0f, a.w * 0.05f), Shade(col, 0.8f));
    };
    m["shape:cloud"] = [](Canvas& c, Rect a, Color col) {
      const float h = a.h;
      c.FillRoundedRect({a.x + a.w * 0.05f, a.y + h * 0.45f, a.w * 0.9f, h * 0.5f}, h * 0.25f, col);
      c.FillCircle({a.x + a.w * 0.33f, a.y + h * 0.5f}, h * 0.28f, col);
      c.FillCircle({a.x + a.w * 0.6f, a.y + h * 0.4f}, h * 0.36f, col);
    };
    m["shape:glow"] = [](Canvas& c, Rect a, Color col) {
      // The inset leaves room for the blur: in a 100-pixel box the blur is 35 and the ellipse
      // itself 30 wide.
      const float blur = std::min(a.w, a.h) * 0.35f;
      c.SoftEllipse(Inset(a, blur), blur, col);
    };
    m["shape:shadow"] = [](Canvas& c, Rect a, Color col) {
      const float blur = std::min(a.w, a.h) * 0.3f;
      c.SoftEllipse(Inset(a, blur), blur, col);
    };
    // Ignores the caller's colour, so an unknown name looks the same whatever tint was asked for.
    m["shape:placeholder"] = [](Canvas& c, Rect a, Color) {
      const float blur = std::min(a.w, a.h) * 0.12f;
      c.SoftEllipse(Inset(a, blur * 1.2f), blur, {235, 220, 205, 200});
      c.FillEllipse(Inset(a, std::min(a.w, a.h) * 0.3f), {255, 250, 240, 230});
    };
    return m;
  }();
  return figures;
}

}  // namespace

void RegisterFigure(std::string name, FigureFunction draw) {
  // An empty function is refused here because RenderFigure calls what it finds without checking.
  if (name.rfind("emoji:", 0) == 0 || !draw) {
    LogWarning("pictures: refused figure name \"" + name + "\"");
    return;
  }
  // Registering a known name replaces its figure, built-ins included.
  Registry()[std::move(name)] = std::move(draw);
}

// The pointer stays valid as figures are added, since unordered_map does not move its elements,
// but registering the same name again changes what it points to.
const FigureFunction* FindFigure(std::string_view key) {
  auto& reg = Registry();
  auto it = reg.find(std::string(key));
  return it == reg.end() ? nullptr : &it->second;
}

std::string_view EmojiOfKey(std::string_view key) {
  constexpr std::string_view kPrefix = "emoji:";
  // A key without the prefix and the bare prefix both give an empty view. The result points into
  // the caller's key, which must outlive it.
  if (key.substr(0, kPrefix.size()) != kPrefix) return {};
  return key.substr(kPrefix.size());
}

Canvas RenderFigure(std::string_view key, int width, int height, Color color) {
  Canvas canvas(width, height);
  const FigureFunction* fn = FindFigure(key);
  if (!fn) {
    // Remembers names already reported, so a figure drawn repeatedly warns once. The transparent
    // comparator lets a string_view be looked up without building a string.
    static std::set<std::string, std::less<>> warned;
    if (warned.find(key) == warned.end()) {
      warned.emplace(key);
      LogWarning("pictures: no picture named \"" + std::string(key) + "\"; drawing a soft disc");
    }
    // Always found: the placeholder is built in, and registration can replace an entry but not
    // remove it.
    fn = FindFigure("shape:placeholder");
  }
  // The caller's alpha is dropped, so requests that differ only in alpha give the same picture.
  color.a = 255;
  (*fn)(canvas, canvas.Bounds(), color);
  return canvas;
}

}  // namespace hg
