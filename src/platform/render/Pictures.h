#pragma once
// Pictures by key. A sprite or image names what it shows with a picture key:
//   "emoji:🥕"        a Noto Color Emoji glyph (drawn square, centred in its rectangle)
//   "shape:circle"    one of the built-in soft shapes (circle, square, rounded, pill, ring,
//                     star, sparkle, heart, diamond, triangle, drop, leaf, cloud, glow, shadow)
//   "bunny_white"     any figure the game registered with RegisterFigure
// Figures are procedural drawings on a Canvas; the renderer calls them once per pixel size
// and colour and keeps the result, so game code draws anything without touching SDL.
#include <functional>
#include <string>
#include <string_view>

#include "platform/Math.h"
#include "platform/render/Canvas.h"

namespace hg {

// Draws the figure into `area` (the canvas bounds, in pixels) in the tint colour `color`
// (its alpha is applied when the picture is drawn, so figures see it opaque).
using FigureFunction = std::function<void(Canvas& canvas, Rect area, Color color)>;

// Registers (or replaces) a figure. Names starting with "emoji:" are refused.
void RegisterFigure(std::string name, FigureFunction draw);
// The figure for a key (a "shape:" name or a registered name), or nullptr.
const FigureFunction* FindFigure(std::string_view key);

// The glyph of an "emoji:" key without the prefix, or empty when the key is not an emoji.
std::string_view EmojiOfKey(std::string_view key);

// Renders a figure (or the soft placeholder disc when the key is unknown) into a new canvas.
// Logs an unknown key once.
Canvas RenderFigure(std::string_view key, int width, int height, Color color);

}  // namespace hg
