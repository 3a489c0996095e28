// The renderer: letterbox fit, camera mapping, draw order of the draw pass, headless
// screenshots, the soft shape canvas, text measurement and the texture caches.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/DrawPass.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Pictures.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UIRect.h"

namespace hg {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- letterbox

struct FitCase {
  const char* name;
  int w, h;
  // Expected scale, then the left and top offset of the scaled screen in output pixels, which is
  // also the width of the bar on that side.
  float scale, x, y;
};

TEST(RenderViewport, FitsTheLogicalScreenWithBars) {
  const FitCase cases[] = {
      {"exact", 1080, 1920, 1.0f, 0, 0},
      {"default window", 450, 800, 450.0f / 1080.0f, 0, 0},  // 9:16 exactly fills
      {"tall phone", 1080, 2340, 1.0f, 0, 210},            // bars above and below
      {"wide desktop", 1920, 1080, 1080.0f / 1920.0f, 656, 0},
      {"square", 1000, 1000, 1000.0f / 1920.0f, 219, 0},
      {"odd size", 451, 803, 451.0f / 1080.0f, 0, 1},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Renderer::Viewport v = Renderer::FitViewport(c.w, c.h);
    EXPECT_NEAR(v.scale, c.scale, 1e-4f);
    // Half a pixel of slack accepts an offset that is rounded or left as a fraction. In the odd
    // size case the scaled height is about 801.8, so the exact bar is 0.6 while the table says 1.
    EXPECT_NEAR(v.x, c.x, 0.51f);
    EXPECT_NEAR(v.y, c.y, 0.51f);
    // The scaled screen stays inside the output and touches two of its edges.
    EXPECT_LE(v.x * 2 + 1080 * v.scale, c.w + 1.01f);
    EXPECT_LE(v.y * 2 + 1920 * v.scale, c.h + 1.01f);
    EXPECT_TRUE(std::abs(1080 * v.scale - c.w) < 1.01f || std::abs(1920 * v.scale - c.h) < 1.01f);
    // The logical corners land on the picture's corners and map back; the bars are outside.
    const Vec2 far = Renderer::LogicalToOutput(v, {1080, 1920});
    EXPECT_NEAR(far.x, v.x + 1080 * v.scale, 1e-3f);
    // Going out and back must return the same point, or a pointer position would land beside what
    // is drawn there.
    const Vec2 back = Renderer::OutputToLogical(v, Renderer::LogicalToOutput(v, {333, 1444}));
    EXPECT_NEAR(back.x, 333, 1e-2f);
    EXPECT_NEAR(back.y, 1444, 1e-2f);
    // Only with a bar above does output row 0 lie outside the screen. It must map to a negative y
    // and not be clamped to 0, so that callers can tell a point in the bar from one on the edge.
    if (v.y > 0) {
      EXPECT_LT(Renderer::OutputToLogical(v, {10, 0}).y, 0);
    }
    if (v.x > 0) {
      EXPECT_LT(Renderer::OutputToLogical(v, {0, 10}).x, 0);
    }
  }
}

TEST(RenderViewport, DegenerateOutputsDoNotDivideByZero) {
  for (auto [w, h] : {std::pair{0, 0}, std::pair{-5, 100}, std::pair{1, 1}}) {
    const Renderer::Viewport v = Renderer::FitViewport(w, h);
    // Mapping back to logical units undoes the scale, so it must stay above zero even for an
    // output without any area.
    EXPECT_GT(v.scale, 0);
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
  }
}

TEST(RenderViewport, HeadlessMapsWindowPointsOneToOne) {
  auto r = Renderer::CreateHeadless();
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->Headless());
  EXPECT_EQ(r->WindowToLogical({123, 456}), (Vec2{123, 456}));
}

// ---------------------------------------------------------------- camera

