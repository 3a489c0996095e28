/*
 * Wraps a text in a small binary stream and unwraps it again. Encoding appends a header, a string
 * record and an end record in a fixed order; decoding walks the same order through a
 * bounds-checked cursor and gives up at the first mismatch with a reason. The text passes through
 * as raw bytes, so neither direction checks its character encoding.
 */
#include "persistence/NrbfStream.h"

#include <cstdint>

namespace hg {

namespace {
constexpr std::uint8_t kHeaderRecord = 0;
constexpr std::uint8_t kStringRecord = 6;
constexpr std::uint8_t kEndRecord = 11;

// Shifting an unsigned copy keeps negative values well defined: -1 comes out as four FF bytes.
void PutInt32(std::string& out, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

struct Cursor {
  std::string_view bytes;
  std::size_t pos = 0;
  bool Byte(std::uint8_t& v) {
    if (pos >= bytes.size()) return false;
    v = static_cast<std::uint8_t>(bytes[pos++]);
    return true;
  }
  bool Int32(std::int32_t& v) {
    // pos never passes the end, so the subtraction cannot wrap. A short read leaves pos and v
    // untouched.
    if (bytes.size() - pos < 4) return false;
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[pos + i])) << (8 * i);
    pos += 4;
    v = static_cast<std::int32_t>(u);
    return true;
  }
};

std::optional<std::string> Fail(std::string* why, const char* reason) {
  if (why) *why = reason;
  return std::nullopt;
}
}  // namespace

std::string EncodeStringStream(std::string_view text) {
  std::string out;
  // 28 is the largest overhead: 17 header bytes, 5 for the record type and object id, up to 5 for
  // the length, 1 for the end record.
  out.reserve(text.size() + 28);
  out.push_back(static_cast<char>(kHeaderRecord));
  PutInt32(out, 1);   // root id
  PutInt32(out, -1);  // header id
  PutInt32(out, 1);   // major version
  PutInt32(out, 0);   // minor version
  out.push_back(static_cast<char>(kStringRecord));
  PutInt32(out, 1);  // object id
  auto n = static_cast<std::uint32_t>(text.size());
  // The body runs at least once, so an empty text still gets its single zero length byte.
  do {
    std::uint8_t b = n & 0x7F;
    n >>= 7;
    if (n) b |= 0x80;
    out.push_back(static_cast<char>(b));
  } while (n);
  out.append(text);
  out.push_back(static_cast<char>(kEndRecord));
  return out;
}

std::optional<std::string> DecodeStringStream(std::string_view bytes, std::string* why) {
  Cursor c{bytes};
  std::uint8_t type = 0;
  std::int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
  if (bytes.empty()) return Fail(why, "the file is empty");
  if (!c.Byte(type) || type != kHeaderRecord) return Fail(why, "it does not start with a stream header");
  if (!c.Int32(rootId) || !c.Int32(headerId) || !c.Int32(major) || !c.Int32(minor))
    return Fail(why, "the stream header is cut short");
  if (major != 1 || minor != 0) return Fail(why, "the stream header has an unknown format version");
  if (!c.Byte(type)) return Fail(why, "the stream ends after its header");
  if (type != kStringRecord) return Fail(why, "the first record is not a string");
  std::int32_t objectId = 0;
  if (!c.Int32(objectId)) return Fail(why, "the string record is cut short");
  // The two ids are compared with each other, not with 1, so a stream using 7 for both passes. The
  // header id is read but not checked.
  if (objectId != rootId) return Fail(why, "the string record is not the stream's root object");
  std::uint32_t length = 0;
  for (int i = 0;; ++i) {
    std::uint8_t b = 0;
    if (!c.Byte(b)) return Fail(why, "the string length is cut short");
    // The fifth byte may supply only bits 28 to 30, which caps the length at 2147483647. The mask
    // includes the continuation bit, so a sixth byte is never read.
    if (i == 4 && (b & 0xF8)) return Fail(why, "the string length is out of range");
    length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
    if (!(b & 0x80)) break;
  }
  // Comparing with the bytes left avoids adding an unchecked length to pos.
  if (length > bytes.size() - c.pos) return Fail(why, "the string is shorter than its length says");
  std::string text(bytes.substr(c.pos, length));
  c.pos += length;
  if (!c.Byte(type) || type != kEndRecord) return Fail(why, "the stream has no end record after the string");
  if (c.pos != bytes.size()) return Fail(why, "there are bytes after the end of the stream");
  return text;
}

}  // namespace hg
