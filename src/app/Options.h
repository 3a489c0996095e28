#pragma once
// The command line of the hopgrove executable.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/DateTime.h"

namespace hg {

struct AppOptions {
  bool headless = false;
  std::filesystem::path dataDir;      // empty: the per-user folder
  std::uint64_t seed = 0;
  bool seedGiven = false;
  std::optional<DateTime> now;        // fixed start of the wall clock
  std::string script;                 // path, "-" for standard input, empty for none
  bool dev = false;                   // the authoring environment: no files read or written
  float speed = 1.0f;                 // clock speed, kept only in dev runs
  bool speedGiven = false;
  bool version = false;
  bool help = false;
};

struct OptionsResult {
  AppOptions options;
  std::string error;  // one line, without the program name; empty when the line was good
  bool ok() const { return error.empty(); }
};

// Reads the arguments after the program name. Accepts "--name value" and "--name=value".
OptionsResult ParseOptions(const std::vector<std::string>& args);

// The text printed by --help.
std::string UsageText();

}  // namespace hg
