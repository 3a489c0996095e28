/*
 * Draws a game's scene in a fixed logical space of 1080 by 1920 units, scaled and centred into a
 * window or an off-screen surface. The drawing methods turn pictures, panels, lines of text and
 * strokes into textures, looked up by a string key in one shared cache and made on a miss, then
 * pass them through Copy to the DrawList. A frame runs BeginFrame, drawing calls, EndFrame; that
 * order matters, because BeginFrame sets the viewport, the clip stack and the frame number that
 * the cache relies on, and EndFrame destroys and trims textures. Software drawing takes its own
 * paths throughout: exact sizes, baked tints and unblended middles.
 */
#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>
#include <unordered_map>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/render/DrawList.h"
#include "platform/render/DrawPass.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Pictures.h"

namespace hg {

namespace {

// The logical space that scene coordinates use, and also the pixel size of the headless surface,
// so a headless frame has scale 1 and no bars.
constexpr int kLogicalW = 1080, kLogicalH = 1920;
// 256 MiB, counted as four bytes per texture pixel. Trim starts above this and stops at three
// quarters of it.
constexpr std::size_t kCacheBudgetBytes = 256u << 20;
constexpr int kMaxPicture = 2048;
constexpr Color kLetterbox{24, 20, 28, 255};

// Picture sizes are rounded up to steps of about 6 % so scale animations reuse textures;
// large pictures (backgrounds) keep their exact size.
int Bucket(float px) {
  // Written as !(px > 0) so that NaN is caught along with zero and negative sizes.
  if (!(px > 0) || !std::isfinite(px)) return 1;
  // The small subtraction keeps float noise from adding a pixel: 20.004 stays 20, while 20.3
  // becomes 21.
  if (px <= 24 || px > 480) return std::clamp(static_cast<int>(std::ceil(px - 0.01f)), 1, kMaxPicture);
  // Twelve steps to each doubling. For 100 px, log2 gives 6.644, times 12 is 79.7, rounded up to
  // 80, and 2^(80/12) is 101.6, so the result is 102; sizes from about 96 to 101.5 all share it.
  // The 1e-4 keeps exact steps such as 64 from slipping to the next one.
  const float steps = std::ceil(std::log2(px) * 12.0f - 1e-4f);
  return std::min(kMaxPicture, static_cast<int>(std::ceil(std::exp2(steps / 12.0f))));
}

// Cache keys are built every frame for every picture drawn: plain appends, no formatting.
void AppendHex(std::string& s, Color c) {
  // Always eight digits, red first and alpha last, so two colours can stand side by side in a key
  // without a separator. {255, 128, 0, 255} gives "ff8000ff".
  static constexpr char kDigits[] = "0123456789abcdef";
  const char out[8] = {kDigits[c.r >> 4], kDigits[c.r & 15], kDigits[c.g >> 4], kDigits[c.g & 15],
                       kDigits[c.b >> 4], kDigits[c.b & 15], kDigits[c.a >> 4], kDigits[c.a & 15]};
  s.append(out, sizeof out);
}

void AppendInt(std::string& s, long long v) {
  // Room for any 64-bit value with its sign (20 characters); to_chars adds no terminator, so the
  // end comes from res.ptr.
  char buf[24];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  s.append(buf, res.ptr);
}

// One decimal, like "%.1f".
void AppendFixed1(std::string& s, float v) {
  // Even the largest float, with 39 digits before the point, fits here. Values that agree to one
  // decimal give the same key text, so 12.31 and 12.34 share a texture.
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 1);
  if (res.ec == std::errc()) s.append(buf, res.ptr);
  else s.append("?");
}

// Large pictures remember their fully covered middle, which copies without blending.
std::unordered_map<SDL_Texture*, SDL_Rect>& Cores() {
  // Keyed by pointer, so an entry has to go when its texture goes: a later texture at the same
  // address would otherwise be copied with the wrong middle. DestroyTexture sees to that.
  static std::unordered_map<SDL_Texture*, SDL_Rect> cores;
  return cores;
}

// Every texture made gets its own number: a frame's recorded copies are compared by it
// (a new texture can reuse the memory, and so the pointer, of a destroyed one).
std::unordered_map<SDL_Texture*, std::uint64_t>& TextureIds() {
  static std::unordered_map<SDL_Texture*, std::uint64_t> ids;
  return ids;
}
// Raised before it is used, so the first texture gets 1 and 0 stays free to mean "no number" in
// TextureId.
std::uint64_t g_lastTextureId = 0;

std::uint64_t TextureId(SDL_Texture* tex) {
  auto it = TextureIds().find(tex);
  return it == TextureIds().end() ? 0 : it->second;
}

// The one place that hands cached textures back to SDL. Both side tables forget the pointer first,
// since SDL may give the same address to the next texture.
void DestroyTexture(SDL_Texture* tex) {
  Cores().erase(tex);
  TextureIds().erase(tex);
  SDL_DestroyTexture(tex);
}

}  // namespace

// The texture cache and what surrounds it. The cache owns its textures: each pointer in it is
// released through Destroy, and bytes has to follow every insertion and removal.
struct Renderer::Impl {
  struct Entry {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    std::size_t bytes = 0;
    // The frame number of the last Find or Put, which Trim uses to pick the oldest.
    std::uint64_t lastUsed = 0;
    // A negative slice means the texture is copied whole.
    int slice = -1;   // panels: the middle column that stretches
    int margin = 0;   // panels: shadow room around the shape
  };
  // Pointers to entries stay valid while others are added, even when the map rehashes, so callers
  // may hold one Entry while they make another. DrawText does this for a line and its shadow.
  std::unordered_map<std::string, Entry> cache;
  struct Pixels {
    std::vector<std::uint8_t> data;
    int w = 0, h = 0;
  };
  // Untinted pixels, kept so that a new tint need not draw the picture again. PictureTexture
  // limits them to 96 pictures; they do not count toward bytes.
  std::unordered_map<std::string, Pixels> basePixels;  // base pictures of baked tints (software)
  std::size_t bytes = 0;
  std::uint64_t frame = 0;
  std::unique_ptr<DrawList> list;
  // Textures dropped while a recorded frame may still copy them: destroyed after it.
  std::vector<SDL_Texture*> doomed;
  // Set by the destructor so that Destroy stops deferring: no EndFrame will come to empty doomed.
  bool closing = false;

