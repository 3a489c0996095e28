#pragma once
// Standard Base64 (RFC 4648 alphabet, with padding, no line breaks).
#include <optional>
#include <string>
#include <string_view>

namespace hg {

std::string Base64Encode(std::string_view bytes);
// Nothing when the text is not valid Base64 (white space between groups is skipped).
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace hg
