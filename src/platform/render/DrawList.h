#pragma once
// The SDL drawing calls of a frame. In a window they go straight to SDL. Headless (a software
// renderer over a picture that keeps its pixels between frames) they are recorded, and at
// the end of the frame only the parts of the picture where this frame's calls differ from
// the last frame's are painted again: an unchanged board costs almost nothing.
//
// Why the result is the same as painting everything: a pixel outside the repainted parts is
// touched by exactly the same calls, in the same order, as last frame, so it already holds
// the right colour. Calls are matched in order (a call that moved in the order counts as
// changed). Repainting a part clears it and replays every call that touches it, clipped to
// it; calls whose pixels could depend on the clip (scaled or turned copies) are never
// split: a part that touches one grows to hold all of it.
#include <SDL.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace hg {

struct DrawOp {
  enum class Kind : std::uint8_t { Copy, CopyEx, Fill };
  Kind kind = Kind::Fill;
  bool hasSrc = false;
  bool whole = false;  // may not be split by a clip (scaled or turned)
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  Uint8 r = 0, g = 0, b = 0, a = 0;  // copies: colour and alpha modulation; fills: the colour
  SDL_Texture* texture = nullptr;
  std::uint64_t textureId = 0;  // unique per texture ever made (pointers can be reused)
  SDL_Rect src{};
  SDL_FRect dst{};
  double angle = 0;
  SDL_FPoint centre{};
  SDL_Rect clip{};
  SDL_Rect bounds{};  // the output pixels it can touch (inside its clip)
  std::uint64_t hash = 0;

  bool Same(const DrawOp& o) const;
};

class DrawList {
 public:
  DrawList(SDL_Renderer* sdl, int outputW, int outputH, bool keep);

  // Whether calls are recorded and repainted by difference (else they go straight to SDL).
  bool Keeping() const { return keep_; }
  void SetKeeping(bool keep);

  void BeginFrame();
  // Paints the frame (recording: what differs from the last one). Textures the frame used
  // must still exist.
  void EndFrame();
  bool InFrame() const { return inFrame_; }
  // The next frame paints everything (the picture was changed behind the list's back).
  void Invalidate() { havePrevious_ = false; }

  // nullptr: the whole output.
  void SetClip(const SDL_Rect* clip);
  // A copy with the texture's current modulation and blend mode (or the given blend mode).
  void Copy(SDL_Texture* tex, std::uint64_t id, const SDL_Rect* src, const SDL_FRect& dst, const SDL_BlendMode* blend = nullptr);
  void CopyEx(SDL_Texture* tex, std::uint64_t id, const SDL_Rect* src, const SDL_FRect& dst, double angle, SDL_FPoint centre,
              SDL_RendererFlip flip);
  void Fill(const SDL_FRect& rect, SDL_Color color, SDL_BlendMode blend);

  // Statistics of the last frame painted by difference.
  std::uint64_t PixelsRepainted() const { return repaintedPixels_; }
  std::size_t CallsRecorded() const { return previous_.size(); }

 private:
  void Record(DrawOp op);
  void Execute(const DrawOp& op, const SDL_Rect& clip);
  std::vector<SDL_Rect> Differences();
  std::vector<SDL_Rect> TileParts(const std::vector<SDL_Rect>& changed);
  static constexpr int kTile = 32;  // output pixels

  SDL_Renderer* sdl_;
  int outW_, outH_;
  bool keep_;
  bool inFrame_ = false;
  bool havePrevious_ = false;
  SDL_Rect clip_{};
  std::vector<DrawOp> current_, previous_;
  std::vector<std::pair<std::uint64_t, std::size_t>> byHash_;  // reused by Differences
  std::vector<char> matched_;
  std::vector<std::uint8_t> tiles_;
  struct Cover {
    std::size_t index;
    SDL_Rect rect;
  };
  std::vector<Cover> covers_;
  std::uint64_t repaintedPixels_ = 0;
};

}  // namespace hg