  // Runs before the members are destroyed, so list is still there when Destroy looks at it, and
  // needs the SDL renderer to be alive.
  ~Impl() {
    closing = true;
    Clear();
  }
  // Destroys at once unless a frame is being recorded; then the texture waits in doomed until
  // EndFrame has finished with the recording.
  void Destroy(SDL_Texture* tex) {
    if (!closing && list && list->Keeping() && list->InFrame()) doomed.push_back(tex);
    else DestroyTexture(tex);
  }
  void DestroyDoomed() {
    for (SDL_Texture* tex : doomed) DestroyTexture(tex);
    doomed.clear();
  }
  // Empties the cache and the kept pixels together. Called in the middle of a recorded frame, it
  // only queues the textures; when closing, it also releases those queued earlier.
  void Clear() {
    for (auto& [k, e] : cache) Destroy(e.tex);
    cache.clear();
    basePixels.clear();
    bytes = 0;
    if (closing) DestroyDoomed();
  }
  // Looking an entry up counts as using it: the frame stamp keeps it out of Trim's reach for this
  // frame. Returns nullptr on a miss.
  Entry* Find(const std::string& key) {
    auto it = cache.find(key);
    if (it == cache.end()) return nullptr;
    it->second.lastUsed = frame;
    return &it->second;
  }
  // Takes ownership of tex. An entry already under this key is released and its bytes subtracted
  // before it is overwritten, or the total would drift. The new entry starts unsliced with no
  // margin; DrawPanel fills those in afterwards.
  Entry& Put(const std::string& key, SDL_Texture* tex, int w, int h) {
    Entry& e = cache[key];
    if (e.tex) {
      Destroy(e.tex);
      bytes -= e.bytes;
    }
    e = Entry{tex, w, h, static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u, frame, -1, 0};
    bytes += e.bytes;
    return e;
  }
  // Drops the least recently used textures (never those of this frame) over the budget.
  void Trim() {
    if (bytes <= kCacheBudgetBytes) return;
    // Keys are copied out because the loop below erases from the map. Sorting the pairs puts the
    // smallest frame number, the longest unused, first.
    std::vector<std::pair<std::uint64_t, std::string>> old;
    for (auto& [k, e] : cache)
      if (e.lastUsed < frame) old.emplace_back(e.lastUsed, k);
    std::sort(old.begin(), old.end());
    for (auto& [used, key] : old) {
      // Going down to 192 MiB rather than just under the limit leaves room, so that the next few
      // new textures do not start another trim straight away.
      if (bytes <= kCacheBudgetBytes * 3 / 4) break;
      auto it = cache.find(key);
      Destroy(it->second.tex);
      bytes -= it->second.bytes;
      cache.erase(it);
    }
  }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}

// The order follows ownership: textures, then their SDL renderer, then the surface or window it
// draws into, then the video subsystem. Each step tests its member, so this also cleans up after a
// Create function that gave up halfway.
Renderer::~Renderer() {
  if (mappingInstalled_) Input::Instance().SetWindowToLogical(nullptr);  // no dangling mapping
  impl_.reset();  // textures before their renderer
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // IMG_Init(0) loads nothing and only reports which formats are running.
  if (IMG_Init(0) & IMG_INIT_PNG) IMG_Quit();
}

// Shared last step of both Create functions; sdl_ must exist already. software_ and the viewport
// have to be known before the DrawList is made, because its size and its keeping mode come from
// them. Missing PNG support is logged but does not stop the start.
bool Renderer::InitCommon() {
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
    LogWarning(std::string("renderer: PNG support did not start: ") + IMG_GetError());
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  // Drawing in software, a scaled copy costs far more than a picture made at its exact size.
  if (SDL_GetRendererInfo(sdl_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  UpdateViewport();
  // The off-screen picture keeps its pixels from frame to frame: headless frames repaint
  // only what changed. (A window's back buffer is not kept; there every frame is whole.)
  impl_->list = std::make_unique<DrawList>(sdl_, viewport_.outputW, viewport_.outputH, surface_ != nullptr && software_);
  return true;
}

// Returns nullptr after logging when video, window or renderer cannot be had; the half-built
// object then releases what it did get.
std::unique_ptr<Renderer> Renderer::CreateWindowed(const WindowOptions& options) {
  std::unique_ptr<Renderer> r(new Renderer());
  // Video is started only if nobody has done so, and videoStarted_ remembers it, so the destructor
  // shuts down just what this object started.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      LogError(std::string("renderer: no video: ") + SDL_GetError());
      return nullptr;
    }
    r->videoStarted_ = true;
  }
  // "1" asks for linear filtering and is read when a texture is created, so it is set before any
  // exist.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  Uint32 flags = SDL_WINDOW_SHOWN;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  r->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(options.width, 90), std::max(options.height, 160), flags);
  if (!r->window_) {
    LogError(std::string("renderer: cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetWindowMinimumSize(r->window_, 180, 320);
  // The accelerated renderer waits for the display's refresh when presenting. The fallback below
  // is created without that flag.
  r->sdl_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r->sdl_) {
    Log(std::string("renderer: no accelerated renderer (") + SDL_GetError() + "), drawing in software");
    r->sdl_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r->sdl_) {
    LogError(std::string("renderer: cannot draw into the window: ") + SDL_GetError());
    return nullptr;
  }
  r->InitCommon();
  return r;
}

// Draws into a plain memory surface, with no window and no start of the video subsystem. The
// surface has to outlive sdl_, which writes straight into it.
std::unique_ptr<Renderer> Renderer::CreateHeadless() {
  std::unique_ptr<Renderer> r(new Renderer());
  r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, kLogicalW, kLogicalH, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!r->surface_) {
    LogError(std::string("renderer: no memory for the off-screen picture: ") + SDL_GetError());
    return nullptr;
  }
  r->sdl_ = SDL_CreateSoftwareRenderer(r->surface_);
  if (!r->sdl_) {
    LogError(std::string("renderer: no software renderer: ") + SDL_GetError());
    return nullptr;
  }
  r->InitCommon();
  return r;
}

// Fits the logical space into the output without distortion and centres it. For 1920 by 1080, the
// scale is min(1.778, 0.5625) = 0.5625, the picture is 607.5 px wide and x is round(656.25) = 656,
// with y at 0. Whole offsets let coordinates snapped to pixels stay snapped once the offset is
// added. Sizes below 1 count as 1, so the scale stays above zero.
Renderer::Viewport Renderer::FitViewport(int outputW, int outputH) {
  Viewport v;
  v.outputW = std::max(outputW, 1);
  v.outputH = std::max(outputH, 1);
  v.scale = std::min(static_cast<float>(v.outputW) / kLogicalW, static_cast<float>(v.outputH) / kLogicalH);
  v.x = std::round((static_cast<float>(v.outputW) - kLogicalW * v.scale) * 0.5f);
  v.y = std::round((static_cast<float>(v.outputH) - kLogicalH * v.scale) * 0.5f);
  return v;
}

void Renderer::UpdateViewport() {
  // These defaults also serve when there is no SDL renderer; a failed query may have changed them,
  // so they are set again.
  int w = kLogicalW, h = kLogicalH;
  if (sdl_ && SDL_GetRendererOutputSize(sdl_, &w, &h) != 0) {
    w = kLogicalW;
    h = kLogicalH;
  }
  viewport_ = FitViewport(w, h);
  if (window_) {
    // Input is told the size in window points, which on high-density displays differs from the
    // output pixels used for the viewport.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    Input::Instance().SetWindowSize({static_cast<float>(ww), static_cast<float>(wh)});
  }
}

// Two steps: window points to output pixels, then output pixels to logical units. With a window of
// 540 by 960 points and an output of 1080 by 1920, the point (270, 480) becomes pixel (540, 960).
// A window reporting a zero size skips the first step, which avoids a division by zero.
Vec2 Renderer::WindowToLogical(Vec2 p) const {
  if (window_) {  // high-density displays: window points to output pixels
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww > 0 && wh > 0) {
      p.x *= static_cast<float>(viewport_.outputW) / static_cast<float>(ww);
      p.y *= static_cast<float>(viewport_.outputH) / static_cast<float>(wh);
    }
  }
  return OutputToLogical(viewport_, p);
}

