/*
 * Finds and opens fonts on demand, measures text with them and breaks it into lines. A layout
 * request asks for line widths, a width asks for a font at the nearest pixel size, and that
 * triggers the path search and the start of SDL_ttf. Results are cached at each step, failures
 * included, so a missing font is not searched for again until the font paths are set anew. Without
 * a font the widths are estimated, and layout still works.
 */
#include "platform/render/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "platform/Log.h"

namespace hg {

namespace {

constexpr const char* kTextFonts[] = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
};
constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

// Any font on the system, preferring sans faces, as the last resort for text.
std::filesystem::path AnySystemFont() {
  // The error code keeps a missing or unreadable folder from throwing; it just ends the search of
  // that root. The first font found is kept unless a later one has "Sans" in its name and the kept
  // one does not.
  std::error_code ec;
  std::filesystem::path best;
  for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
    std::filesystem::recursive_directory_iterator it(root, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
      const auto& p = it->path();
      const std::string ext = p.extension().string();
      if (ext != ".ttf" && ext != ".otf" && ext != ".ttc") continue;
      const std::string name = p.filename().string();
      if (name.find("Emoji") != std::string::npos) continue;
      if (best.empty() || (name.find("Sans") != std::string::npos &&
                           best.filename().string().find("Sans") == std::string::npos))
        best = p;
    }
  }
  return best;
}

// Covers ideographs, kana, CJK punctuation and full-width forms, which may break without a space.
// Hangul syllables (from U+AC00) lie outside, so Korean breaks at spaces like Latin text.
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

}  // namespace

std::vector<char32_t> DecodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The high bits of the lead byte give the length; 0 marks a byte that cannot start a
    // character, such as a stray continuation byte.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // Keeps the lead byte's payload bits, and the loop appends six per continuation byte: C3 A9
    // gives 3, then 3 * 64 + 0x29 = U+00E9.
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      const auto cb = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((cb >> 6) != 2) ok = false;
      c = (c << 6) | (cb & 0x3F);
    }
    // Only one byte is skipped after a bad sequence, so valid text behind it survives: E2 41 42
    // gives U+FFFD, then A and B.
    if (!ok || c > 0x10FFFF) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<std::size_t>(len);
  }
  return out;
}

// The inverse of DecodeUtf8, used to rebuild wrapped lines: U+4E2D becomes E4 B8 AD. Bytes that
// were bad come back as an encoded U+FFFD.
std::string EncodeUtf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

FontLibrary& FontLibrary::Instance() {
  static FontLibrary lib;
  return lib;
}

FontLibrary::~FontLibrary() { CloseAll(); }

// Fonts must be closed before TTF_Quit, so the order here matters. Font pointers handed out
// earlier are dead afterwards.
void FontLibrary::CloseAll() {
  if (!ttfReady_) return;
  for (auto& [size, font] : text_) TTF_CloseFont(font);
  text_.clear();
  if (emoji_) TTF_CloseFont(emoji_);
  emoji_ = nullptr;
  TTF_Quit();
  ttfReady_ = false;
}

bool FontLibrary::InitTTF() {
  if (ttfReady_) return true;
  // A failed start is remembered, so the warning is not logged for every piece of text.
  if (ttfFailed_) return false;
  if (TTF_Init() != 0) {
    LogWarning(std::string("text: the font engine did not start: ") + TTF_GetError());
    ttfFailed_ = true;
    return false;
  }
  ttfReady_ = true;
  return true;
}

// Cached widths and layouts came from the old fonts, so they go too, along with the remembered
// failures. References returned by Layout do not survive this call.
void FontLibrary::SetFontPaths(std::filesystem::path text, std::filesystem::path emoji) {
  CloseAll();
  textOverride_ = std::move(text);
  emojiOverride_ = std::move(emoji);
  searchedText_ = searchedEmoji_ = false;
  textPath_.clear();
  emojiPath_.clear();
  layouts_.clear();
  widths_.clear();
  ttfFailed_ = false;
}

const std::filesystem::path& FontLibrary::TextFontPath() {
  if (searchedText_) return textPath_;
  // Set before the search, so that finding nothing also counts as an answer and is warned about
  // once.
  searchedText_ = true;
  std::error_code ec;
  // An override that does not exist leaves the path empty; the system fonts are not tried in its
  // place.
  if (!textOverride_.empty()) {
    if (std::filesystem::exists(textOverride_, ec)) textPath_ = textOverride_;
  } else {
    for (const char* p : kTextFonts)
      if (std::filesystem::exists(p, ec)) {
        textPath_ = p;
        break;
      }
    if (textPath_.empty()) textPath_ = AnySystemFont();
  }
  if (textPath_.empty())
    LogWarning("text: no font found (install fonts-noto-cjk); text is measured roughly and not drawn");
  else if (textPath_.filename().string().find("NotoSansCJK-Bold") == std::string::npos)
    LogWarning("text: Noto Sans CJK Bold is missing; using " + textPath_.string());
  return textPath_;
}

