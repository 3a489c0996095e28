/*
 * Checks and reads JSON text without building a document tree. IsJsonObject runs Checker over the
 * whole text, bounds-checking each step. Cursor then walks the text with few checks of its own:
 * its string loops run to the closing quote without looking at the end. It therefore needs text
 * that IsJsonObject has already accepted.
 */
#include "persistence/JsonText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace hg::json_text {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A method that succeeds leaves p just past what it read. After a false return p may stand
// anywhere inside the bad token, so the whole check has to be given up.
struct Checker {
  const char* p;
  const char* end;

  void Space() {
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')) ++p;
  }

  // Moves p only when four hex digits are there; v may hold a partial value after a failure.
  bool Hex4(unsigned& v) {
    if (end - p < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) {
      const int h = HexValue(p[i]);
      if (h < 0) return false;
      v = v * 16 + static_cast<unsigned>(h);
    }
    p += 4;
    return true;
  }

  // One UTF-8 sequence (RFC 3629: no overlong forms, no surrogates, at most U+10FFFF).
  bool Utf8() {
    const auto b0 = static_cast<unsigned char>(*p);
    int extra;
    // The narrowed range applies to the second byte only, where overlong forms, surrogates and
    // values above U+10FFFF show up. E0 80 80 fails because 80 is below A0, and ED A0 80, which
    // would be U+D800, fails because A0 is above 9F.
    unsigned lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) extra = 1;
    else if (b0 == 0xE0) { extra = 2; lo = 0xA0; }
    else if (b0 >= 0xE1 && b0 <= 0xEC) extra = 2;
    else if (b0 == 0xED) { extra = 2; hi = 0x9F; }
    else if (b0 >= 0xEE && b0 <= 0xEF) extra = 2;
    else if (b0 == 0xF0) { extra = 3; lo = 0x90; }
    else if (b0 >= 0xF1 && b0 <= 0xF3) extra = 3;
    else if (b0 == 0xF4) { extra = 3; hi = 0x8F; }
    else return false;
    ++p;
    for (int i = 0; i < extra; ++i, ++p) {
      if (p >= end) return false;
      const auto b = static_cast<unsigned char>(*p);
      if (b < lo || b > hi) return false;
      // Later continuation bytes take the full 80 to BF range again.
      lo = 0x80;
      hi = 0xBF;
    }
    return true;
  }

  // The caller must already have seen the opening quote at p. Running out of text before the
  // closing quote is a failure.
  bool String() {
    ++p;  // opening quote
    while (p < end) {
      const auto c = static_cast<unsigned char>(*p);
      if (c == '"') {
        ++p;
        return true;
      }
      if (c < 0x20) return false;
      if (c == '\\') {
        ++p;
        if (p >= end) return false;
        const char e = *p++;
        if (e == 'u') {
          unsigned v;
          if (!Hex4(v)) return false;
          if (v >= 0xD800 && v <= 0xDBFF) {  // a high surrogate needs its low half
            if (end - p < 2 || p[0] != '\\' || p[1] != 'u') return false;
            p += 2;
            unsigned low;
            if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
          } else if (v >= 0xDC00 && v <= 0xDFFF) {
            return false;
          }
        } else if (e != '"' && e != '\\' && e != '/' && e != 'b' && e != 'f' && e != 'n' && e != 'r' && e != 't') {
          return false;
        }
      } else if (c < 0x80) {
        ++p;
      } else if (!Utf8()) {
        return false;
      }
    }
    return false;
  }

  bool Number() {
    const char* start = p;
    if (p < end && *p == '-') ++p;
    if (p >= end) return false;
    // A leading zero ends the integer part. In "[01]" the 1 is left over, and Value refuses it
    // because it is neither a comma nor a closing bracket.
    if (*p == '0') {
      ++p;
    } else if (*p >= '1' && *p <= '9') {
      while (p < end && IsDigit(*p)) ++p;
    } else {
      return false;
    }
    if (p < end && *p == '.') {
      ++p;
      if (p >= end || !IsDigit(*p)) return false;
      while (p < end && IsDigit(*p)) ++p;
    }
    if (p < end && (*p == 'e' || *p == 'E')) {
      ++p;
      if (p < end && (*p == '+' || *p == '-')) ++p;
      if (p >= end || !IsDigit(*p)) return false;
      while (p < end && IsDigit(*p)) ++p;
    }
    // As the library does: a number too large for a double is refused (one too small reads as 0).
    double d = 0;
    // from_chars reports the same error for overflow and underflow, so strtod tells them apart:
    // 1e999 gives infinity and is refused, 1e-999 gives 0 and passes.
    if (std::from_chars(start, p, d).ec == std::errc::result_out_of_range &&
        std::isinf(std::strtod(std::string(start, p).c_str(), nullptr)))
      return false;
    return true;
  }

  bool Word(const char* w) {
    for (; *w; ++w, ++p)
      if (p >= end || *p != *w) return false;
    return true;
  }

  // One value, iteratively (no recursion, so deep nesting cannot exhaust the stack).
  bool Value() {
    // Holds the containers still open, innermost last. For {"a":[1]} it grows to '{' '[' and, once
    // 1 is read, the two closing brackets empty it again, which ends the value.
    std::vector<char> open;  // '{' or '['
    for (;;) {
      Space();
      if (p >= end) return false;
      // A value.
      const char c = *p;
      if (c == '{' || c == '[') {
        ++p;
        Space();
        // An empty container is already a complete value and is never pushed. This is the only
        // place a closing bracket may follow an opening one directly.
        if (p < end && *p == (c == '{' ? '}' : ']')) {
          ++p;
        } else {
          // For an object, the first key and colon are consumed here, so the outer loop always
          // starts at a value.
          open.push_back(c);
          if (c == '{') {
            if (p >= end || *p != '"' || !String()) return false;
            Space();
            if (p >= end || *p != ':') return false;
            ++p;
          }
          continue;
        }
      } else if (c == '"') {
        if (!String()) return false;
      } else if (c == 't') {
        if (!Word("true")) return false;
      } else if (c == 'f') {
        if (!Word("false")) return false;
      } else if (c == 'n') {
        if (!Word("null")) return false;
      } else if (!Number()) {
        return false;
      }
      // After a value: close containers or move to the next member.
      for (;;) {
        if (open.empty()) return true;
        Space();
        if (p >= end) return false;
        if (*p == ',') {
          ++p;
          if (open.back() == '{') {
            Space();
            if (p >= end || *p != '"' || !String()) return false;
            Space();
            if (p >= end || *p != ':') return false;
            ++p;
          }
          // Back to the outer loop, which insists on a value; a trailing comma as in "[1,]" is
          // refused there.
          break;
        }
        if (*p == (open.back() == '{' ? '}' : ']')) {
          ++p;
          open.pop_back();
          // The closed container is itself a finished value, so its parent is examined next.
          continue;
        }
        return false;
      }
    }
  }
};