void Renderer::InstallInputMapping() {
  // The stored function holds this object's address, so mappingInstalled_ makes the destructor
  // take it back.
  Input::Instance().SetWindowToLogical([this](Vec2 p) { return WindowToLogical(p); });
  mappingInstalled_ = true;
}

// ---------------------------------------------------------------- frames

void Renderer::BeginFrame(Color clear) {
  // Raised first, so whatever is looked up or made from here on carries the new number and
  // survives this frame's Trim.
  ++impl_->frame;
  // Read anew each frame, which is how a resized window takes effect.
  UpdateViewport();
  DrawList& list = *impl_->list;
  list.BeginFrame();
  clips_.clear();
  // The bars lie outside the picture area, so clipping must be off until they are painted.
  list.SetClip(nullptr);
  const Rect all{viewport_.x, viewport_.y, kLogicalW * viewport_.scale, kLogicalH * viewport_.scale};
  const SDL_Rect clip{static_cast<int>(all.x), static_cast<int>(all.y), static_cast<int>(std::lround(all.w)),
                      static_cast<int>(std::lround(all.h))};
  // True when the picture area leaves any part of the output uncovered, as in a 1920 by 1080
  // window, where it spans 608 px.
  const bool bars = clip.x > 0 || clip.y > 0 || clip.w < viewport_.outputW || clip.h < viewport_.outputH;
  if (bars) {
    // A keeping list has to receive the bars as a recorded fill like everything else; otherwise
    // the whole target is simply cleared.
    if (list.Keeping()) {
      list.Fill({0, 0, static_cast<float>(viewport_.outputW), static_cast<float>(viewport_.outputH)},
                {kLetterbox.r, kLetterbox.g, kLetterbox.b, 255}, SDL_BLENDMODE_NONE);
    } else {
      SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(sdl_, kLetterbox.r, kLetterbox.g, kLetterbox.b, 255);
      SDL_RenderClear(sdl_);
      SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    }
  }
  // Nothing is drawn into the letterbox bars.
  clips_.push_back(all);
  // From here the stack's bottom entry is the picture area. PushClip intersects with it and
  // PopClip leaves it in place.
  list.SetClip(&clip);
  list.Fill({static_cast<float>(clip.x), static_cast<float>(clip.y), static_cast<float>(clip.w), static_cast<float>(clip.h)},
            {clear.r, clear.g, clear.b, 255}, SDL_BLENDMODE_NONE);
}

// The order matters: the list finishes its frame first, since its copies may still need the doomed
// textures, and only then are those destroyed. Trim comes last, while the frame number is still
// this frame's, so textures just drawn are spared.
void Renderer::EndFrame() {
  clips_.clear();
  impl_->list->SetClip(nullptr);
  impl_->list->EndFrame();
  impl_->DestroyDoomed();
  impl_->Trim();
  ++framesDrawn_;
}

void Renderer::SetPartialRedraw(bool on) {
  // Asking for it with a window or an accelerated renderer has no effect: the mode stays off
  // there.
  if (impl_->list) impl_->list->SetKeeping(on && surface_ != nullptr && software_);
}

bool Renderer::PartialRedraw() const { return impl_->list && impl_->list->Keeping(); }

std::uint64_t Renderer::PixelsRepainted() const { return impl_->list ? impl_->list->PixelsRepainted() : 0; }

// Fills out with ARGB words, row by row from the top, with no padding. The sizes are reported even
// on failure, but out is then empty.
bool Renderer::ReadPixels(std::vector<std::uint32_t>& out, int* width, int* height) const {
  const int w = viewport_.outputW, h = viewport_.outputH;
  out.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  bool ok = false;
  // The surface is read directly when its size and format match. Rows are copied one at a time
  // because pitch is in bytes and may be longer than the row's pixels.
  if (surface_ && surface_->w == w && surface_->h == h && surface_->format->format == SDL_PIXELFORMAT_ARGB8888) {
    SDL_LockSurface(surface_);
    for (int y = 0; y < h; ++y)
      std::copy_n(reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch), w,
                  out.begin() + static_cast<std::ptrdiff_t>(y) * w);
    SDL_UnlockSurface(surface_);
    ok = true;
  } else if (sdl_) {
    ok = SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), w * 4) == 0;
  }
  if (width) *width = w;
  if (height) *height = h;
  if (!ok) out.clear();
  return ok;
}

// Draws one whole frame but does not present it, so callers can still read the pixels. Without a
// scene, only the background colour appears.
void Renderer::DrawFrame() {
  BeginFrame({250, 238, 222, 255});
  if (scene_) DrawScene(*this, *scene_);
  EndFrame();
}

void Renderer::RenderFrame() {
  // Without a window there is nothing to present, so this returns before drawing; headless frames
  // come from DrawFrame or Screenshot.
  if (Headless()) return;
  DrawFrame();
  SDL_RenderPresent(sdl_);
}

// Draws a fresh frame first, so the picture shows the scene as it is now.
bool Renderer::Screenshot(const std::filesystem::path& path) {
  DrawFrame();
  // A directory that cannot be made is not reported here; the save below then fails and logs it.
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  bool ok;
  if (surface_) {
    ok = IMG_SavePNG(surface_, path.string().c_str()) == 0;
  } else {
    // The pixels are read before presenting, since the back buffer's content is undefined once it
    // has been presented.
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, viewport_.outputW, viewport_.outputH, 32, SDL_PIXELFORMAT_ARGB8888);
    ok = shot && SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
         IMG_SavePNG(shot, path.string().c_str()) == 0;
    if (shot) SDL_FreeSurface(shot);
    SDL_RenderPresent(sdl_);
  }
  if (!ok) LogWarning("renderer: cannot write the screenshot " + path.string() + ": " + SDL_GetError());
  return ok;
}

// ---------------------------------------------------------------- primitives

int Renderer::Size(float px) const {
  if (!software_) return Bucket(px);
  if (!(px > 0) || !std::isfinite(px)) return 1;
  return std::clamp(static_cast<int>(std::lround(px)), 1, kMaxPicture);
}

