// hopgrove-save: read and write the game's save file ("playerData.bin") and settings file
// ("setting.text") for players and support.
//
//   hopgrove-save decode FILE                       print the JSON document inside the file
//   hopgrove-save encode JSON_FILE OUT_FILE [--settings]
//                                                   write a save (or, with --settings, a settings file)
//   hopgrove-save check FILE                        say whether the file is readable, and why not
//
// Errors are one line on standard error and exit status 2.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "persistence/GameFiles.h"
#include "persistence/Json.h"
#include "persistence/SaveFile.h"
#include "platform/Log.h"

namespace {

constexpr const char* kUsage =
    "usage: hopgrove-save decode FILE | encode JSON_FILE OUT_FILE [--settings] | check FILE";

int Fail(const std::string& line) {
  std::cerr << "hopgrove-save: " << line << "\n";
  return 2;
}

std::string Pretty(const hg::Json& doc) { return doc.dump(4, ' ', false, hg::Json::error_handler_t::replace); }

int Decode(const std::string& file) {
  std::string why;
  const auto bytes = hg::ReadWholeFile(file, &why);
  if (!bytes) return Fail(why);
  const auto decoded = hg::DecodeGameFile(*bytes, &why);
  if (!decoded) return Fail(file + ": unreadable: " + why);
  std::cout << Pretty(decoded->document) << "\n";
  return 0;
}

int Encode(const std::string& jsonFile, const std::string& outFile, bool settings) {
  std::string why;
  const auto text = hg::ReadWholeFile(jsonFile, &why);
  if (!text) return Fail(why);
  const hg::Json doc = hg::Json::parse(*text, nullptr, false);
  if (doc.is_discarded()) return Fail(jsonFile + ": not valid JSON");
  if (!doc.is_object()) return Fail(jsonFile + ": the document is not a JSON object");
  const std::string bytes = settings ? hg::EncodeSettingFile(Pretty(doc))
                                     : hg::EncodePlayerDataFile(doc.dump(-1, ' ', false, hg::Json::error_handler_t::replace));
  if (!hg::WriteFileAtomically(outFile, bytes, &why)) return Fail(why);
  return 0;
}

int Check(const std::string& file) {
  std::string why;
  const auto bytes = hg::ReadWholeFile(file, &why);
  if (!bytes) return Fail(why);
  const auto decoded = hg::DecodeGameFile(*bytes, &why);
  if (!decoded) return Fail(file + ": unreadable: " + why);
  const bool save = decoded->kind == hg::GameFileKind::PlayerData;
  std::cout << file << ": readable " << (save ? "save file" : "settings file") << " ("
            << decoded->document.size() << " keys)\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  hg::SetLogToStderr(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Fail(kUsage);
  const std::string& command = args[0];
  if (command == "decode" && args.size() == 2) return Decode(args[1]);
  if (command == "check" && args.size() == 2) return Check(args[1]);
  if (command == "encode" && (args.size() == 3 || (args.size() == 4 && args[3] == "--settings")))
    return Encode(args[1], args[2], args.size() == 4);
  return Fail(kUsage);
}