TEST(RenderCamera, OneUnitIsOneHundredPixelsAndRoundTrips) {
  Camera cam;
  EXPECT_FLOAT_EQ(cam.PixelsPerUnit(), 100.0f);
  // A new camera looks at the world origin, which lands in the middle of the 1080 x 1920 screen.
  EXPECT_EQ(cam.WorldToScreen({0, 0}), (Vec2{540, 960}));
  // Neighbouring board cells, 1.7 units apart, are 170 px apart; +y is up on the screen.
  const Vec2 a = cam.WorldToScreen({-0.85f, 2.0f}), b = cam.WorldToScreen({0.85f, 2.0f});
  EXPECT_NEAR(b.x - a.x, 170.0f, 1e-3f);
  EXPECT_NEAR(cam.WorldToScreen({0, 1.7f}).y - cam.WorldToScreen({0, 0}).y, -170.0f, 1e-3f);

  cam.position = {1.5f, -3.0f};
  // Pixels per unit are the screen height over twice this size: 1920 / (2 * 4.8) = 200.
  cam.orthographicSize = 4.8f;  // zoomed in: 200 px a unit
  EXPECT_FLOAT_EQ(cam.PixelsPerUnit(), 200.0f);
  // Run with the camera moved and zoomed, so the round trip fails if either direction leaves out
  // the position or the scale.
  for (Vec2 w : {Vec2{0, 0}, Vec2{1.7f, -3.4f}, Vec2{-5.4f, 9.6f}}) {
    const Vec2 back = cam.ScreenToWorld(cam.WorldToScreen(w));
    EXPECT_NEAR(back.x, w.x, 1e-4f);
    EXPECT_NEAR(back.y, w.y, 1e-4f);
  }
  EXPECT_EQ(cam.WorldToScreen(cam.position), (Vec2{540, 960}));
}

TEST(RenderCamera, BadOrthographicSizeFallsBackInsteadOfDividingByZero) {
  Camera cam;
  // NAN needs its own case: every ordered comparison with it is false, so a check such as size <=
  // 0 alone would let it through.
  for (float size : {0.0f, -1.0f, NAN}) {
    cam.orthographicSize = size;
    const Vec2 s = cam.WorldToScreen({1, 1});
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
  }
}

// ---------------------------------------------------------------- draw order

class DrawOrderTest : public ::testing::Test {
 protected:
  // The hook records the name behind each draw call, in the order of drawing, so the tests can
  // compare sequences instead of pixels. A failed ASSERT here makes gtest skip the test body, so
  // the tests may use renderer without checking it.
  void SetUp() override {
    renderer = Renderer::CreateHeadless();
    ASSERT_TRUE(renderer);
    renderer->SetScene(&scene);
    renderer->SetDrawHook([this](const DrawCall& c) {
      // Calls without a source have no object to name and are left out. The cast relies on the
      // source being the SceneObject that was drawn.
      if (c.source) drawn.push_back(static_cast<const SceneObject*>(c.source)->Name());
    });
  }
  SceneObject& Sprite(const char* name, const char* layer, int order) {
    SceneObject& o = scene.Root().CreateChild(name);
    o.AddComponent<SpriteRenderer>("shape:circle", Vec2{1, 1}, layer, order);
    return o;
  }
  // Declared before the renderer, which is given its address: members are destroyed in reverse
  // order, so the scene outlives the renderer.
  Scene scene;
  std::unique_ptr<Renderer> renderer;
  std::vector<std::string> drawn;
};

// The layer outranks the order: bg comes first despite its 100 and hover last despite its -5.
// Order decides within a layer, as with item_a at 1 before item_b at 2, and creation settles the
// tie between item_b and item_c.
TEST_F(DrawOrderTest, SpritesSortByLayerThenOrderThenCreation) {
  Sprite("hover", "HoverObject", -5);
  Sprite("item_b", "Item", 2);
  Sprite("bg", "Background", 100);
  Sprite("item_a", "Item", 1);
  Sprite("item_c", "Item", 2);  // same layer and order as item_b, created later
  Sprite("default", "Default", 0);
  Sprite("unknown", "NoSuchLayer", 1);  // counts as Default
  renderer->DrawFrame();
  EXPECT_EQ(drawn, (std::vector<std::string>{"bg", "default", "unknown", "item_a", "item_b", "item_c", "hover"}));
}

