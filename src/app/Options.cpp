/*
 * Fills an AppOptions from the argument list in one left-to-right pass that ends at the first
 * problem. An argument starting with two dashes is split at its '=', then compared with a chain of
 * known names. Two lambdas enforce whether a name takes a value, and the readers convert numbers
 * on the spot. Options read before an error stay set in the result, so callers check ok() before
 * using them.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace hg {
namespace {

// The whole text has to be digits: "12x" stops early at the x, and "-1", "+1" or a number above 64
// bits fail in from_chars. A false return may still have changed `out`, as "12x" stores 12 first.
bool ReadUnsigned(std::string_view text, std::uint64_t& out) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// from_chars also reads "inf" and "nan", hence the finite check after the full-length check.
bool ReadFloat(std::string_view text, float& out) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

}  // namespace

std::string UsageText() {
  return "usage: hopgrove [options]\n"
         "  --headless           no window and no audio device; every frame is 1/60 s\n"
         "  --script FILE        run the commands in FILE (- for standard input), then quit\n"
         "  --data-dir DIR       keep the save files and the log in DIR\n"
         "  --seed N             seed the random source with N\n"
         "  --now DATE           start the wall clock at DATE (YYYY-MM-DDTHH:MM:SS)\n"
         "  --dev                development run: no files read or written, --speed kept\n"
         "  --speed X            clock speed of a development run (X > 0)\n"
         "  --version            print the version and exit\n"
         "  --help               print this help and exit\n"
         "Script commands are described in docs/harness.md.\n";
}

// A repeated option overwrites the earlier one. --help and --version only set a flag, so a bad
// argument after them is still an error.
OptionsResult ParseOptions(const std::vector<std::string>& args) {
  OptionsResult result;
  AppOptions& o = result.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    if (name.rfind("--", 0) == 0) {
      // Only the first '=' splits: "--data-dir=a=b" gives the value "a=b". The value is copied
      // before the name is cut, because the cut discards it.
      if (const auto eq = name.find('='); eq != std::string::npos) {
        inlineValue = name.substr(eq + 1);
        name.resize(eq);
      }
    }
    // Fetches the value of an option that takes one; false (with the error set) when there is none.
    std::string value;
    // Advancing i makes the loop skip the value. The next word is taken even when it starts with a
    // dash, which is what lets "--script -" work.
    auto takeValue = [&]() -> bool {
      if (inlineValue) {
        value = *inlineValue;
      } else if (i + 1 < args.size()) {
        value = args[++i];
      } else {
        result.error = name + " needs a value";
        return false;
      }
      // Catches "--seed=" as well as an empty word given as the value.
      if (value.empty()) {
        result.error = name + " needs a value";
        return false;
      }
      return true;
    };
    auto noValue = [&]() -> bool {
      if (inlineValue) {
        result.error = name + " takes no value";
        return false;
      }
      return true;
    };

    if (name == "--headless") {
      if (!noValue()) return result;
      o.headless = true;
    } else if (name == "--dev") {
      if (!noValue()) return result;
      o.dev = true;
    } else if (name == "--version") {
      if (!noValue()) return result;
      o.version = true;
    } else if (name == "--help" || name == "-h") {
      if (!noValue()) return result;
      o.help = true;
    } else if (name == "--data-dir") {
      if (!takeValue()) return result;
      o.dataDir = value;
    } else if (name == "--script") {
      if (!takeValue()) return result;
      o.script = value;
    } else if (name == "--seed") {
      if (!takeValue()) return result;
      if (!ReadUnsigned(value, o.seed)) {
        result.error = "--seed needs a whole number 0 or more, not '" + value + "'";
        return result;
      }
      // 0 is both the default and a valid seed, so a flag records that one was given.
      o.seedGiven = true;
    } else if (name == "--now") {
      if (!takeValue()) return result;
      o.now = DateTime::Parse(value);
      if (!o.now) {
        result.error = "--now needs a date like 2026-12-24T09:00:00, not '" + value + "'";
        return result;
      }
    } else if (name == "--speed") {
      if (!takeValue()) return result;
      if (!ReadFloat(value, o.speed) || o.speed <= 0) {
        result.error = "--speed needs a number above 0, not '" + value + "'";
        return result;
      }
      o.speedGiven = true;
    } else if (name.rfind("-", 0) == 0) {
      // A lone "-" also ends here; it has meaning only as an option's value.
      result.error = "unknown option '" + name + "' (see --help)";
      return result;
    } else {
      result.error = "unexpected argument '" + name + "' (see --help)";
      return result;
    }
  }
  return result;
}

}  // namespace hg
