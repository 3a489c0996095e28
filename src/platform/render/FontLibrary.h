#pragma once
// The opened fonts (engine layer only): the text family by pixel size and the colour emoji
// strike. Opened on first use; every lookup fails softly (nullptr) when a font is missing.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/Text.h"

struct _TTF_Font;

namespace hg {

class FontLibrary {
 public:
  static FontLibrary& Instance();
  ~FontLibrary();

  // The text font at a pixel size (clamped to 4..400); nullptr when no font exists.
  _TTF_Font* TextFont(int pixelSize, TextWeight weight = TextWeight::Bold);
  // The colour emoji font at its one strike (109 px); nullptr when missing.
  _TTF_Font* EmojiFont();
  static constexpr int kEmojiStrike = 109;

  const std::filesystem::path& TextFontPath();
  const TextLayout& Layout(std::string_view text, float size, float maxWidth, TextWeight weight = TextWeight::Bold);
  float MeasureLine(std::string_view line, float size, TextWeight weight = TextWeight::Bold);

  // Tests: the fonts to use instead of the system ones (empty: the default search).
  void SetFontPaths(std::filesystem::path text, std::filesystem::path emoji);

 private:
  FontLibrary() = default;
  bool InitTTF();
  void CloseAll();
  bool ttfReady_ = false;
  bool ttfFailed_ = false;
  bool searchedText_ = false, searchedEmoji_ = false;
  std::filesystem::path textPath_, regularPath_, emojiPath_;
  std::filesystem::path textOverride_, emojiOverride_;
  std::map<int, _TTF_Font*> text_;
  _TTF_Font* emoji_ = nullptr;
  std::unordered_map<std::string, TextLayout> layouts_;
  std::unordered_map<std::string, float> widths_;
};

// Splits UTF-8 into code points (bad bytes become U+FFFD); used for line breaking and emoji.
std::vector<char32_t> DecodeUtf8(std::string_view s);
std::string EncodeUtf8(char32_t c);

}  // namespace hg