// The shared last step for pictures, panels, text and strokes. Takes logical coordinates, turns
// them into output pixels, drops what cannot be seen and chooses the cheapest copy. src is in
// texture pixels, nullptr meaning all of it; pivot is in logical units.
void Renderer::Copy(SDL_Texture* tex, const Rect* src, Rect d, float rotationDeg, bool flipX, Vec2 pivot) {
  if (!tex) return;
  const float s = viewport_.scale;
  SDL_FRect dst{viewport_.x + d.x * s, viewport_.y + d.y * s, d.w * s, d.h * s};
  // The negated test also rejects NaN sizes.
  if (!(dst.w > 0 && dst.h > 0)) return;
  // Nonsense placements (NaN, absurd sizes from a runaway animation) draw nothing rather
  // than asking SDL for a picture of that size.
  const float limit = 16.0f * static_cast<float>(std::max(viewport_.outputW, viewport_.outputH));
  if (!std::isfinite(dst.x) || !std::isfinite(dst.y) || dst.w > limit || dst.h > limit || std::abs(dst.x) > limit ||
      std::abs(dst.y) > limit || !std::isfinite(rotationDeg))
    return;
  if (software_ && !src) {
    // Copies at the texture's own size land on whole pixels: a plain blit, no stretching.
    int tw = 0, th = 0;
    // Example: a 100 px texture meant for 100.4 px differs by less than one, so it keeps its 100
    // px, moves 0.2 px to stay centred and is rounded to a whole pixel. Slices with a src are left
    // alone, because panels stretch them on purpose.
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    if (std::abs(dst.w - static_cast<float>(tw)) < 1.0f && std::abs(dst.h - static_cast<float>(th)) < 1.0f) {
      dst.x = std::round(dst.x + (dst.w - static_cast<float>(tw)) * 0.5f);
      dst.y = std::round(dst.y + (dst.h - static_cast<float>(th)) * 0.5f);
      dst.w = static_cast<float>(tw);
      dst.h = static_cast<float>(th);
    }
  }
  // Off-screen copies cost nothing (rotated ones are checked by their bounding circle).
  if (!clips_.empty()) {
    // The clip stack is in output pixels, like dst. Turned copies are widened by their longer side
    // on every edge, which is more than a turn about the centre can reach.
    const Rect& c = clips_.back();
    const float pad = rotationDeg != 0 ? std::max(dst.w, dst.h) : 0;
    if (dst.x - pad > c.x + c.w || dst.y - pad > c.y + c.h || dst.x + dst.w + pad < c.x || dst.y + dst.h + pad < c.y) return;
  }
  DrawList& list = *impl_->list;
  const std::uint64_t id = TextureId(tex);
  SDL_Rect srcRect;
  if (src)
    srcRect = {static_cast<int>(src->x), static_cast<int>(src->y), static_cast<int>(src->w), static_cast<int>(src->h)};
  if (software_ && !src && rotationDeg == 0 && !flipX) {
    // The split needs an unscaled, unturned copy at full alpha: a faded picture has to be blended
    // in its middle too.
    auto core = Cores().find(tex);
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    Uint8 am = 255;
    SDL_GetTextureAlphaMod(tex, &am);
    if (core != Cores().end() && am == 255 && dst.w == static_cast<float>(tw) && dst.h == static_cast<float>(th)) {
      // The covered middle without blending, the soft rim around it blended.
      const SDL_Rect c = core->second;
      // Strips above and below at full width, then the left and right pieces beside the middle.
      // For a 200 by 100 texture with middle {10, 10, 180, 80}, that is two strips of 200 by 10
      // and two of 10 by 80; together with the middle they cover each pixel once, so no soft pixel
      // is blended twice.
      const SDL_Rect parts[] = {{0, 0, tw, c.y},
                                {0, c.y + c.h, tw, th - c.y - c.h},
                                {0, c.y, c.x, c.h},
                                {c.x + c.w, c.y, tw - c.x - c.w, c.h}};
      for (const SDL_Rect& p : parts) {
        if (p.w <= 0 || p.h <= 0) continue;
        const SDL_FRect d{dst.x + static_cast<float>(p.x), dst.y + static_cast<float>(p.y), static_cast<float>(p.w), static_cast<float>(p.h)};
        list.Copy(tex, id, &p, d);
      }
      constexpr SDL_BlendMode kNone = SDL_BLENDMODE_NONE;
      const SDL_FRect d{dst.x + static_cast<float>(c.x), dst.y + static_cast<float>(c.y), static_cast<float>(c.w), static_cast<float>(c.h)};
      // The texture itself is set to blend, so this one copy passes its own mode.
      list.Copy(tex, id, &c, d, &kNone);
      return;
    }
  }
  if (rotationDeg == 0 && !flipX) {
    list.Copy(tex, id, src ? &srcRect : nullptr, dst);
  } else {
    // SDL wants the centre relative to the destination's corner, in output pixels. It also turns
    // clockwise for positive angles, so the sign is flipped: positive degrees turn
    // counter-clockwise here.
    const SDL_FPoint centre{(pivot.x - d.x) * s, (pivot.y - d.y) * s};
    list.CopyEx(tex, id, src ? &srcRect : nullptr, dst, -rotationDeg, centre, flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  }
}

void Renderer::FillRect(Rect r, Color c) {
  // The hook is called before any early return, here and in the other drawing calls, so it also
  // hears of calls that end up drawing nothing.
  if (hook_) hook_({DrawCall::Kind::Fill, "fill", r, source_});
  const float s = viewport_.scale;
  const SDL_FRect dst{viewport_.x + r.x * s, viewport_.y + r.y * s, r.w * s, r.h * s};
  if (c.a == 0) return;
  // An opaque fill needs no blending (far cheaper in software).
  impl_->list->Fill(dst, {c.r, c.g, c.b, c.a}, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

namespace {

// Marks textures without any transparent pixel (they copy without blending unless faded).
int g_opaqueMark = 0;

// Gives fully transparent pixels the colour of their covered neighbours, so filtering at
// soft edges (scaled or turned copies) blends toward the picture's colour, not black.
void BleedEdges(std::vector<std::uint8_t>& px, int w, int h) {
  // Each pass reads px and writes next, so colour moves exactly one pixel per pass and does not
  // depend on scan order. Two passes give a rim of two pixels. Alpha is not touched, so the
  // picture looks the same when copied unscaled.
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<std::uint8_t> next = px;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
        // The first pass handles every transparent pixel; the second only those still black, so
        // colours from the first are kept.
        if (px[i + 3] != 0 || (pass > 0 && (px[i] | px[i + 1] | px[i + 2]) != 0)) continue;
        int r = 0, g = 0, b = 0, n = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            const std::size_t j = (static_cast<std::size_t>(ny) * static_cast<std::size_t>(w) + static_cast<std::size_t>(nx)) * 4;
            // Neighbours count if they are covered or, in the second pass, if they already carry
            // colour. With two such neighbours of red 200 and 100, the pixel gets 150.
            if (px[j + 3] == 0 && (pass == 0 || (px[j] | px[j + 1] | px[j + 2]) == 0)) continue;
            r += px[j]; g += px[j + 1]; b += px[j + 2];
            ++n;
          }
        if (n) {
          next[i] = static_cast<std::uint8_t>(r / n);
          next[i + 1] = static_cast<std::uint8_t>(g / n);
          next[i + 2] = static_cast<std::uint8_t>(b / n);
        }
      }
    px.swap(next);
  }
}

// Turns tightly packed RGBA bytes into a texture and records its blend mode, covered middle and
// number. The bytes are taken by value because BleedEdges changes them. Returns nullptr after
// logging when SDL cannot make the texture; the caller owns the result and usually hands it to
// Put.
SDL_Texture* MakeTexture(SDL_Renderer* sdl, std::vector<std::uint8_t> rgba, int w, int h) {
  bool opaque = true;
  for (std::size_t i = 3; i < rgba.size() && opaque; i += 4) opaque = rgba[i] == 255;
  if (!opaque) BleedEdges(rgba, w, h);
  SDL_Texture* tex = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!tex) {
    LogWarning(std::string("renderer: cannot make a texture: ") + SDL_GetError());
    return nullptr;
  }
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  // Packs R, G, B, A bytes into 0xAARRGGBB words: 255, 128, 0, 255 becomes 0xffff8000. Shifting
  // gives the word SDL expects on either byte order.
  for (std::size_t i = 0; i < argb.size(); ++i)
    argb[i] = (static_cast<std::uint32_t>(rgba[i * 4 + 3]) << 24) | (static_cast<std::uint32_t>(rgba[i * 4 + 0]) << 16) |
              (static_cast<std::uint32_t>(rgba[i * 4 + 1]) << 8) | rgba[i * 4 + 2];
  SDL_UpdateTexture(tex, nullptr, argb.data(), w * 4);
  // Fully covered pictures (skies, grounds) copy without blending.
  SDL_SetTextureBlendMode(tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (opaque) SDL_SetTextureUserData(tex, &g_opaqueMark);
  else if (static_cast<long>(w) * h >= 64 * 64) {
    // The covered middle: the opaque run through the centre row and column, then shrunk
    // from above and below until every row of it is covered.
    auto alphaAt = [&](int x, int y) { return rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4 + 3]; };
    int x0 = w / 2, x1 = w / 2, y0 = h / 2, y1 = h / 2;
    // A picture whose centre is not opaque, such as a ring, gets no middle and is blended whole.
    if (alphaAt(w / 2, h / 2) == 255) {
      while (x0 > 0 && alphaAt(x0 - 1, h / 2) == 255) --x0;
      while (x1 < w - 1 && alphaAt(x1 + 1, h / 2) == 255) ++x1;
      while (y0 > 0 && alphaAt(w / 2, y0 - 1) == 255) --y0;
      while (y1 < h - 1 && alphaAt(w / 2, y1 + 1) == 255) ++y1;
      auto rowCovered = [&](int y) {
        for (int x = x0; x <= x1; ++x)
          if (alphaAt(x, y) != 255) return false;
        return true;
      };
      while (y0 < y1 && !rowCovered(y0)) ++y0;
      while (y1 > y0 && !rowCovered(y1)) --y1;
      const long area = static_cast<long>(x1 - x0 + 1) * (y1 - y0 + 1);
      // The middle is stored only if it takes up at least a third of the picture, 3334 of 10000
      // pixels for example; below that, five copies would gain little over one.
      if (area * 3 >= static_cast<long>(w) * h && rowCovered(y0)) Cores()[tex] = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
  }
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  TextureIds()[tex] = ++g_lastTextureId;
  return tex;
}

void Modulate(SDL_Texture* tex, Color c, float alpha) {
  SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
  const auto a = static_cast<Uint8>(std::clamp(std::lround(c.a * std::clamp(alpha, 0.0f, 1.0f)), 0L, 255L));
  SDL_SetTextureAlphaMod(tex, a);
  // An opaque texture normally copies without blending, which would ignore its alpha, so it
  // switches to blending while faded and back at 255.
  if (SDL_GetTextureUserData(tex) == &g_opaqueMark)
    SDL_SetTextureBlendMode(tex, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

}  // namespace

// Draws a rounded panel with optional border and soft shadow. The whole look is painted once into
// a cached texture; alpha is left out of the key because it is applied at the copy.
void Renderer::DrawPanel(Rect r, const PanelStyle& st, float alpha) {
  if (hook_) hook_({DrawCall::Kind::Panel, "panel", r, source_});
  if (!(r.w > 0 && r.h > 0) || alpha <= 0) return;
  const float s = viewport_.scale;
  // Limits panels to 4096 px a side; the negated form rejects NaN and infinite sizes before they
  // are turned into integers.
  if (!(r.w * s <= 2.0f * kMaxPicture && r.h * s <= 2.0f * kMaxPicture) || !std::isfinite(r.x) || !std::isfinite(r.y)) return;
  const int W = std::max(1, static_cast<int>(std::lround(r.w * s)));
  const int H = std::max(1, static_cast<int>(std::lround(r.h * s)));
  // A radius beyond half the shorter side is cut to it, which makes a pill.
  const float rad = std::min(st.radius * s, std::min(W, H) * 0.5f);
  const float blur = st.shadowBlur > 0 ? std::min(st.shadowBlur * s, 256.0f) : 0;  // (NaN: none)
  Vec2 off = blur > 0 ? st.shadowOffset * s : Vec2{};
  off = {std::isfinite(off.x) ? std::clamp(off.x, -256.0f, 256.0f) : 0, std::isfinite(off.y) ? std::clamp(off.y, -256.0f, 256.0f) : 0};
  // Room on every side for the shadow at its farthest: blur 10 with offset (0, 4) gives ceil(14) +
  // 1 = 15 px. Without a blur there is no shadow and no margin.
  const int margin = blur > 0 ? static_cast<int>(std::ceil(blur + std::max(std::abs(off.x), std::abs(off.y)))) + 1 : 0;
  // Wide panels keep only a narrow texture: the middle column is the same all along.
  const int narrow = 2 * static_cast<int>(std::ceil(rad + std::abs(off.x) + blur)) + 4;
  // (In software a stretched copy costs more than the memory it saves: whole panels there.)
  const int shapeW = !software_ && W > narrow + 2 ? narrow : W;
  // Each value that shapes the pixels goes into the key; one left out would let panels that look
  // different share a texture. The leading letter keeps panels, pictures, text and strokes apart
  // in the shared cache.
  std::string key;
  key.reserve(96);
  key += "p|";
  AppendInt(key, shapeW);
  key += '|';
  AppendInt(key, H);
  key += '|';
  AppendFixed1(key, rad);
  key += '|';
  AppendHex(key, st.top);
  key += '|';
  AppendHex(key, st.bottom);
  key += '|';
  AppendFixed1(key, st.borderWidth * s);
  key += '|';
  AppendHex(key, st.border);
  key += '|';
  AppendFixed1(key, blur);
  key += '|';
  AppendFixed1(key, off.x);
  key += '|';
  AppendFixed1(key, off.y);
  key += '|';
  AppendHex(key, st.shadow);
  Impl::Entry* e = impl_->Find(key);
  if (!e) {
    const int tw = shapeW + 2 * margin, th = H + 2 * margin;
    Canvas canvas(tw, th);
    const Rect shape{static_cast<float>(margin), static_cast<float>(margin), static_cast<float>(shapeW), static_cast<float>(H)};
    // Painted first, so the body covers the shadow beneath it.
    if (blur > 0) canvas.SoftRoundedRect({shape.x + off.x, shape.y + off.y, shape.w, shape.h}, rad, blur * 0.5f, st.shadow);
    const float bw = st.borderWidth * s;
    if (bw > 0 && st.border.a > 0) {
      canvas.FillRoundedRect(shape, rad, st.border);
      // The inner radius shrinks by the border width so the border stays equally wide round the
      // corners: radius 20 with a 4 px border leaves 16.
      canvas.FillRoundedRect({shape.x + bw, shape.y + bw, shape.w - 2 * bw, shape.h - 2 * bw}, std::max(0.0f, rad - bw), st.top,
                             st.bottom);
    } else {
      canvas.FillRoundedRect(shape, rad, st.top, st.bottom);
    }
    SDL_Texture* tex = MakeTexture(sdl_, canvas.ToRGBA(), tw, th);
    if (!tex) return;
    e = &impl_->Put(key, tex, tw, th);
    e->margin = margin;
    e->slice = shapeW < W ? tw / 2 : -1;
  }
  Modulate(e->tex, {255, 255, 255, 255}, alpha);
  // The margin is kept in pixels and brought back to logical units here, so the shape itself, not
  // its shadow, lines up with r.
  const float m = static_cast<float>(e->margin) / s;
  const Rect outer{r.x - m, r.y - m, r.w + 2 * m, r.h + 2 * m};
  if (e->slice < 0) {
    Copy(e->tex, nullptr, outer, 0, false, {});
    return;
  }
  // Three copies: left end, the stretched middle column, right end (snapped to pixels).
  const float left = static_cast<float>(e->slice) / s;
  // The ends keep their own size and the middle column takes the rest. A 94 px texture has slice
  // 47: 47 columns on the left, 46 on the right, and in a panel 630 px wide with margins the one
  // between them is stretched over 537 px.
  const float right = static_cast<float>(e->w - e->slice - 1) / s;
  const Rect srcL{0, 0, static_cast<float>(e->slice), static_cast<float>(e->h)};
  const Rect srcM{static_cast<float>(e->slice), 0, 1, static_cast<float>(e->h)};
  const Rect srcR{static_cast<float>(e->slice + 1), 0, static_cast<float>(e->w - e->slice - 1), static_cast<float>(e->h)};
  // Both outer edges are rounded in output pixels and turned back to logical units, because Copy
  // does not snap slices itself.
  const float x0 = std::round((viewport_.x + outer.x * s)) / s - viewport_.x / s;
  const float x3 = std::round((viewport_.x + (outer.x + outer.w) * s)) / s - viewport_.x / s;
  Copy(e->tex, &srcL, {x0, outer.y, left, outer.h}, 0, false, {});
  Copy(e->tex, &srcM, {x0 + left, outer.y, x3 - right - (x0 + left), outer.h}, 0, false, {});
  Copy(e->tex, &srcR, {x3 - right, outer.y, right, outer.h}, 0, false, {});
}

// Makes the RGBA pixels of a picture without caching them. w and h must not be null and receive
// the real size: emoji come out square at the larger side, figures as asked.
std::vector<std::uint8_t> Renderer::PictureBytes(std::string_view key, int pw, int ph, Color tint, int* w, int* h) {
  const std::string_view glyph = EmojiOfKey(key);
  // A bare "emoji:" has an empty glyph but still counts as an emoji, and ends as the placeholder
  // disc.
  if (!glyph.empty() || key == "emoji:") {
    const int size = std::max(pw, ph);
    *w = *h = size;
    TTF_Font* font = FontLibrary::Instance().EmojiFont();
    // Variation selectors only pick the colour presentation, which this font always has.
    std::string text;
    char32_t first = 0;
    for (char32_t c : DecodeUtf8(glyph)) {
      if (c == 0xFE0F || c == 0xFE0E) continue;
      if (!first) first = c;
      text += EncodeUtf8(c);
    }
    SDL_Surface* raw = nullptr;
    // Only the first code point is checked against the font, though the whole sequence is
    // rendered.
    if (font && first && TTF_GlyphIsProvided32(font, first)) raw = TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255});
    SDL_Surface* surf = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    std::vector<std::uint8_t> out;
    if (surf) {
      // Crop to the glyph's own square so the picture fills its rectangle.
      SDL_LockSurface(surf);
      const auto* pix = static_cast<const std::uint8_t*>(surf->pixels);
      // Starts as an empty box: if no pixel has an alpha above 8, x1 stays below x0, out stays
      // empty and the disc is drawn instead.
      int x0 = surf->w, y0 = surf->h, x1 = -1, y1 = -1;
      for (int y = 0; y < surf->h; ++y)
        for (int x = 0; x < surf->w; ++x)
          if (pix[y * surf->pitch + x * 4 + 3] > 8) {
            x0 = std::min(x0, x); x1 = std::max(x1, x);
            y0 = std::min(y0, y); y1 = std::max(y1, y);
          }
      if (x1 >= x0) {
        // The square takes the longer side and is centred on the visible box. Columns 10 to 49 and
        // rows 20 to 39 give side 40 and centre (30, 30), so rows 10 to 49 are taken; whatever
        // falls outside the surface stays transparent.
        const int side = std::max(x1 - x0 + 1, y1 - y0 + 1);
        const int cx = (x0 + x1 + 1) / 2, cy = (y0 + y1 + 1) / 2;
        std::vector<std::uint8_t> square(static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4, 0);
        for (int y = 0; y < side; ++y)
          for (int x = 0; x < side; ++x) {
            const int sx = cx - side / 2 + x, sy = cy - side / 2 + y;
            if (sx < 0 || sy < 0 || sx >= surf->w || sy >= surf->h) continue;
            std::copy_n(pix + sy * surf->pitch + sx * 4, 4, &square[(static_cast<std::size_t>(y) * static_cast<std::size_t>(side) + static_cast<std::size_t>(x)) * 4]);
          }
        out = Canvas::Resample(square.data(), side, side, side * 4, size, size);
      }
      SDL_UnlockSurface(surf);
      SDL_FreeSurface(surf);
    }
    if (out.empty()) {
      // Remembers glyphs for the life of the program, so a missing one is logged once and not
      // every frame.
      static std::set<std::string, std::less<>> warned;
      if (font && warned.emplace(glyph).second)
        LogWarning("emoji: the font has no glyph \"" + std::string(glyph) + "\"; drawing a soft disc");
      out = RenderFigure("shape:placeholder", size, size, {}).ToRGBA();
    }
    return out;
  }
  *w = pw;
  *h = ph;
  // Drawn opaque; the tint's alpha is applied later, by Modulate or by baking.
  return RenderFigure(key, pw, ph, {tint.r, tint.g, tint.b, 255}).ToRGBA();
}

