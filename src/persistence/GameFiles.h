#pragma once
// The two file formats of the game, built from the stream codec:
//   "playerData.bin" — the stream's string is the Base64 text of the UTF-8 compact JSON document;
//   "setting.text"   — the stream's string is the indented JSON document itself.
#include <optional>
#include <string>
#include <string_view>

#include "persistence/Json.h"

namespace hg {

enum class GameFileKind { PlayerData, Setting };

std::string EncodePlayerDataFile(std::string_view json);
std::string EncodeSettingFile(std::string_view json);

struct DecodedGameFile {
  GameFileKind kind = GameFileKind::PlayerData;
  std::string json;  // the document text, checked to be one JSON object
  Json document;     // the same, parsed (when asked for)
};
// Reads either kind (told apart by the string: a JSON object is a settings file, Base64 a save).
// Nothing, with the reason in *why, when the bytes are not a readable file of either kind.
std::optional<DecodedGameFile> DecodeGameFile(std::string_view bytes, std::string* why = nullptr,
                                              bool parseDocument = true);

}  // namespace hg