// Spreads the code point over one to four bytes, six bits in each continuation byte: U+20AC
// becomes E2 82 AC.
void AppendUtf8(std::string& out, unsigned cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Moves the caller's pointer past four digits without testing them; a -1 from HexValue would
// corrupt the result, so the digits must have been checked by Hex4.
unsigned ReadHex4(const char*& p) {
  unsigned v = 0;
  for (int i = 0; i < 4; ++i) v = v * 16 + static_cast<unsigned>(HexValue(*p++));
  return v;
}

}  // namespace

// The text must hold one object with nothing but white space around it: "[]" and "{} x" are both
// refused.
bool IsJsonObject(std::string_view text) {
  Checker k{text.data(), text.data() + text.size()};
  k.Space();
  if (k.p >= k.end || *k.p != '{') return false;
  if (!k.Value()) return false;
  k.Space();
  return k.p == k.end;
}

// Integers and fractions are not told apart here; ReadNumber reports that.
Json::value_t Cursor::PeekKind() {
  switch (Peek()) {
    case '{': return Json::value_t::object;
    case '[': return Json::value_t::array;
    case '"': return Json::value_t::string;
    case 't':
    case 'f': return Json::value_t::boolean;
    case 'n': return Json::value_t::null;
    default: return Json::value_t::number_float;  // any number
  }
}

