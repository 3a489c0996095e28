#pragma once
// The renderer: draws the logical portrait screen (1080 x 1920) into a window or, headless,
// into an in-memory picture used for screenshots. One code path serves both: an SDL
// renderer (accelerated with a software fallback in a window; software over a surface
// headless). The logical screen is scaled to fit the window with letterbox bars.
//
// Everything drawn is a cached texture: panels, shapes, figures, emoji glyphs and text are
// made once per pixel size and colour, so a frame is a list of copies. Headless frames draw
// nothing unless a screenshot is asked for.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/render/Text.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;

namespace hg {

class Scene;

// A rounded panel: vertical gradient fill, optional border and soft drop shadow.
struct PanelStyle {
  float radius = 24;
  Color top{255, 255, 255, 255};
  Color bottom{255, 255, 255, 255};
  float borderWidth = 0;
  Color border{0, 0, 0, 0};
  float shadowBlur = 0;  // 0: no shadow
  Vec2 shadowOffset{0, 8};
  Color shadow{60, 40, 30, 70};
  bool operator==(const PanelStyle&) const = default;
};

struct TextStyle {
  float size = 40;
  Color color{60, 45, 40, 255};
  TextAlign align = TextAlign::Center;
  TextVAlign valign = TextVAlign::Middle;
  TextWeight weight = TextWeight::Bold;
  bool wrap = false;
  float outlineWidth = 0;      // logical pixels, 0: none
  Color outlineColor{255, 255, 255, 255};
  Vec2 shadowOffset{0, 0};     // (0, 0): no shadow
  Color shadowColor{0, 0, 0, 90};
};

// One drawing request, as seen by the test hook.
struct DrawCall {
  enum class Kind { Fill, Panel, Picture, Text, Line };
  Kind kind;
  std::string key;              // picture key, text, or the kind's name
  Rect rect;                    // logical screen rectangle
  const void* source = nullptr; // the scene object being drawn (set by the draw pass)
};

class Renderer {
 public:
  struct WindowOptions {
    int width = 450, height = 800;
    std::string title = "Hopgrove";
    bool resizable = true;
  };
  // The letterbox: where the logical screen lands in the output, in output pixels.
  struct Viewport {
    float x = 0, y = 0, scale = 1;
    int outputW = 1080, outputH = 1920;
  };

  // A window (starts the video subsystem if needed); nullptr, with a log line, on failure.
  static std::unique_ptr<Renderer> CreateWindowed(const WindowOptions& options);
  static std::unique_ptr<Renderer> CreateWindowed() { return CreateWindowed(WindowOptions{}); }
  // An off-screen 1080 x 1920 picture; needs no display.
  static std::unique_ptr<Renderer> CreateHeadless();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  bool Headless() const { return window_ == nullptr; }
  SDL_Window* Window() const { return window_; }

  // The largest centred fit of the logical screen in an output of the given size.
  static Viewport FitViewport(int outputW, int outputH);
  const Viewport& GetViewport() const { return viewport_; }
  // Output pixels to logical coordinates and back through a viewport.
  static Vec2 OutputToLogical(const Viewport& v, Vec2 output) { return {(output.x - v.x) / v.scale, (output.y - v.y) / v.scale}; }
  static Vec2 LogicalToOutput(const Viewport& v, Vec2 logical) { return {v.x + logical.x * v.scale, v.y + logical.y * v.scale}; }
  // Window coordinates (as mouse events report them) to logical screen coordinates.
  Vec2 WindowToLogical(Vec2 windowPoint) const;
  // Hands WindowToLogical to the pointer input.
  void InstallInputMapping();

  // The scene the frames show (the draw pass walks it); may be null.
  void SetScene(Scene* scene) { scene_ = scene; }
  // Windowed: draws the scene and presents it. Headless: does nothing.
  void RenderFrame();
  // Draws the scene now (also headless) without presenting.
  void DrawFrame();
  // Draws a frame and writes it as PNG. False (logged) when it cannot be written.
  bool Screenshot(const std::filesystem::path& path);
  std::uint64_t FramesDrawn() const { return framesDrawn_; }
  // Headless, a frame repaints only where its drawing differs from the last frame's (the
  // picture is the same as a whole repaint). On by default; off repaints every frame whole.
  void SetPartialRedraw(bool on);
  bool PartialRedraw() const;
  // Output pixels the last frame repainted (partial redraw only).
  std::uint64_t PixelsRepainted() const;
  // The picture as it stands (ARGB, row by row, output size); false when it cannot be read.
  bool ReadPixels(std::vector<std::uint32_t>& out, int* width = nullptr, int* height = nullptr) const;

  // ---- drawing, in logical screen coordinates (between BeginFrame and EndFrame) ----
  void BeginFrame(Color clear = {0, 0, 0, 255});
  void EndFrame();
  void FillRect(Rect r, Color c);
  void DrawPanel(Rect r, const PanelStyle& style, float alpha = 1);
  // A picture key: "emoji:<glyph>", "shape:<name>" or a registered figure name.
  void DrawPicture(std::string_view key, Rect r, Color tint = {}, float rotationDeg = 0, bool flipX = false);
  void DrawText(std::string_view text, Rect box, const TextStyle& style, float alpha = 1);
  void DrawLine(Vec2 a, Vec2 b, float width, Color c);
  // A soft-edged filled ellipse (circle when square), turned by rotationDeg.
  void DrawEllipse(Rect r, Color c, float rotationDeg = 0) { DrawPicture("shape:flatcircle", r, c, rotationDeg); }
  // Nested clipping (intersected with the enclosing clip).
  void PushClip(Rect r);
  void PopClip();

  // The object the following calls draw (reported to the hook).
  void SetSource(const void* source) { source_ = source; }
  // Tests: every drawing call is reported here (and still drawn).
  void SetDrawHook(std::function<void(const DrawCall&)> hook) { hook_ = std::move(hook); }

  // Cache statistics and control.
  std::size_t CachedTextures() const;
  std::size_t CachedBytes() const;
  void ClearCaches();

 private:
  struct Impl;
  Renderer();
  bool InitCommon();
  void UpdateViewport();
  int Size(float px) const;  // texture size for a drawn size in output pixels
  // The texture for a picture and the colour modulation its copy still needs.
  SDL_Texture* PictureTexture(std::string_view key, int pw, int ph, Color tint, Color* mod);
  std::vector<std::uint8_t> PictureBytes(std::string_view key, int pw, int ph, Color tint, int* w, int* h);
  void Copy(SDL_Texture* tex, const Rect* src, Rect dstLogical, float rotationDeg, bool flipX, Vec2 pivotLogical);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // headless target
  Scene* scene_ = nullptr;
  Viewport viewport_;
  std::vector<Rect> clips_;  // output pixels
  const void* source_ = nullptr;
  std::function<void(const DrawCall&)> hook_;
  std::unique_ptr<Impl> impl_;
  std::uint64_t framesDrawn_ = 0;
  bool videoStarted_ = false;
  bool software_ = false;
  bool mappingInstalled_ = false;
};

}  // namespace hg