_TTF_Font* FontLibrary::TextFont(int pixelSize, TextWeight weight) {
  pixelSize = std::clamp(pixelSize, 4, 400);
  const bool regular = weight == TextWeight::Regular;
  // Two slots per size keep the weights apart: 32 px is slot 64 in bold and 65 in regular.
  const int slot = pixelSize * 2 + (regular ? 1 : 0);
  if (auto it = text_.find(slot); it != text_.end()) return it->second;
  if (TextFontPath().empty() || !InitTTF()) return nullptr;
  // The regular face sits beside the bold one; without it, bold serves both.
  std::filesystem::path path = textPath_;
  if (regular) {
    std::string name = textPath_.filename().string();
    if (const auto at = name.find("-Bold"); at != std::string::npos) {
      name.replace(at, 5, "-Regular");
      std::error_code ec;
      if (std::filesystem::exists(textPath_.parent_path() / name, ec)) path = textPath_.parent_path() / name;
    }
  }
  // Closes every text font at once, so a pointer from TextFont must not be kept across another
  // call to it.
  if (text_.size() >= 64) {  // rarely: many window sizes; fonts are cheap to reopen
    for (auto& [s, f] : text_) TTF_CloseFont(f);
    text_.clear();
  }
  // Index 0 picks the first face, as a .ttc file holds several.
  TTF_Font* font = TTF_OpenFontIndex(path.string().c_str(), pixelSize, 0);
  if (!font) {
    LogWarning("text: cannot open " + path.string() + ": " + TTF_GetError());
    // Forgetting the main path makes later calls return nullptr at once instead of retrying and
    // warning. A regular face that fails leaves the bold one usable.
    if (path == textPath_) textPath_.clear();
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  text_[slot] = font;
  return font;
}

_TTF_Font* FontLibrary::EmojiFont() {
  if (emoji_) return emoji_;
  // After one attempt without success, later calls give up here quietly.
  if (searchedEmoji_) return nullptr;
  searchedEmoji_ = true;
  std::error_code ec;
  emojiPath_ = emojiOverride_.empty() ? std::filesystem::path(kEmojiFont) : emojiOverride_;
  if (!std::filesystem::exists(emojiPath_, ec)) {
    LogWarning("emoji: " + emojiPath_.string() + " is missing (install fonts-noto-color-emoji); drawing soft discs");
    return nullptr;
  }
  if (!InitTTF()) return nullptr;
  emoji_ = TTF_OpenFont(emojiPath_.string().c_str(), kEmojiStrike);
  if (!emoji_) LogWarning("emoji: cannot open " + emojiPath_.string() + ": " + TTF_GetError());
  return emoji_;
}

float FontLibrary::MeasureLine(std::string_view line, float size, TextWeight weight) {
  if (line.empty()) return 0;
  // Fonts open only at whole sizes from 4 to 400, so the measured width is scaled back to the
  // asked size: at size 2 the 4 px font is used, and 10 pixels count as 5.
  const int px = std::clamp(static_cast<int>(std::lround(std::clamp(size, 1.0f, 400.0f))), 4, 400);
  std::string key = std::to_string(px) + (weight == TextWeight::Regular ? "r" : "b");
  key += '|';
  key.append(line);
  if (auto it = widths_.find(key); it != widths_.end()) return it->second;
  float w;
  TTF_Font* font = TextFont(px, weight);
  int iw = 0, ih = 0;
  const std::string s(line);
  if (font && TTF_SizeUTF8(font, s.c_str(), &iw, &ih) == 0)
    w = static_cast<float>(iw) * size / static_cast<float>(px);
  else
    w = static_cast<float>(DecodeUtf8(line).size()) * size * 0.6f;
  if (widths_.size() > 20000) widths_.clear();
  widths_.emplace(std::move(key), w);
  return w;
}

// Splits at newlines, then wraps each paragraph wider than maxWidth; zero or less means no
// wrapping. The reference points into the cache and lasts until the cache is emptied, so copy what
// must be kept.
const TextLayout& FontLibrary::Layout(std::string_view text, float size, float maxWidth, TextWeight weight) {
  // Written as a negation so that NaN is caught as well.
  if (!(size > 0) || !std::isfinite(size)) size = 1;
  if (!std::isfinite(maxWidth)) maxWidth = 0;
  size = std::min(size, 4000.0f);
  maxWidth = std::clamp(maxWidth, -1.0f, 1e6f);
  // Size in sixteenths and width in whole units: requests that round alike share one layout.
  std::string key = std::to_string(std::lround(size * 16)) + '|' + std::to_string(std::lround(maxWidth)) +
                    (weight == TextWeight::Regular ? "r|" : "b|");
  key.append(text);
  if (auto it = layouts_.find(key); it != layouts_.end()) return it->second;

  TextLayout lay;
  lay.lineHeight = LineHeight(size);
  std::size_t start = 0;
  // The <= gives empty text one empty line, and "a\n" gives "a" and an empty line, so a trailing
  // newline adds height.
  while (start <= text.size()) {
    std::size_t nl = text.find('\n', start);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view para = text.substr(start, nl - start);
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    if (maxWidth <= 0 || MeasureLine(para, size, weight) <= maxWidth) {
      lay.lines.emplace_back(para);
    } else {
      // Greedy breaking: after spaces, around CJK characters, or anywhere in a too-long word.
      const std::vector<char32_t> cps = DecodeUtf8(para);
      std::string line, pending;  // pending: the word being built
      // Moves the pending word onto the current line, or ends that line and starts the next with
      // the word.
      auto flushWord = [&](bool force) {
        if (pending.empty()) return;
        std::string candidate = line + pending;
        std::string trimmed = candidate;
        while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
        // Trailing spaces do not count toward the width, so a word that just fits is not pushed
        // down by the space after it.
        if (line.empty() || MeasureLine(trimmed, size, weight) <= maxWidth) {
          line = std::move(candidate);
        } else {
          while (!line.empty() && line.back() == ' ') line.pop_back();
          lay.lines.push_back(line);
          line = pending;
        }
        pending.clear();
        // A single word wider than the box: cut it between characters.
        std::string t = line;
        while (!t.empty() && t.back() == ' ') t.pop_back();
        if (MeasureLine(t, size, weight) > maxWidth) {
          const std::vector<char32_t> wc = DecodeUtf8(line);
          std::string piece;
          for (char32_t c : wc) {
            std::string next = piece + EncodeUtf8(c);
            // A piece always takes at least one character, even one wider than the box, so the cut
            // makes progress. The last piece stays open as the current line, and the next word may
            // join it.
            if (!piece.empty() && MeasureLine(next, size, weight) > maxWidth) {
              lay.lines.push_back(piece);
              piece = EncodeUtf8(c);
            } else {
              piece = std::move(next);
            }
          }
          line = piece;
        }
        (void)force;
      };
      for (std::size_t i = 0; i < cps.size(); ++i) {
        const char32_t c = cps[i];
        pending += EncodeUtf8(c);
        // Looking ahead allows a break between a Latin word and the CJK character after it.
        const bool nextCjk = i + 1 < cps.size() && IsCjk(cps[i + 1]);
        if (c == ' ' || IsCjk(c) || nextCjk) flushWord(false);
      }
      flushWord(true);
      while (!line.empty() && line.back() == ' ') line.pop_back();
      // Pushed even when empty, so a paragraph of nothing but spaces still takes up a line.
      lay.lines.push_back(line);
    }
    if (nl >= text.size()) break;
    start = nl + 1;
  }
  for (const std::string& l : lay.lines) {
    lay.widths.push_back(MeasureLine(l, size, weight));
    lay.width = std::max(lay.width, lay.widths.back());
  }
  lay.height = lay.lineHeight * static_cast<float>(lay.lines.size());
  // Emptied before the insert, so the entry returned below is still there.
  if (layouts_.size() > 4000) layouts_.clear();
  return layouts_.emplace(std::move(key), std::move(lay)).first->second;
}

Vec2 MeasureText(std::string_view text, float size, TextWeight weight) {
  const TextLayout& l = FontLibrary::Instance().Layout(text, size, 0, weight);
  return {l.width, l.height};
}

const TextLayout& LayoutText(std::string_view text, float size, float maxWidth, TextWeight weight) {
  return FontLibrary::Instance().Layout(text, size, maxWidth, weight);
}

// Rounds to hundredths: size 12.34 gives 16.2888, so 16.29.
float LineHeight(float size) { return std::round(size * 1.32f * 100.0f) / 100.0f; }

// Opening a real font checks the path, the engine and the file together.
bool TextFontAvailable() { return FontLibrary::Instance().TextFont(32) != nullptr; }

}  // namespace hg
