/*
 * Turns script text into numbered word lists, checks them against the command table and runs them
 * on a host. CheckScript tests every line without running anything. RunScript checks each line
 * again as it reaches it, because that check also yields the numeric values the command receives.
 * Problems travel back as text, and the line number is added at the outer level.
 */
#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <ostream>

namespace hg {
namespace {

std::string LineError(int line, std::string_view what) {
  return "script:" + std::to_string(line) + ": " + std::string(what);
}

// A word as an error message quotes it: long words are cut short.
std::string Quoted(std::string_view word) {
  constexpr std::size_t kMax = 60;
  if (word.size() <= kMax) return "'" + std::string(word) + "'";
  return "'" + std::string(word.substr(0, kMax)) + "...'";
}

// `out` may be changed even when the result is false, so it counts only after a true return.
bool ReadNumber(std::string_view text, double& out) {
  if (text.empty()) return false;
  const char* begin = text.data();
  if (*begin == '+') ++begin;  // from_chars does not take a leading plus
  const auto [end, ec] = std::from_chars(begin, text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// Checks one argument; returns what is wrong with it, or nothing.
std::optional<std::string> CheckArg(ArgKind kind, const std::string& word, double& number) {
  // Names and files keep this 0, so a value's index always equals its argument's index.
  number = 0;
  switch (kind) {
    case ArgKind::Count:
      // "1e3" passes as 1000, while "2.5" fails because its floor is 2. The upper bound keeps the
      // later cast to long long in range.
      if (!ReadNumber(word, number) || number < 0 || number != std::floor(number) || number > 1e12)
        return Quoted(word) + " is not a whole number 0 or more";
      return std::nullopt;
    case ArgKind::Seconds:
      if (!ReadNumber(word, number) || number < 0 || number > 1e9)
        return Quoted(word) + " is not a number of seconds 0 or more";
      return std::nullopt;
    case ArgKind::AnySeconds:
      if (!ReadNumber(word, number) || std::fabs(number) > 1e10) return Quoted(word) + " is not a number of seconds";
      return std::nullopt;
    case ArgKind::Coordinate:
      if (!ReadNumber(word, number) || std::fabs(number) > 1e7) return Quoted(word) + " is not a screen coordinate";
      return std::nullopt;
    case ArgKind::Name:
    case ArgKind::File:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

// Dropped lines still count, so errors show the script's real line numbers. There is no quoting: a
// word cannot hold a space, and '#' cuts the line even inside a word.
std::vector<ScriptLine> SplitScript(std::string_view text) {
  std::vector<ScriptLine> lines;
  int number = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    ++number;
    if (const auto hash = raw.find('#'); hash != std::string_view::npos) raw = raw.substr(0, hash);
    ScriptLine line;
    line.number = number;
    std::size_t i = 0;
    while (i < raw.size()) {
      while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t' || raw[i] == '\r')) ++i;
      std::size_t j = i;
      while (j < raw.size() && raw[j] != ' ' && raw[j] != '\t' && raw[j] != '\r') ++j;
      // Trailing blanks leave i and j equal at the end; without this test they would add an empty
      // word.
      if (j > i) line.words.emplace_back(raw.substr(i, j - i));
      i = j;
    }
    if (!line.words.empty()) lines.push_back(std::move(line));
    if (end == text.size()) break;
    pos = end + 1;
  }
  return lines;
}

// The pointer leads into the table that Commands() returns and is null for an unknown name.
const Command* FindCommand(std::string_view name) {
  for (const Command& c : Commands())
    if (c.name == name) return &c;
  return nullptr;
}

// Needs at least one word, which SplitScript guarantees; at(0) throws otherwise. `numbers` is
// written only when the line is good.
std::optional<std::string> CheckLine(const ScriptLine& line, std::vector<double>* numbers) {
  const Command* command = FindCommand(line.words.at(0));
  if (!command) return "unknown command " + Quoted(line.words[0]);
  const std::size_t given = line.words.size() - 1;
  const std::size_t least = command->required.size();
  const std::size_t most = least + command->optional.size();
  if (given < least || given > most) {
    std::string what = given < least ? "too few arguments" : "too many arguments";
    return what + " (usage: " + command->usage + ")";
  }
  std::vector<double> values(given, 0.0);
  for (std::size_t i = 0; i < given; ++i) {
    // Optional arguments follow the required ones by position: with two required, argument index 2
    // uses optional[0].
    const ArgKind kind = i < least ? command->required[i] : command->optional[i - least];
    if (auto bad = CheckArg(kind, line.words[i + 1], values[i]))
      return command->name + ": " + *bad + " (usage: " + command->usage + ")";
  }
  if (numbers) *numbers = std::move(values);
  return std::nullopt;
}

std::optional<std::string> CheckScript(const std::vector<ScriptLine>& lines) {
  for (const ScriptLine& line : lines)
    if (auto bad = CheckLine(line)) return LineError(line.number, *bad);
  return std::nullopt;
}

// A stop request takes effect between commands; it does not interrupt one that is running.
ScriptResult RunScript(const std::vector<ScriptLine>& lines, HarnessHost& host, std::ostream& out) {
  ScriptResult result;
  CommandContext context{host, out};
  for (const ScriptLine& line : lines) {
    if (host.StopRequested()) {
      result.stopped = true;
      return result;
    }
    std::vector<double> numbers;
    if (auto bad = CheckLine(line, &numbers)) {
      result.exitCode = 2;
      result.error = LineError(line.number, *bad);
      return result;
    }
    // The check above has found the command, so the lookup cannot give null here.
    const Command& command = *FindCommand(line.words[0]);
    // CommandArgs points at the line instead of copying it, so `lines` has to outlive the call.
    const std::string failure = command.run(context, CommandArgs(line, std::move(numbers)));
    // Flushed before the failure test, so a failing command's output gets out too.
    out.flush();
    if (!failure.empty()) {
      result.exitCode = 2;
      result.error = LineError(line.number, failure);
      return result;
    }
  }
  // A request made during the last command is reported as well, although every line ran.
  result.stopped = host.StopRequested();
  return result;
}

}  // namespace hg
