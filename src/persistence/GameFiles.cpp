/*
 * Wraps JSON text in the string stream and takes it out again. Decoding runs from bytes to the
 * stream's string, picks the kind from that string, undoes the Base64 for a save, and lets
 * ParseObject confirm a single JSON object before a result is returned.
 */
#include "persistence/GameFiles.h"

#include "persistence/Base64.h"
#include "persistence/Json.h"
#include "persistence/JsonText.h"
#include "persistence/NrbfStream.h"

namespace hg {

std::string EncodePlayerDataFile(std::string_view json) { return EncodeStringStream(Base64Encode(json)); }

std::string EncodeSettingFile(std::string_view json) { return EncodeStringStream(json); }

namespace {
// With parse false, out stays untouched and IsJsonObject alone decides; the library parses only
// refused text, to word the reason.
bool ParseObject(const std::string& text, Json& out, std::string* why, bool parse) {
  if (!parse) {
    if (json_text::IsJsonObject(text)) return true;
    // Say why as the library would.
    const Json j = Json::parse(text, nullptr, false);
    if (why) *why = j.is_discarded() ? "the text inside is not valid JSON" : "the JSON inside is not an object";
    return false;
  }
  out = Json::parse(text, nullptr, false);
  if (out.is_discarded()) {
    if (why) *why = "the text inside is not valid JSON";
    return false;
  }
  if (!out.is_object()) {
    if (why) *why = "the JSON inside is not an object";
    return false;
  }
  return true;
}
}  // namespace

std::optional<DecodedGameFile> DecodeGameFile(std::string_view bytes, std::string* why, bool parseDocument) {
  auto text = DecodeStringStream(bytes, why);
  if (!text) return std::nullopt;
  // The Base64 alphabet has no '{', so the first non-blank character settles the kind. A blank
  // string has none and takes the Base64 path.
  const auto first = text->find_first_not_of(" \t\r\n");
  if (first != std::string::npos && (*text)[first] == '{') {
    DecodedGameFile file{GameFileKind::Setting, std::move(*text), {}};
    if (!ParseObject(file.json, file.document, why, parseDocument)) return std::nullopt;
    return file;
  }
  auto json = Base64Decode(*text);
  if (!json) {
    if (why) *why = "the text inside is neither Base64 nor a JSON document";
    return std::nullopt;
  }
  DecodedGameFile file{GameFileKind::PlayerData, std::move(*json), {}};
  if (!ParseObject(file.json, file.document, why, parseDocument)) return std::nullopt;
  return file;
}

}  // namespace hg
