#pragma once
// Text measurement and line breaking for the game's one type family (Noto Sans CJK Bold,
// which covers Korean, Japanese and Latin). Sizes are font pixel sizes in logical screen
// pixels. Works without a window: labels and tests measure through the same fonts the
// renderer draws with.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace hg {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };
// Bold is the game's voice; Regular serves long body text.
enum class TextWeight { Bold, Regular };

struct TextLayout {
  std::vector<std::string> lines;
  std::vector<float> widths;  // logical pixels, one per line
  float lineHeight = 0;
  float width = 0;   // widest line
  float height = 0;  // lines * lineHeight
};

// Width and height of the text on one line per '\n'.
Vec2 MeasureText(std::string_view text, float size, TextWeight weight = TextWeight::Bold);
// Lines that fit `maxWidth` (breaking at spaces, or between characters for text without
// spaces such as Japanese); maxWidth <= 0 keeps only the explicit line breaks.
const TextLayout& LayoutText(std::string_view text, float size, float maxWidth, TextWeight weight = TextWeight::Bold);
float LineHeight(float size);
// True when a text font was found (otherwise text is measured roughly and not drawn).
bool TextFontAvailable();

}  // namespace hg
