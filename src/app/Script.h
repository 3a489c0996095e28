#pragma once
// Automation scripts: one command a line, '#' starts a comment. The commands themselves
// live in one table (Commands.cpp); this file reads lines, checks their arguments and
// runs them against a HarnessHost.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/HarnessHost.h"

namespace hg {

struct ScriptLine {
  int number = 0;                  // 1-based line number in the script
  std::vector<std::string> words;  // words[0] is the command
};

// Splits a script into its command lines; blank lines and comments are dropped.
std::vector<ScriptLine> SplitScript(std::string_view text);

// The kinds of argument a command takes; each is checked before the script runs.
enum class ArgKind {
  Count,       // a whole number, 0 or more
  Seconds,     // a number of seconds, 0 or more
  AnySeconds,  // a number of seconds, may be negative
  Coordinate,  // a logical screen coordinate (any finite number)
  Name,        // an object name or name path
  File,        // a file path
};

// A checked command line: the words and, for numeric arguments, their values.
class CommandArgs {
 public:
  CommandArgs(const ScriptLine& line, std::vector<double> numbers)
      : line_(&line), numbers_(std::move(numbers)) {}
  // Number of arguments given (the command word not counted).
  std::size_t Count() const { return line_->words.size() - 1; }
  bool Has(std::size_t i) const { return i < Count(); }
  const std::string& Text(std::size_t i) const { return line_->words.at(i + 1); }
  double Number(std::size_t i) const { return numbers_.at(i); }
  long long Whole(std::size_t i) const { return static_cast<long long>(numbers_.at(i)); }

 private:
  const ScriptLine* line_;
  std::vector<double> numbers_;
};

// What a command sees while it runs.
struct CommandContext {
  HarnessHost& host;
  std::ostream& out;  // standard output: only what commands print
};

struct Command {
  std::string name;
  std::vector<ArgKind> required;
  std::vector<ArgKind> optional;  // trailing, may be left out
  std::string usage;              // "frames N"
  // Runs the command; returns what went wrong, or an empty string.
  std::function<std::string(CommandContext&, const CommandArgs&)> run;
};

// Every command the harness knows, in one table.
const std::vector<Command>& Commands();
const Command* FindCommand(std::string_view name);

// Checks one line against the table; returns what is wrong with it, or nothing.
std::optional<std::string> CheckLine(const ScriptLine& line, std::vector<double>* numbers = nullptr);

struct ScriptResult {
  int exitCode = 0;     // 0 finished, 2 a bad line
  std::string error;    // "script:LINE: what is wrong" when exitCode is 2
  bool stopped = false; // stopped early because the process was asked to stop
};

// Checks every line of the script; the first bad line, as "script:LINE: what is wrong".
std::optional<std::string> CheckScript(const std::vector<ScriptLine>& lines);

// Runs checked lines in order against the host. Stops at the first failing command.
ScriptResult RunScript(const std::vector<ScriptLine>& lines, HarnessHost& host, std::ostream& out);

}  // namespace hg
