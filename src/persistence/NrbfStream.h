#pragma once
// The binary stream the save and settings files use: a serialization header, one string
// object record holding the text, and the end-of-message record (all integers little-endian):
//
//   00 | 01 00 00 00 | FF FF FF FF | 01 00 00 00 | 00 00 00 00    header: root id 1, no headers, version 1.0
//   06 | 01 00 00 00 | <length> | <text bytes>                    string object, id 1
//   0B                                                            end of message
//
// The length is the text's byte count, seven bits per byte, lowest first, top bit set on
// every byte but the last (1 to 5 bytes). A 300-byte text has the length bytes AC 02 and the
// stream is 325 bytes.
#include <optional>
#include <string>
#include <string_view>

namespace hg {

std::string EncodeStringStream(std::string_view text);
// The text of the stream's one string record; nothing (and the reason in *why) when the bytes
// are not such a stream.
std::optional<std::string> DecodeStringStream(std::string_view bytes, std::string* why = nullptr);

}  // namespace hg