// Finds or makes the texture for a picture and sets mod to the colour the caller must pass to
// Modulate. The cache owns the texture. On failure it returns nullptr and stores nothing, so the
// next call tries again.
SDL_Texture* Renderer::PictureTexture(std::string_view key, int pw, int ph, Color tint, Color* mod) {
  const bool emoji = !EmojiOfKey(key).empty() || key == "emoji:";
  std::string base;
  base.reserve(32 + key.size());
  if (emoji) {
    base += "e|";
    AppendInt(base, std::max(pw, ph));
    base += '|';
  } else {
    base += "f|";
    AppendInt(base, pw);
    base += 'x';
    AppendInt(base, ph);
    base += '|';
    // Figures are painted in their tint, so it belongs in the key, with alpha fixed at 255 so that
    // fading does not make new textures of the base picture.
    AppendHex(base, {tint.r, tint.g, tint.b, 255});
    base += '|';
  }
  base.append(key);
  // Emoji take the whole tint when copied; figures carry their colour and take only alpha.
  Color need = emoji ? tint : Color{255, 255, 255, tint.a};
  constexpr Color kWhite{255, 255, 255, 255};
  if (software_ && need != kWhite) {
    // A modulated copy is slow in software: bake the tint (in 16 steps) into a texture.
    auto q = [](std::uint8_t v) { return static_cast<std::uint8_t>(std::lround(v / 17.0f) * 17); };
    need = {q(need.r), q(need.g), q(need.b), q(need.a)};
  }
  if (!software_ || need == kWhite) {
    *mod = need;
    if (Impl::Entry* e = impl_->Find(base)) return e->tex;
    int w = 0, h = 0;
    std::vector<std::uint8_t> bytes;
    // If a tint was baked earlier, the untinted pixels may still be here, which saves drawing them
    // again. They are copied, as MakeTexture consumes its input.
    if (auto kept = impl_->basePixels.find(base); kept != impl_->basePixels.end()) {
      bytes = kept->second.data;
      w = kept->second.w;
      h = kept->second.h;
    } else {
      bytes = PictureBytes(key, pw, ph, tint, &w, &h);
    }
    SDL_Texture* tex = MakeTexture(sdl_, std::move(bytes), w, h);
    if (tex) impl_->Put(base, tex, w, h);
    return tex;
  }
  *mod = kWhite;
  std::string derived;
  derived.reserve(base.size() + 10);
  derived += base;
  derived += "|m";
  AppendHex(derived, need);
  if (Impl::Entry* e = impl_->Find(derived)) return e->tex;
  auto it = impl_->basePixels.find(base);
  if (it == impl_->basePixels.end()) {
    // Emptied before the new entry goes in, so the iterator used below stays valid.
    if (impl_->basePixels.size() >= 96) impl_->basePixels.clear();
    Impl::Pixels px;
    px.data = PictureBytes(key, pw, ph, tint, &px.w, &px.h);
    it = impl_->basePixels.emplace(base, std::move(px)).first;
  }
  // Works on a copy, so the kept base stays untinted for the next colour.
  std::vector<std::uint8_t> bytes = it->second.data;
  const float kr = need.r / 255.0f, kg = need.g / 255.0f, kb = need.b / 255.0f, ka = need.a / 255.0f;
  for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
    // Adding 0.5 rounds to nearest: 200 under a factor of 136/255 is 106.7 and becomes 107.
    bytes[i] = static_cast<std::uint8_t>(bytes[i] * kr + 0.5f);
    bytes[i + 1] = static_cast<std::uint8_t>(bytes[i + 1] * kg + 0.5f);
    bytes[i + 2] = static_cast<std::uint8_t>(bytes[i + 2] * kb + 0.5f);
    bytes[i + 3] = static_cast<std::uint8_t>(bytes[i + 3] * ka + 0.5f);
  }
  SDL_Texture* tex = MakeTexture(sdl_, std::move(bytes), it->second.w, it->second.h);
  if (tex) impl_->Put(derived, tex, it->second.w, it->second.h);
  return tex;
}