TEST_F(DrawOrderTest, InactiveAndDisabledSpritesAreNotDrawn) {
  Sprite("shown", "Default", 0);
  Sprite("hidden", "Default", 0).SetActive(false);
  Sprite("disabled", "Default", 0).GetComponent<SpriteRenderer>()->SetEnabled(false);
  SceneObject& parent = scene.Root().CreateChild("parent");
  // The child itself stays active; it must vanish because its parent is switched off.
  parent.CreateChild("child").AddComponent<SpriteRenderer>("shape:star", Vec2{1, 1});
  parent.SetActive(false);
  renderer->DrawFrame();
  EXPECT_EQ(drawn, (std::vector<std::string>{"shown"}));
}

TEST_F(DrawOrderTest, ControlsDrawOverTheWorldAndOverlayLayersOverControls) {
  SceneObject& ui = scene.Root().CreateChild("panel");
  ui.AddComponent<UIRect>().Stretch();
  ui.AddComponent<Panel>();
  SceneObject& label = ui.CreateChild("label");
  label.AddComponent<UIRect>().Stretch(10, 10, 10, 10);
  label.AddComponent<Label>("Hi");
  Sprite("fx", "HUD Effect", 0);
  // Order 50 does not lift a sprite in the UI layer above the controls, while order 0 in HUD
  // Effect is enough to cover them, because the layer alone decides the side.
  Sprite("world", "UI", 50);
  renderer->DrawFrame();
  // A parent control is drawn before its child, so the label is not hidden by its panel.
  EXPECT_EQ(drawn, (std::vector<std::string>{"world", "panel", "label", "fx"}));
}

TEST_F(DrawOrderTest, HeadlessFramesDrawNothingUntilAScreenshot) {
  Sprite("a", "Default", 0);
  // RenderFrame skips the drawing on a headless renderer, which is why the other tests here call
  // DrawFrame.
  for (int i = 0; i < 3; ++i) renderer->RenderFrame();
  EXPECT_TRUE(drawn.empty());
  EXPECT_EQ(renderer->FramesDrawn(), 0u);
  // Textures are made when something is drawn, so skipped frames leave the cache empty.
  EXPECT_EQ(renderer->CachedTextures(), 0u);
}

TEST_F(DrawOrderTest, SpritesFollowTheirObjectsThroughTheCamera) {
  SceneObject& parent = scene.Root().CreateChild("board");
  parent.GetTransform().position = {1, 2};
  parent.GetTransform().scale = {2, 2};
  SceneObject& cell = parent.CreateChild("cell");
  cell.GetTransform().position = {0.85f, 0};
  auto& s = cell.AddComponent<SpriteRenderer>("shape:rounded", Vec2{1.5f, 1.0f});
  const Rect r = s.ScreenBounds(Camera::Main());
  // centre (1 + 2*0.85, 2) world = (810, 760) screen; size 1.5x1 * 2 * 100 px
  EXPECT_NEAR(r.Center().x, 810, 1e-3f);
  EXPECT_NEAR(r.Center().y, 760, 1e-3f);
  EXPECT_NEAR(r.w, 300, 1e-3f);
  EXPECT_NEAR(r.h, 200, 1e-3f);
  // A quarter turn swaps the bounds.
  cell.GetTransform().rotation = 90;
  // The bounds are the upright box around the turned sprite, so 300 x 200 becomes 200 x 300. The
  // tolerance is wider than above because the sine and cosine of 90 degrees are not exact in
  // floats.
  const Rect turned = s.ScreenBounds(Camera::Main());
  EXPECT_NEAR(turned.w, 200, 1e-2f);
  EXPECT_NEAR(turned.h, 300, 1e-2f);
}

// ---------------------------------------------------------------- screenshots

fs::path TempFile(const std::string& name) {
  const fs::path dir = fs::path(HG_BINARY_DIR) / "test-output";
  // An existing directory is no error here, so the function can be called on each run.
  fs::create_directories(dir);
  return dir / name;
}