void Cursor::ReadString(std::string& out) {
  out.clear();
  SkipSpace();
  ++p_;  // opening quote
  // Start of the stretch not yet copied. Plain characters are appended in one piece at the next
  // escape or at the closing quote.
  const char* run = p_;
  while (*p_ != '"') {
    if (*p_ != '\\') {
      ++p_;
      continue;
    }
    out.append(run, p_);
    ++p_;
    const char e = *p_++;
    switch (e) {
      case 'b': out.push_back('\b'); break;
      case 'f': out.push_back('\f'); break;
      case 'n': out.push_back('\n'); break;
      case 'r': out.push_back('\r'); break;
      case 't': out.push_back('\t'); break;
      case 'u': {
        unsigned cp = ReadHex4(p_);
        if (cp >= 0xD800 && cp <= 0xDBFF) {
          p_ += 2;  // the "\u" of the low half (checked before)
          const unsigned low = ReadHex4(p_);
          // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
          cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, cp);
        break;
      }
      default: out.push_back(e); break;  // " \ /
    }
    run = p_;
  }
  out.append(run, p_);
  ++p_;  // closing quote
}

// value is set on every path. asInt counts only when integer is true and isUnsigned is false,
// asUnsigned only when isUnsigned is true. 18446744073709551615 comes back as unsigned; one more
// no longer fits, so integer turns false and only value holds it.
void Cursor::ReadNumber(double& value, bool& integer, std::int64_t& asInt, bool& isUnsigned,
                        std::uint64_t& asUnsigned) {
  SkipSpace();
  const char* start = p_;
  integer = true;
  if (*p_ == '-') ++p_;
  // The loose character set is enough because Number has already checked the order of the parts.
  // "1.0" and "1e3" both count as non-integers.
  while (p_ < end_ && (IsDigit(*p_) || *p_ == '.' || *p_ == 'e' || *p_ == 'E' || *p_ == '+' || *p_ == '-')) {
    if (*p_ == '.' || *p_ == 'e' || *p_ == 'E') integer = false;
    ++p_;
  }
  isUnsigned = false;
  if (integer) {
    // As the JSON library does: a plain integer that does not fit 64 bits reads as a float.
    if (*start == '-') {
      if (std::from_chars(start, p_, asInt).ec == std::errc()) {
        value = static_cast<double>(asInt);
        return;
      }
    } else if (std::from_chars(start, p_, asInt).ec == std::errc()) {
      value = static_cast<double>(asInt);
      return;
    } else if (std::from_chars(start, p_, asUnsigned).ec == std::errc()) {
      isUnsigned = true;
      value = static_cast<double>(asUnsigned);
      return;
    }
    integer = false;
  }
  if (std::from_chars(start, p_, value).ec != std::errc())
    value = std::strtod(std::string(start, p_).c_str(), nullptr);  // out of range: +-inf or 0, as the library reads it
}

// A scalar takes one pass, since depth stays 0. A container goes on until its own bracket closes:
// [1,{"a":2}] takes depth through 1, 2, 1 and 0. Commas and colons are merely stepped over.
void Cursor::SkipValue() {
  int depth = 0;
  do {
    const char c = Peek();
    if (c == '"') {
      // Strings are skipped whole so that brackets inside them do not change depth; stepping two
      // characters at a backslash keeps an escaped quote from ending the string early.
      ++p_;
      while (*p_ != '"') p_ += (*p_ == '\\') ? 2 : 1;
      ++p_;
    } else if (c == '{' || c == '[') {
      ++depth;
      ++p_;
    } else if (c == '}' || c == ']') {
      --depth;
      ++p_;
    } else if (c == ',' || c == ':') {
      ++p_;
    } else {
      // Stops in front of the delimiter, so a closing bracket is still there to be counted or left
      // to the caller.
      while (p_ < end_ && *p_ != ',' && *p_ != '}' && *p_ != ']' && *p_ != ' ' && *p_ != '\n' && *p_ != '\r' &&
             *p_ != '\t')
        ++p_;
    }
  } while (depth > 0 && p_ < end_);
}

}  // namespace hg::json_text