// Draws a picture by key into r, turned about the middle of r. The hook gets the rectangle as
// asked for, before an emoji is fitted.
void Renderer::DrawPicture(std::string_view key, Rect r, Color tint, float rotationDeg, bool flipX) {
  if (hook_) hook_({DrawCall::Kind::Picture, std::string(key), r, source_});
  if (!(r.w > 0 && r.h > 0) || tint.a == 0 || key.empty()) return;
  const bool emoji = key.substr(0, 6) == "emoji:";
  if (emoji) {  // glyphs are square: fit and centre
    // A glyph in a box of 100 by 60 is drawn 60 by 60, moved 20 to the right.
    const float side = std::min(r.w, r.h);
    r = {r.x + (r.w - side) * 0.5f, r.y + (r.h - side) * 0.5f, side, side};
  }
  const float s = viewport_.scale;
  const int pw = Size(r.w * s), ph = Size(r.h * s);
  Color mod;
  SDL_Texture* tex = PictureTexture(key, pw, ph, tint, &mod);
  if (!tex) return;
  Modulate(tex, mod, 1);
  Copy(tex, nullptr, r, rotationDeg, flipX, r.Center());
}

// Lays the text out in logical units, then draws each line from its own cached texture, rendered
// at the output's pixel size. Empty lines draw nothing but still take up their height.
void Renderer::DrawText(std::string_view text, Rect box, const TextStyle& st, float alpha) {
  if (hook_) hook_({DrawCall::Kind::Text, std::string(text), box, source_});
  if (text.empty() || alpha <= 0 || st.color.a == 0 || !(st.size > 0)) return;
  const TextLayout& lay = LayoutText(text, st.size, st.wrap ? box.w : 0, st.weight);
  const float s = viewport_.scale;
  const int px = std::clamp(static_cast<int>(std::lround(st.size * s)), 4, 400);
  // Any positive outline is at least one pixel wide, so it does not vanish at small scales.
  const int opx = st.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(st.outlineWidth * s))) : 0;
  TTF_Font* font = FontLibrary::Instance().TextFont(px, st.weight);
  if (!font) return;
  float top = box.y;
  if (st.valign == TextVAlign::Middle) top = box.y + (box.h - lay.height) * 0.5f;
  if (st.valign == TextVAlign::Bottom) top = box.y + box.h - lay.height;
  // Text textures carry their colours (a copy without colour modulation is much cheaper
  // in software); alpha is applied when copying.
  auto texture = [&](const std::string& line, Color fill, Color outline) -> Impl::Entry* {
    std::string key;
    key.reserve(32 + line.size());
    key += "t|";
    AppendInt(key, px);
    key += st.weight == TextWeight::Regular ? "r|" : "b|";
    AppendInt(key, opx);
    key += '|';
    AppendHex(key, {fill.r, fill.g, fill.b, 255});
    if (opx) AppendHex(key, {outline.r, outline.g, outline.b, 255});
    key += "|" + line;
    if (Impl::Entry* e = impl_->Find(key)) return e;
    SDL_Surface* surf = nullptr;
    if (opx) {
      TTF_SetFontOutline(font, opx);
      surf = TTF_RenderUTF8_Blended(font, line.c_str(), {outline.r, outline.g, outline.b, 255});
      // The outline setting stays on the font, which is used again for other text, so it is reset
      // before the fill is rendered.
      TTF_SetFontOutline(font, 0);
      SDL_Surface* inner = TTF_RenderUTF8_Blended(font, line.c_str(), {fill.r, fill.g, fill.b, 255});
      if (surf && inner) {
        // The outlined surface is opx larger on each side, so the fill goes in at (opx, opx) to
        // sit in the middle of its outline.
        SDL_Rect at{opx, opx, inner->w, inner->h};
        SDL_SetSurfaceBlendMode(inner, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(inner, nullptr, surf, &at);
      }
      if (inner) SDL_FreeSurface(inner);
    } else {
      surf = TTF_RenderUTF8_Blended(font, line.c_str(), {fill.r, fill.g, fill.b, 255});
    }
    SDL_Surface* rgba = surf ? SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (surf) SDL_FreeSurface(surf);
    if (!rgba) return nullptr;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    SDL_LockSurface(rgba);
    // Rows are copied singly, because a surface row may be padded beyond its pixels.
    for (int y = 0; y < rgba->h; ++y)
      std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, rgba->w * 4,
                  &bytes[static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w) * 4]);
    SDL_UnlockSurface(rgba);
    const int w = rgba->w, h = rgba->h;
    SDL_FreeSurface(rgba);
    SDL_Texture* tex = MakeTexture(sdl_, std::move(bytes), w, h);
    return tex ? &impl_->Put(key, tex, w, h) : nullptr;
  };
  const bool shadow = st.shadowOffset.x != 0 || st.shadowOffset.y != 0;
  for (std::size_t i = 0; i < lay.lines.size(); ++i) {
    const std::string& line = lay.lines[i];
    if (line.empty()) continue;
    Impl::Entry* e = texture(line, st.color, st.outlineColor);
    if (!e) continue;
    const float lw = static_cast<float>(e->w) / s, lh = static_cast<float>(e->h) / s;
    const float o = static_cast<float>(opx) / s;
    // The outline hangs outside the box, so that the letters themselves, not their outline, start
    // at its edge. Right alignment does the same on the other side.
    float x = box.x - o;
    if (st.align == TextAlign::Center) x = box.x + (box.w - lw) * 0.5f;
    if (st.align == TextAlign::Right) x = box.x + box.w - lw + o;
    const float y = top + lay.lineHeight * static_cast<float>(i) + (lay.lineHeight - lh) * 0.5f;
    // Snap to whole output pixels: text stays crisp.
    const Rect dst{std::round(x * s) / s, std::round(y * s) / s, lw, lh};
    if (shadow && st.shadowColor.a > 0) {
      // Fill and outline both take the shadow colour, so the shadow has the full outlined shape.
      if (Impl::Entry* sh = texture(line, st.shadowColor, st.shadowColor)) {
        Modulate(sh->tex, {255, 255, 255, st.shadowColor.a}, alpha);
        Copy(sh->tex, nullptr, {dst.x + st.shadowOffset.x, dst.y + st.shadowOffset.y, lw, lh}, 0, false, {});
      }
    }
    // Set after the shadow is copied: when the shadow has the text's colour and there is no
    // outline, both are the same texture, and this replaces the shadow's alpha.
    Modulate(e->tex, {255, 255, 255, st.color.a}, alpha);
    Copy(e->tex, nullptr, dst, 0, false, {});
  }
}