TEST(RenderScreenshot, HeadlessScreenshotWritesAColourfulPng) {
  auto renderer = Renderer::CreateHeadless();
  ASSERT_TRUE(renderer);
  Scene scene;
  renderer->SetScene(&scene);
  // Controls cover the world, so the sky is a world sprite behind everything.
  SceneObject& sky = scene.Root().CreateChild("sky");
  // At 100 px a unit, 10.8 x 19.2 units cover the whole 1080 x 1920 screen.
  sky.AddComponent<SpriteRenderer>("shape:square", Vec2{10.8f, 19.2f}, "Background").color = {160, 214, 240, 255};
  SceneObject& ui = scene.Root().CreateChild("ui");
  ui.AddComponent<UIRect>().Stretch();
  SceneObject& card = ui.CreateChild("card");
  card.AddComponent<UIRect>(Vec2{0.5f, 0.3f}, Vec2{0, 0}, Vec2{800, 360});
  card.AddComponent<Panel>();
  SceneObject& title = card.CreateChild("title");
  title.AddComponent<UIRect>().Stretch(30, 30, 30, 180);
  auto& label = title.AddComponent<Label>("Hopgrove 호프그로브 ほっぷ", 64);
  label.autoShrink = true;
  SceneObject& icon = card.CreateChild("icon");
  icon.AddComponent<UIRect>(Vec2{0.5f, 0.7f}, Vec2{0, 0}, Vec2{140, 140});
  icon.AddComponent<Image>("emoji:🥕");
  SceneObject& carrot = scene.Root().CreateChild("carrot");
  carrot.GetTransform().position = {0, -3};
  carrot.AddComponent<SpriteRenderer>("emoji:🥕", Vec2{1.6f, 1.6f});
  SceneObject& star = scene.Root().CreateChild("star");
  star.GetTransform().position = {-3, -3};
  star.GetTransform().rotation = 20;
  star.AddComponent<SpriteRenderer>("shape:star", Vec2{1.4f, 1.4f}).color = {255, 200, 60, 255};

  const fs::path shot = TempFile("render-screenshot.png");
  // A picture left by an earlier run would let the exists check pass even if nothing had been
  // written.
  fs::remove(shot);
  ASSERT_TRUE(renderer->Screenshot(shot));
  ASSERT_TRUE(fs::exists(shot));
  SDL_Surface* loaded = IMG_Load(shot.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // The loader may return another pixel layout. RGBA32 puts the bytes in the order R, G, B, A on
  // each platform, which the indexing below relies on.
  SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->w, 1080);
  EXPECT_EQ(img->h, 1920);
  std::set<std::uint32_t> colours;
  const auto* px = static_cast<const std::uint8_t*>(img->pixels);
  // Every seventh pixel both ways gives 155 x 275 samples, about 42,600, enough to judge the
  // colours without reading two million pixels.
  for (int y = 0; y < img->h; y += 7)
    for (int x = 0; x < img->w; x += 7) {
      // Rows are stepped by pitch, not by width * 4, because a surface may pad its rows.
      const std::uint8_t* p = px + y * img->pitch + x * 4;
      colours.insert(static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2]);
    }
  // A blank or flat frame would give a handful of colours; soft edges, text and the emoji bring
  // many more.
  EXPECT_GT(colours.size(), 200u);
  // The star's centre (world (-3, -3) = screen (240, 1260)) is golden.
  const std::uint8_t* c = px + 1260 * img->pitch + 240 * 4;
  // The bounds lie well to either side of the tint 255, 200, 60, so slight shading or smoothing
  // does not fail the test.
  EXPECT_GT(c[0], 200);
  EXPECT_GT(c[1], 150);
  EXPECT_LT(c[2], 120);
  SDL_FreeSurface(img);
}

TEST(RenderScreenshot, AnUnwritablePathIsReportedNotFatal) {
  auto renderer = Renderer::CreateHeadless();
  ASSERT_TRUE(renderer);
  SetLogToStderr(false);
  // EXPECT, not ASSERT: a failed ASSERT would return at once and leave the log switched off for
  // the tests that follow.
  EXPECT_FALSE(renderer->Screenshot("/proc/no-such-dir/shot.png"));
  SetLogToStderr(true);
}

