/*
 * Records a frame's draw calls and repaints just the areas that differ from the frame before.
 * While keeping is on, Copy, CopyEx and Fill store calls with the current clip, and EndFrame
 * compares them with the last frame's, turns the differences into tile-aligned parts and replays
 * the calls that touch each part in their order. This relies on the render target still holding
 * the last frame's pixels. While keeping is off, calls go straight to SDL. BeginFrame has to come
 * before a frame's calls, because it empties the list and resets the clip.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace hg {

namespace {

bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

// Rectangles that do not meet give a width or height of 0, never a negative one, which Empty then
// detects.
SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Expects both to be non-empty, since an empty rectangle would still stretch the result to its
// position.
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap.
bool Overlaps(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

long long Area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

// The whole pixels a float rectangle can reach, with a pixel to spare on every side.
SDL_Rect Around(float x0, float y0, float x1, float y1, int pad) {
  // Converting a float beyond int's range is undefined. At 1e8 there is still room for the padding
  // and for a width of 2e8.
  constexpr float kFar = 1e8f;
  x0 = std::clamp(x0, -kFar, kFar);
  y0 = std::clamp(y0, -kFar, kFar);
  x1 = std::clamp(x1, -kFar, kFar);
  y1 = std::clamp(y1, -kFar, kFar);
  const int ix0 = static_cast<int>(std::floor(x0)) - pad, iy0 = static_cast<int>(std::floor(y0)) - pad;
  const int ix1 = static_cast<int>(std::ceil(x1)) + pad, iy1 = static_cast<int>(std::ceil(y1)) + pad;
  return {ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)};
}

// The result depends on the order of the values, so two fields that trade values generally change
// the hash.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

// Comparing bit patterns treats 0 and -0 as different and a NaN as equal to itself. A needless
// difference costs a repaint, nothing more.
std::uint64_t Bits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

std::uint64_t Bits(double d) {
  std::uint64_t u;
  std::memcpy(&u, &d, sizeof u);
  return u;
}

// Keeps the low 16 bits of each field, so different rectangles can collide; Same compares them in
// full.
std::uint64_t RectBits(const SDL_Rect& r) {
  return (static_cast<std::uint64_t>(static_cast<std::uint16_t>(r.x)) << 48) ^
         (static_cast<std::uint64_t>(static_cast<std::uint16_t>(r.y)) << 32) ^
         (static_cast<std::uint64_t>(static_cast<std::uint16_t>(r.w)) << 16) ^ static_cast<std::uint16_t>(r.h);
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool SameBits(float a, float b) { return Bits(a) == Bits(b); }

// Calls that Same accepts must hash alike, because Differences looks for candidates by hash alone.
// The angle and pivot count for CopyEx only, and the source rectangle only when one was given, as
// in Same.
std::uint64_t HashOf(const DrawOp& op) {
  std::uint64_t h = static_cast<std::uint64_t>(op.kind) | (static_cast<std::uint64_t>(op.blend) << 8) |
                    (static_cast<std::uint64_t>(op.flip) << 16) | (static_cast<std::uint64_t>(op.hasSrc) << 24);
  h = Mix(h, op.textureId);
  h = Mix(h, (static_cast<std::uint64_t>(op.r) << 24) | (static_cast<std::uint64_t>(op.g) << 16) |
                 (static_cast<std::uint64_t>(op.b) << 8) | op.a);
  h = Mix(h, (Bits(op.dst.x) << 32) | Bits(op.dst.y));
  h = Mix(h, (Bits(op.dst.w) << 32) | Bits(op.dst.h));
  if (op.hasSrc) h = Mix(h, RectBits(op.src));
  h = Mix(h, RectBits(op.clip));
  if (op.kind == DrawOp::Kind::CopyEx) {
    h = Mix(h, Bits(op.angle));
    h = Mix(h, (Bits(op.centre.x) << 32) | Bits(op.centre.y));
  }
  return h;
}

// Parts that overlap become the rectangle around both (grown parts would otherwise paint
// the same pixels many times over).
void JoinOverlapping(std::vector<SDL_Rect>& parts) {
  // Passes repeat until one joins nothing, since a grown rectangle may now reach one that was
  // already compared.
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < parts.size(); ++i)
      for (std::size_t j = i + 1; j < parts.size();) {
        if (Overlaps(parts[i], parts[j])) {
          parts[i] = Union(parts[i], parts[j]);
          // The last part fills the gap and j stays put, so the moved part is compared too. The
          // order of the parts is not kept.
          parts[j] = parts.back();
          parts.pop_back();
          joined = true;
        } else {
          ++j;
        }
      }
  }
}

// The pixels a call sets outright whatever was under them: unblended plain copies and fills
// at whole-pixel places (inside their clip).
bool Covered(const DrawOp& op, SDL_Rect* out) {
  // A wrong yes would skip calls that still show, so doubtful cases answer no: blended, scaled or
  // turned calls, and those at fractional places.
  if (op.blend != SDL_BLENDMODE_NONE || op.whole || op.kind == DrawOp::Kind::CopyEx) return false;
  const float x = op.dst.x, y = op.dst.y;
  if (x != std::floor(x) || y != std::floor(y) || op.dst.w != std::floor(op.dst.w) || op.dst.h != std::floor(op.dst.h)) return false;
  // An infinite position equals its own floor and passes the test above; this limit refuses it and
  // keeps the int conversion in range.
  if (!(std::abs(x) < 1e6f && std::abs(y) < 1e6f && op.dst.w < 1e6f && op.dst.h < 1e6f)) return false;
  const SDL_Rect r{static_cast<int>(x), static_cast<int>(y), static_cast<int>(op.dst.w), static_cast<int>(op.dst.h)};
  *out = Intersect(r, op.clip);
  return !Empty(*out);
}

}  // namespace

// The hash rejects nearly all differing calls at once, and the fields settle collisions. Textures
// are compared by textureId, not by pointer or content, so a texture whose pixels change needs a
// new id to be repainted.
bool DrawOp::Same(const DrawOp& o) const {
  if (hash != o.hash || kind != o.kind || textureId != o.textureId || blend != o.blend || flip != o.flip || hasSrc != o.hasSrc ||
      r != o.r || g != o.g || b != o.b || a != o.a)
    return false;
  if (!SameBits(dst.x, o.dst.x) || !SameBits(dst.y, o.dst.y) || !SameBits(dst.w, o.dst.w) || !SameBits(dst.h, o.dst.h)) return false;
  if (hasSrc && !SameRect(src, o.src)) return false;
  if (!SameRect(clip, o.clip)) return false;
  if (kind == Kind::CopyEx &&
      (Bits(angle) != Bits(o.angle) || !SameBits(centre.x, o.centre.x) || !SameBits(centre.y, o.centre.y)))
    return false;
  return true;
}

DrawList::DrawList(SDL_Renderer* sdl, int outputW, int outputH, bool keep)
    : sdl_(sdl), outW_(std::max(outputW, 1)), outH_(std::max(outputH, 1)), keep_(keep) {
  clip_ = {0, 0, outW_, outH_};
}

void DrawList::SetKeeping(bool keep) {
  // Setting the same mode again must not throw away the record of the last frame.
  if (keep == keep_) return;
  keep_ = keep;
  // Calls made in the other mode leave no usable record, so the next kept frame repaints the whole
  // output.
  havePrevious_ = false;
  current_.clear();
  previous_.clear();
}

void DrawList::BeginFrame() {
  inFrame_ = true;
  // The last frame's calls stay in previous_ for the comparison in EndFrame.
  current_.clear();
  clip_ = {0, 0, outW_, outH_};
}

void DrawList::SetClip(const SDL_Rect* clip) {
  if (!keep_) {
    SDL_RenderSetClipRect(sdl_, clip);
    return;
  }
  // The clip acts on calls recorded after this point, since Record copies it into each one. Null
  // means the whole output.
  clip_ = clip ? *clip : SDL_Rect{0, 0, outW_, outH_};
}

void DrawList::Copy(SDL_Texture* tex, std::uint64_t id, const SDL_Rect* src, const SDL_FRect& dst, const SDL_BlendMode* blend) {
  if (!keep_) {
    SDL_BlendMode was = SDL_BLENDMODE_BLEND;
    if (blend) {
      // The requested mode lasts for this one copy; the texture's own mode is put back after
      // drawing.
      SDL_GetTextureBlendMode(tex, &was);
      SDL_SetTextureBlendMode(tex, *blend);
    }
    SDL_RenderCopyF(sdl_, tex, src, &dst);
    if (blend) SDL_SetTextureBlendMode(tex, was);
    return;
  }
  DrawOp op;
  op.kind = DrawOp::Kind::Copy;
  op.texture = tex;
  op.textureId = id;
  op.hasSrc = src != nullptr;
  int tw = 0, th = 0;
  // Without a source rectangle the full texture size stands in, so the scaling test below has
  // something to compare with.
  SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  op.src = src ? *src : SDL_Rect{0, 0, tw, th};
  op.dst = dst;
  // The tint and alpha are taken now because the caller may change them before EndFrame replays
  // the call. The texture itself must stay alive until then.
  SDL_GetTextureColorMod(tex, &op.r, &op.g, &op.b);
  SDL_GetTextureAlphaMod(tex, &op.a);
  if (blend) op.blend = *blend;
  else SDL_GetTextureBlendMode(tex, &op.blend);
  // A copy at its own size is a plain per-pixel blit; a scaled one may sample differently
  // when clipped.
  op.whole = dst.w != static_cast<float>(op.src.w) || dst.h != static_cast<float>(op.src.h);
  // Bounds that are too large only repaint more, while bounds that are too small would leave old
  // pixels behind, hence the padding.
  op.bounds = Around(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h, 1);
  Record(op);
}

void DrawList::CopyEx(SDL_Texture* tex, std::uint64_t id, const SDL_Rect* src, const SDL_FRect& dst, double angle, SDL_FPoint centre,
                      SDL_RendererFlip flip) {
  if (!keep_) {
    SDL_RenderCopyExF(sdl_, tex, src, &dst, angle, &centre, flip);
    return;
  }
  DrawOp op;
  op.kind = DrawOp::Kind::CopyEx;
  op.texture = tex;
  op.textureId = id;
  op.hasSrc = src != nullptr;
  if (src) op.src = *src;
  op.dst = dst;
  op.angle = angle;
  op.centre = centre;
  op.flip = flip;
  SDL_GetTextureColorMod(tex, &op.r, &op.g, &op.b);
  SDL_GetTextureAlphaMod(tex, &op.a);
  SDL_GetTextureBlendMode(tex, &op.blend);
  // A turned copy is not split, so any part it touches grows to hold all of it.
  op.whole = true;
  // The corners turned around the pivot.
  const double rad = angle * 3.14159265358979323846 / 180.0;
  const double c = std::cos(rad), s = std::sin(rad);
  // The pivot is given relative to the top left corner of dst.
  const double px = dst.x + centre.x, py = dst.y + centre.y;
  double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
  for (const auto& [cx, cy] : {std::pair<double, double>{dst.x, dst.y}, {dst.x + dst.w, dst.y}, {dst.x, dst.y + dst.h},
                              {dst.x + dst.w, dst.y + dst.h}}) {
    const double dx = cx - px, dy = cy - py;
    // With y down, a positive angle turns clockwise: at 90 degrees a corner 10 right of the pivot
    // lands 10 below it.
    const double rx = px + dx * c - dy * s, ry = py + dx * s + dy * c;
    x0 = std::min(x0, rx);
    y0 = std::min(y0, ry);
    x1 = std::max(x1, rx);
    y1 = std::max(y1, ry);
  }
  op.bounds = Around(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1), static_cast<float>(y1), 3);
  Record(op);
}

void DrawList::Fill(const SDL_FRect& rect, SDL_Color color, SDL_BlendMode blend) {
  if (!keep_) {
    SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, color.a);
    SDL_SetRenderDrawBlendMode(sdl_, blend);
    SDL_RenderFillRectF(sdl_, &rect);
    // Direct drawing leaves the renderer in normal blending, the same state EndFrame leaves.
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    return;
  }
  DrawOp op;
  op.kind = DrawOp::Kind::Fill;
  op.dst = rect;
  op.r = color.r;
  op.g = color.g;
  op.b = color.b;
  op.a = color.a;
  op.blend = blend;
  op.bounds = Around(rect.x, rect.y, rect.x + rect.w, rect.y + rect.h, 1);
  Record(op);
}

void DrawList::Record(DrawOp op) {
  // The clip is kept whole for the replay, while bounds shrinks to the pixels the call can change.
  // A call entirely outside is not stored, so its changes cause no repaint.
  op.clip = clip_;
  op.bounds = Intersect(Intersect(op.bounds, clip_), {0, 0, outW_, outH_});
  if (Empty(op.bounds)) return;  // touches nothing
  op.hash = HashOf(op);
  current_.push_back(op);
}

std::vector<SDL_Rect> DrawList::Differences() {
  std::vector<SDL_Rect> parts;
  if (!havePrevious_) {
    // With no earlier frame to compare against, the whole output counts as changed.
    parts.push_back({0, 0, outW_, outH_});
    return parts;
  }
  // The last frame's calls sorted by hash (then place); this frame's calls are matched to
  // them in order, and everything left over on either side is a difference.
  std::vector<std::pair<std::uint64_t, std::size_t>>& byHash = byHash_;
  byHash.clear();
  for (std::size_t i = 0; i < previous_.size(); ++i) byHash.emplace_back(previous_[i].hash, i);
  std::sort(byHash.begin(), byHash.end());
  std::vector<char>& matched = matched_;
  matched.assign(previous_.size(), 0);
  // Matches have to keep their order because overlapping calls drawn in another order give another
  // picture. If A, B becomes B, A, then B matches and moves next past both; A finds nothing, so
  // its area is repainted.
  std::size_t next = 0;  // matches must come after the last one
  for (const DrawOp& op : current_) {
    bool found = false;
    // The pair (hash, next) lands on the first call with this hash at or after next, so earlier or
    // already matched calls are passed over.
    for (auto at = std::lower_bound(byHash.begin(), byHash.end(), std::make_pair(op.hash, next));
         at != byHash.end() && at->first == op.hash; ++at)
      if (previous_[at->second].Same(op)) {
        matched[at->second] = 1;
        next = at->second + 1;
        found = true;
        break;
      }
    if (!found) parts.push_back(op.bounds);
  }
  // A call that is gone still marks its old area, where whatever lay beneath must be drawn again.
  for (std::size_t i = 0; i < previous_.size(); ++i)
    if (!matched[i]) parts.push_back(previous_[i].bounds);
  return parts;
}

void DrawList::Execute(const DrawOp& op, const SDL_Rect& clip) {
  // The caller passes the call's own clip cut down to the part being repainted.
  SDL_RenderSetClipRect(sdl_, &clip);
  switch (op.kind) {
    case DrawOp::Kind::Fill:
      SDL_SetRenderDrawColor(sdl_, op.r, op.g, op.b, op.a);
      SDL_SetRenderDrawBlendMode(sdl_, op.blend);
      SDL_RenderFillRectF(sdl_, &op.dst);
      break;
    case DrawOp::Kind::Copy:
    case DrawOp::Kind::CopyEx: {
      // The texture keeps its own blend mode afterwards (a copy may have asked for another).
      SDL_BlendMode was = op.blend;
      SDL_GetTextureBlendMode(op.texture, &was);
      // The recorded tint and alpha replace the texture's current ones and stay set; only the
      // blend mode is put back.
      SDL_SetTextureColorMod(op.texture, op.r, op.g, op.b);
      SDL_SetTextureAlphaMod(op.texture, op.a);
      SDL_SetTextureBlendMode(op.texture, op.blend);
      if (op.kind == DrawOp::Kind::Copy)
        SDL_RenderCopyF(sdl_, op.texture, op.hasSrc ? &op.src : nullptr, &op.dst);
      else
        SDL_RenderCopyExF(sdl_, op.texture, op.hasSrc ? &op.src : nullptr, &op.dst, op.angle, &op.centre, op.flip);
      SDL_SetTextureBlendMode(op.texture, was);
      break;
    }
  }
}

std::vector<SDL_Rect> DrawList::TileParts(const std::vector<SDL_Rect>& changed) {
  // The changes are marked on a grid of tiles; runs of marked tiles along a row, stacked
  // while the rows below repeat them, are the parts repainted. (Many small changes, like a
  // trail of sparks, stay many small parts instead of one big one.)
  const int tw = (outW_ + kTile - 1) / kTile, th = (outH_ + kTile - 1) / kTile;
  // The tile counts are rounded up, so a partial tile at the right or bottom edge has its own
  // mark.
  tiles_.assign(static_cast<std::size_t>(tw) * static_cast<std::size_t>(th), 0);
  const SDL_Rect output{0, 0, outW_, outH_};
  for (const SDL_Rect& c : changed) {
    const SDL_Rect r = Intersect(c, output);
    if (Empty(r)) continue;
    // The last tile comes from the last pixel inside: x 0 with width kTile gives (kTile - 1) /
    // kTile = 0, so the neighbouring tile is not marked.
    const int tx0 = r.x / kTile, tx1 = (r.x + r.w - 1) / kTile, ty0 = r.y / kTile, ty1 = (r.y + r.h - 1) / kTile;
    for (int ty = ty0; ty <= ty1; ++ty)
      std::fill_n(tiles_.begin() + static_cast<std::ptrdiff_t>(ty) * tw + tx0, tx1 - tx0 + 1, 1);
  }
  std::vector<SDL_Rect> parts;
  struct Run {
    int x0, x1;
    std::size_t part;
  };
  std::vector<Run> above, here;
  for (int ty = 0; ty < th; ++ty) {
    here.clear();
    const std::uint8_t* row = tiles_.data() + static_cast<std::ptrdiff_t>(ty) * tw;
    for (int tx = 0; tx < tw;) {
      if (!row[tx]) {
        ++tx;
        continue;
      }
      const int x0 = tx;
      while (tx < tw && row[tx]) ++tx;
      // A run extends the part above it only if both ends agree. Tiles 2 to 4 in two rows, then 2
      // to 5 in a third, give one part two tiles high and another one tile high.
      auto same = std::find_if(above.begin(), above.end(), [&](const Run& r) { return r.x0 == x0 && r.x1 == tx; });
      if (same != above.end()) {
        parts[same->part].h += kTile;
        here.push_back(*same);
      } else {
        parts.push_back({x0 * kTile, ty * kTile, (tx - x0) * kTile, kTile});
        // The part is remembered by index because push_back may move the parts in memory.
        here.push_back({x0, tx, parts.size() - 1});
      }
    }
    above.swap(here);
  }
  // Tiles at the right and bottom edges may reach past the output and are cut back to it.
  for (SDL_Rect& p : parts) p = Intersect(p, output);
  return parts;
}

void DrawList::EndFrame() {
  // A repeated call would otherwise compare an empty list and then store it as the last frame.
  if (!inFrame_) return;
  inFrame_ = false;
  if (!keep_) return;
  std::vector<SDL_Rect> parts = TileParts(Differences());
  // Calls that may not be split make every part they touch hold all of them. (Parts may
  // overlap: each is painted from scratch, so a pixel painted twice comes out the same.)
  for (bool grown = true; grown && !parts.empty();) {
    // A grown part can touch further calls that may not be split, so this repeats until nothing
    // grows. It ends because parts and bounds all lie within the output.
    grown = false;
    for (const DrawOp& op : current_) {
      if (!op.whole) continue;
      for (SDL_Rect& p : parts)
        if (Overlaps(op.bounds, p) && !Contains(p, op.bounds)) {
          p = Union(p, op.bounds);
          grown = true;
        }
    }
    if (grown) JoinOverlapping(parts);
  }
  repaintedPixels_ = 0;
  std::vector<Cover>& covers = covers_;
  // Parts are not cleared before the replay, so a frame's own calls have to paint the background;
  // blended calls alone would mix with the old pixels.
  for (const SDL_Rect& part : parts) {
    const SDL_Rect p = Intersect(part, {0, 0, outW_, outH_});
    if (Empty(p)) continue;
    // Pixels shared by overlapping parts are counted once for each part.
    repaintedPixels_ += static_cast<std::uint64_t>(Area(p));
    // Calls that replace their pixels outright (no blending) hide what earlier calls drew
    // under them: those earlier calls are skipped where they are wholly hidden.
    covers.clear();
    for (std::size_t i = 0; i < current_.size(); ++i) {
      SDL_Rect c;
      // The cover is cut to this part and keeps its place in the list, which tells what was drawn
      // before it.
      if (Covered(current_[i], &c) && Overlaps(c, p)) covers.push_back({i, Intersect(c, p)});
    }
    for (std::size_t i = 0; i < current_.size(); ++i) {
      const DrawOp& op = current_[i];
      if (!Overlaps(op.bounds, p)) continue;
      const SDL_Rect need = Intersect(op.bounds, p);
      bool hidden = false;
      // Only a later call can hide this one, and a single cover must contain all of the needed
      // area; two that cover it together do not count.
      for (const Cover& c : covers)
        if (c.index > i && Contains(c.rect, need)) {
          hidden = true;
          break;
        }
      if (hidden) continue;
      // Drawing must stay inside the part: outside it, blended calls would be laid a second time
      // over pixels kept from the last frame.
      const SDL_Rect clip = Intersect(op.clip, p);
      if (!Empty(clip)) Execute(op, clip);
    }
  }
  // Replaying changes the clip and blend mode, so both are reset for whatever draws next.
  SDL_RenderSetClipRect(sdl_, nullptr);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  // This frame becomes the one to compare with, and the swap reuses both buffers. The texture
  // pointers in previous_ are not used again, only the ids, so a texture may be destroyed once its
  // frame has ended.
  previous_.swap(current_);
  current_.clear();
  havePrevious_ = true;
}

}  // namespace hg
