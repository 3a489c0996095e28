/*
 * Turns bytes into Base64 text and back, three bytes to four characters at a time. Both directions
 * share one alphabet: the encoder indexes it directly, while the decoder uses a reverse table
 * built from it at compile time, so the two stay in step. The decoder gives up on the first
 * character that breaks the format and returns nothing instead of a partial result.
 */
#include "persistence/Base64.h"

#include <array>
#include <cstdint>

namespace hg {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> MakeTable() {
  std::array<std::int8_t, 256> t{};
  // -1 marks a byte outside the alphabet, which the decoder refuses; '=' is one of them, so it has
  // to be handled before the lookup.
  for (auto& v : t) v = -1;
  for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  return t;
}
constexpr auto kTable = MakeTable();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

std::string Base64Encode(std::string_view bytes) {
  std::string out;
  // Rounds up to whole groups, so the indexed writes below fill the string exactly: 4 bytes give
  // (4 + 2) / 3 * 4 = 8 characters.
  out.resize((bytes.size() + 2) / 3 * 4);
  std::size_t o = 0, i = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (; i + 2 < bytes.size(); i += 3) {
    const std::uint32_t v = (p[i] << 16) | (p[i + 1] << 8) | p[i + 2];
    out[o++] = kAlphabet[(v >> 18) & 63];
    out[o++] = kAlphabet[(v >> 12) & 63];
    out[o++] = kAlphabet[(v >> 6) & 63];
    out[o++] = kAlphabet[v & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest == 1) {
    const std::uint32_t v = p[i] << 16;
    out[o++] = kAlphabet[(v >> 18) & 63];
    out[o++] = kAlphabet[(v >> 12) & 63];
    out[o++] = '=';
    out[o++] = '=';
  } else if (rest == 2) {
    const std::uint32_t v = (p[i] << 16) | (p[i + 1] << 8);
    out[o++] = kAlphabet[(v >> 18) & 63];
    out[o++] = kAlphabet[(v >> 12) & 63];
    out[o++] = kAlphabet[(v >> 6) & 63];
    out[o++] = '=';
  }
  return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  std::string out;
  out.reserve(text.size() / 4 * 3);
  int quad[4];
  int n = 0;
  int padding = 0;
  for (char c : text) {
    if (IsSpace(c)) continue;
    if (c == '=') {
      if (n < 2) return std::nullopt;  // padding cannot start a group or follow one character
      quad[n++] = 0;
      ++padding;
    } else {
      if (padding) return std::nullopt;  // data after padding
      const int v = kTable[static_cast<unsigned char>(c)];
      if (v < 0) return std::nullopt;
      quad[n++] = v;
    }
    if (n == 4) {
      const std::uint32_t v = (quad[0] << 18) | (quad[1] << 12) | (quad[2] << 6) | quad[3];
      out.push_back(static_cast<char>((v >> 16) & 0xFF));
      // Each '=' drops one byte: "TQ==" has padding 2 and yields only 'M'.
      if (padding < 2) out.push_back(static_cast<char>((v >> 8) & 0xFF));
      if (padding < 1) out.push_back(static_cast<char>(v & 0xFF));
      n = 0;
      if (padding) padding = 3;  // nothing may follow a padded group
    }
  }
  // Text that stops inside a group is refused; empty text gives an empty string.
  if (n != 0) return std::nullopt;
  return out;
}

}  // namespace hg