// ---------------------------------------------------------------- text

TEST(RenderText, MeasuresAndBreaksLinesInEveryLanguage) {
  // The widths below need a real font, so a machine without one skips the test instead of failing
  // it.
  if (!TextFontAvailable()) GTEST_SKIP() << "no text font on this machine";
  const Vec2 one = MeasureText("Hearts", 40);
  EXPECT_GT(one.x, 60);
  EXPECT_LT(one.x, 200);
  EXPECT_FLOAT_EQ(one.y, LineHeight(40));
  // Twice the size is about twice as wide; an explicit break makes two lines.
  EXPECT_NEAR(MeasureText("Hearts", 80).x / one.x, 2.0f, 0.1f);
  // Height grows by whole lines, so two lines are exactly twice LineHeight, however short their
  // text.
  EXPECT_FLOAT_EQ(MeasureText("a\nb", 40).y, 2 * LineHeight(40));
  EXPECT_EQ(MeasureText("", 40).x, 0);
  // The regular face is a little narrower than the bold one, and measured with its own font.
  const float regular = MeasureText("Hearts and carrots", 40, TextWeight::Regular).x;
  EXPECT_GT(regular, 0);
  EXPECT_LT(regular, MeasureText("Hearts and carrots", 40).x);

  struct Case {
    const char* name;
    const char* text;
  } cases[] = {
      {"english", "Feed the bunnies carrots so they sleep and give hearts"},
      {"korean", "당근을 먹이면 토끼가 잠을 자고 하트를 줍니다"},
      {"japanese", "にんじんをあげるとうさぎはねむってハートをくれます"},
      {"one long word", "Supercalifragilisticexpialidocious"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TextLayout& lay = LayoutText(c.text, 40, 300);
    // The Japanese text and the long word contain no spaces, so lines must also break between
    // characters.
    EXPECT_GT(lay.lines.size(), 1u);
    std::string joined;
    for (std::size_t i = 0; i < lay.lines.size(); ++i) {
      // The entries of widths run parallel to lines. Half a pixel is allowed over the limit of 300
      // for rounding.
      EXPECT_LE(lay.widths[i], 300.5f) << lay.lines[i];
      EXPECT_FALSE(lay.lines[i].empty());
      joined += lay.lines[i];
    }
    // Nothing lost but the spaces at the breaks.
    std::string original = c.text, packed;
    // Removing spaces byte by byte is sound in UTF-8, because the space byte does not occur inside
    // a multibyte character. If a break split a character, both halves would still join up here,
    // so this shows only that no bytes are lost.
    for (char ch : original)
      if (ch != ' ') packed += ch;
    std::string joinedPacked;
    for (char ch : joined)
      if (ch != ' ') joinedPacked += ch;
    EXPECT_EQ(joinedPacked, packed);
  }
}

TEST(RenderText, BadTextAndSizesDoNotCrash) {
  // 0xff can't occur in UTF-8 at all, and 0xc3 opens a two-byte character that the space after it
  // does not complete.
  const std::string broken = std::string("ok ") + '\xff' + '\xc3' + " end";
  EXPECT_GE(MeasureText(broken, 40).x, 0);
  EXPECT_GE(LayoutText(broken, 40, 50).lines.size(), 1u);
  // Even with no usable size or width there is at least one line, so a caller may read the first
  // one without checking.
  EXPECT_GE(LayoutText("text", 0, 100).lines.size(), 1u);
  EXPECT_GE(LayoutText("text", NAN, NAN).lines.size(), 1u);
  auto renderer = Renderer::CreateHeadless();
  ASSERT_TRUE(renderer);
  // The draw calls up to EndFrame have no expectations of their own; the test passes if they all
  // return.
  renderer->BeginFrame();
  renderer->DrawText(broken, {0, 0, 200, 100}, TextStyle{});
  TextStyle huge;
  huge.size = 1e9f;
  renderer->DrawText("big", {0, 0, 200, 100}, huge);
  renderer->DrawPicture("emoji:", {0, 0, 50, 50});
  renderer->DrawPicture("emoji:\xff", {0, 0, 50, 50});
  renderer->DrawPicture("no-such-figure", {0, 0, 50, 50});
  // Sizes like these would ask for an enormous texture if they were used as they come, and a NAN
  // converted to an integer is undefined behaviour in C++.
  renderer->DrawPicture("shape:circle", {0, 0, 1e7f, NAN});
  renderer->DrawPicture("shape:circle", {0, 0, 1e7f, 1e7f}, {}, 45);
  renderer->DrawPicture("shape:circle", {NAN, 0, 10, 10}, {}, NAN);
  // The size is ordinary here and only the position is extreme, so this reaches the placing and
  // turning of the picture rather than its making.
  renderer->DrawPicture("emoji:🥕", {1e20f, -1e20f, 100, 100}, {}, 30);
  renderer->DrawLine({0, 0}, {1e9f, 1e9f}, 5, {0, 0, 0, 255});
  renderer->DrawPanel({0, 0, 1e6f, 1e6f}, PanelStyle{});
  // Blur, offset and radius are each out of range while the rectangle is normal, so only the style
  // can cause trouble.
  PanelStyle wild;
  wild.shadowBlur = 1e9f;
  wild.shadowOffset = {NAN, 1e9f};
  wild.radius = -5;
  renderer->DrawPanel({10, 10, 100, 100}, wild);
  renderer->EndFrame();
}

TEST(RenderText, MissingFontsFallBackSoftly) {
  SetLogToStderr(false);
  // The font library is one shared instance, so these paths stay in force beyond this test unless
  // they are replaced, as is done at its end.
  FontLibrary::Instance().SetFontPaths("/no/such/font.ttc", "/no/such/emoji.ttf");
  EXPECT_FALSE(TextFontAvailable());
  const Vec2 rough = MeasureText("Hearts", 40);  // measured roughly, never zero
  EXPECT_GT(rough.x, 0);
  auto renderer = Renderer::CreateHeadless();
  ASSERT_TRUE(renderer);
  renderer->BeginFrame({0, 0, 0, 255});
  renderer->DrawText("Hearts", {0, 0, 300, 100}, TextStyle{});
  renderer->DrawPicture("emoji:🥕", {100, 100, 200, 200});  // a soft placeholder disc
  renderer->EndFrame();
  // Two draws leave one texture: the placeholder disc is cached like other pictures, and the text
  // adds none without a font.
  EXPECT_EQ(renderer->CachedTextures(), 1u);
  FontLibrary::Instance().SetFontPaths({}, {});
  SetLogToStderr(true);
}

// ---------------------------------------------------------------- canvas and caches

TEST(RenderCanvas, ShapesAreSolidInsideSoftAtTheEdgeAndEmptyOutside) {
  Canvas c(100, 100);
  // On the row through the centre the rim is at x = 50 + 40.3 = 90.3, inside pixel 90, which is
  // therefore the one sampled for the soft edge.
  c.FillCircle({50, 50}, 40.3f, {255, 0, 0, 255});
  EXPECT_NEAR(c.At(50, 50).a, 1.0f, 1e-4f);
  EXPECT_NEAR(c.At(2, 2).a, 0.0f, 1e-4f);
  // A pixel straddling the rim is partly covered.
  const float edge = c.At(90, 50).a;
  EXPECT_GT(edge, 0.2f);
  EXPECT_LT(edge, 0.8f);

  Canvas g(40, 100);
  // The two colours run from white at the top to black at the bottom.
  g.FillRoundedRect(g.Bounds(), 10, {255, 255, 255, 255}, {0, 0, 0, 255});
  EXPECT_GT(g.At(20, 5).r, 0.9f);   // top of the gradient
  EXPECT_LT(g.At(20, 95).r, 0.1f);  // bottom
  // The corner pixel is about 13.4 from the centre of the rounding at (10, 10), beyond the radius
  // of 10, so it stays almost clear. Such corners are also why the canvas is not opaque.
  EXPECT_LT(g.At(0, 0).a, 0.3f);    // rounded corner
  EXPECT_FALSE(g.IsOpaque());

  Canvas p(60, 60);
  p.FillPolygon({{10, 10}, {50, 10}, {50, 50}, {10, 50}}, {0, 0, 255, 255});
  EXPECT_NEAR(p.At(30, 30).a, 1.0f, 1e-4f);
  EXPECT_NEAR(p.At(5, 30).a, 0.0f, 1e-4f);
  // Degenerate input draws nothing and does not crash.
  p.FillPolygon({{NAN, 0}, {1, 1}, {2, 0}}, {0, 0, 0, 255});
  p.FillPolygon({}, {0, 0, 0, 255});
  // Sizes of zero or less are raised to one pixel, so there is always a pixel to work on.
  Canvas zero(0, -4);
  EXPECT_EQ(zero.Width(), 1);
}

TEST(RenderCache, RepeatedFramesReuseTheirTextures) {
  auto renderer = Renderer::CreateHeadless();
  ASSERT_TRUE(renderer);
  Scene scene;
  renderer->SetScene(&scene);
  for (int i = 0; i < 10; ++i) {
    SceneObject& o = scene.Root().CreateChild("cell" + std::to_string(i));
    // Lays out two rows of five: i % 5 picks the column and the integer division i / 5 the row.
    // For i = 7 that is column 2 and row 1, at (0, 1.7).
    o.GetTransform().position = {static_cast<float>(i % 5) * 1.7f - 3.4f, static_cast<float>(i / 5) * 1.7f};
    // Figure, size and colour are the same for each cell and only the position differs, so they
    // can all share one texture.
    o.AddComponent<SpriteRenderer>("shape:rounded", Vec2{1.5f, 1.5f}).color = {240, 250, 230, 255};
  }
  SceneObject& label = scene.Root().CreateChild("label");
  label.AddComponent<UIRect>().Place({0.5f, 0}, {0, 100}, {600, 100});
  label.AddComponent<Label>("30/30");
  renderer->DrawFrame();
  const std::size_t textures = renderer->CachedTextures();
  EXPECT_LE(textures, 3u);  // one cell picture, one text line (and nothing per object)
  for (int i = 0; i < 5; ++i) renderer->DrawFrame();
  // The count must not grow over further frames, or a running game would use up texture memory.
  EXPECT_EQ(renderer->CachedTextures(), textures);
  renderer->ClearCaches();
  EXPECT_EQ(renderer->CachedBytes(), 0u);
}

TEST(RenderFigures, RegisteredFiguresDrawWithTheirTint) {
  int calls = 0;
  Color seen;
  RegisterFigure("test_blob", [&](Canvas& c, Rect area, Color color) {
    ++calls;
    seen = color;
    c.FillEllipse(area, color);
  });
  EXPECT_NE(FindFigure("test_blob"), nullptr);
  EXPECT_NE(FindFigure("shape:heart"), nullptr);
  // Emoji pictures are not figures, so the lookup finds nothing even for one that can be drawn.
  EXPECT_EQ(FindFigure("emoji:🥕"), nullptr);
  RegisterFigure("emoji:x", [](Canvas&, Rect, Color) {});  // refused
  EXPECT_EQ(FindFigure("emoji:x"), nullptr);

  auto renderer = Renderer::CreateHeadless();
  ASSERT_TRUE(renderer);
  renderer->BeginFrame();
  // Alpha is not part of what identifies a cached picture, so the next call reuses this one and
  // the figure runs once. Although 128 is asked for here, the figure is handed 255.
  renderer->DrawPicture("test_blob", {0, 0, 100, 100}, {10, 20, 30, 128});
  renderer->DrawPicture("test_blob", {200, 0, 100, 100}, {10, 20, 30, 255});  // same picture, other alpha
  renderer->EndFrame();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, (Color{10, 20, 30, 255}));  // figures draw opaque; alpha fades the copy
}

}  // namespace
}  // namespace hg