void Renderer::DrawLine(Vec2 a, Vec2 b, float width, Color c) {
  const Rect bounds{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(a.x - b.x), std::abs(a.y - b.y)};
  if (hook_) hook_({DrawCall::Kind::Line, "line", bounds, source_});
  if (width <= 0 || c.a == 0) return;
  // A capsule texture of the stroke's length, turned to the stroke's angle.
  const float len = (b - a).Length();
  const float s = viewport_.scale;
  // The ends reach half a width past both points, hence len + width. Equal points give length 0
  // and angle 0 and draw a dot.
  const int pw = Size((len + width) * s), ph = Size(width * s);
  const std::string key = "l|" + std::to_string(pw) + "x" + std::to_string(ph);
  Impl::Entry* e = impl_->Find(key);
  if (!e) {
    // One spare row above and below leaves room for soft edges. The stroke is white and takes its
    // colour from Modulate, so strokes of one size share a texture whatever their colour.
    Canvas canvas(pw, ph + 2);
    const float hw = static_cast<float>(ph) * 0.5f;
    canvas.Line({hw, hw + 1}, {static_cast<float>(pw) - hw, hw + 1}, static_cast<float>(ph), {255, 255, 255, 255});
    SDL_Texture* tex = MakeTexture(sdl_, canvas.ToRGBA(), pw, ph + 2);
    if (!tex) return;
    e = &impl_->Put(key, tex, pw, ph + 2);
  }
  Modulate(e->tex, c, 1);
  const Vec2 mid = (a + b) * 0.5f;
  // Counts the two spare rows in, so the stroke keeps its width: with width 10 and ph 10 the
  // texture is 12 rows high and is drawn 12 high.
  const float w = len + width, h = width * static_cast<float>(e->h) / static_cast<float>(ph);
  // y grows downward, so a stroke from (0, 0) to (100, 100) has atan2 at 45 degrees and is passed
  // as -45, a clockwise turn.
  const float angle = -std::atan2(b.y - a.y, b.x - a.x) / kDegToRad;  // counter-clockwise on screen
  Copy(e->tex, nullptr, {mid.x - w * 0.5f, mid.y - h * 0.5f, w, h}, angle, false, mid);
}

// Narrows drawing to r within the current clip; a nested clip cannot widen it. A span of 0 to 100
// with 60 to 200 inside leaves 60 to 100, and areas that do not meet leave a size of 0. Each call
// needs its own PopClip.
void Renderer::PushClip(Rect r) {
  const float s = viewport_.scale;
  Rect px{viewport_.x + r.x * s, viewport_.y + r.y * s, r.w * s, r.h * s};
  if (!clips_.empty()) {
    const Rect& c = clips_.back();
    const float x0 = std::max(px.x, c.x), y0 = std::max(px.y, c.y);
    const float x1 = std::min(px.x + px.w, c.x + c.w), y1 = std::min(px.y + px.h, c.y + c.h);
    px = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  // Kept unrounded, so nested clips do not add up rounding errors; only the list gets whole
  // pixels.
  clips_.push_back(px);
  const SDL_Rect clip{static_cast<int>(std::lround(px.x)), static_cast<int>(std::lround(px.y)),
                      static_cast<int>(std::lround(px.w)), static_cast<int>(std::lround(px.h))};
  impl_->list->SetClip(&clip);
}

void Renderer::PopClip() {
  // The bottom entry is the picture area set by BeginFrame. It is not popped, so one PopClip too
  // many still cannot open the letterbox bars.
  if (clips_.size() > 1) clips_.pop_back();
  const Rect& px = clips_.empty() ? Rect{} : clips_.back();
  if (clips_.empty()) {
    impl_->list->SetClip(nullptr);
    return;
  }
  const SDL_Rect clip{static_cast<int>(std::lround(px.x)), static_cast<int>(std::lround(px.y)),
                      static_cast<int>(std::lround(px.w)), static_cast<int>(std::lround(px.h))};
  impl_->list->SetClip(&clip);
}

std::size_t Renderer::CachedTextures() const { return impl_->cache.size(); }
// The sum of width times height times four over cached textures; kept base pixels and textures
// waiting in doomed are not in it.
std::size_t Renderer::CachedBytes() const { return impl_->bytes; }
void Renderer::ClearCaches() { impl_->Clear(); }

}  // namespace hg
