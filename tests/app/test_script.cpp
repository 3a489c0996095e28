// Script reading and checking, and the commands run against a recording stand-in for the app.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Script.h"

namespace hg {
namespace {

// Each action command leaves one line of text in calls, so a test can compare what reached the
// app, and in which order, with a plain list. The public fields let a test choose what the app
// answers: json is the state handed out, loaded keeps the last text passed in, and stop plays a
// request to quit.
class RecordingHost : public HarnessHost {
 public:
  std::vector<std::string> calls;
  std::string json = "{\n  \"hart\": 5\n}";
  std::string loaded;
  bool stop = false;

  void RunFrames(long long n) override { calls.push_back("frames " + std::to_string(n)); }
  void RunFor(double s) override { calls.push_back("for " + Num(s)); }
  void Away(double s) override { calls.push_back("away " + Num(s)); }
  void Restart(double s) override { calls.push_back("restart " + Num(s)); }
  void Pointer(PointerAction a, float x, float y) override {
    const char* n = a == PointerAction::Press ? "press" : a == PointerAction::Move ? "move" : "release";
    calls.push_back(std::string(n) + " " + Num(x) + " " + Num(y));
  }
  std::string Screenshot(const std::filesystem::path& f) override {
    calls.push_back("shot " + f.string());
    return {};
  }
  std::string PlayerStateJson() override { return json; }
  std::string LoadPlayerState(const std::string& j) override {
    loaded = j;
    // An empty string lets the script go on; the load run below ends with status 0 because of it.
    return j.empty() ? "empty" : "";
  }
  // There is no scene to search, so scripts that really run against this host must leave out click
  // and tree.
  Scene* CurrentScene() override { return nullptr; }
  bool StopRequested() const override { return stop; }

  // Stream formatting drops trailing zeros, so 0.5 is recorded as "0.5" where std::to_string would
  // give "0.500000".
  static std::string Num(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
  }
};

// Checks the whole script first and runs it only when the check finds nothing. A failed check
// gives status 2 and leaves the host untouched.
ScriptResult RunText(const std::string& text, RecordingHost& host, std::string* out = nullptr) {
  std::ostringstream o;
  const auto lines = SplitScript(text);
  ScriptResult r;
  if (auto bad = CheckScript(lines)) {
    r.exitCode = 2;
    r.error = *bad;
  } else {
    r = RunScript(lines, host, o);
  }
  // Assigned on both paths, so text from an earlier call never remains in the caller's string.
  if (out) *out = o.str();
  return r;
}

TEST(Script, SplitsLinesDropsCommentsAndKeepsLineNumbers) {
  const auto lines = SplitScript("# heading\n\nframes 3   # three\r\n  tap 10 20\n#\nwait 1.5");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].number, 3);
  EXPECT_EQ(lines[0].words, (std::vector<std::string>{"frames", "3"}));
  EXPECT_EQ(lines[1].number, 4);
  EXPECT_EQ(lines[1].words, (std::vector<std::string>{"tap", "10", "20"}));
  EXPECT_EQ(lines[2].number, 6);
}

TEST(Script, CommandsReachTheHostInOrder) {
  RecordingHost host;
  // Covers the less plain cases: away takes negative and fractional seconds, restart without an
  // argument passes 0, and tap becomes a press and a release at the same point.
  const ScriptResult r = RunText(
      "frames 2\nwait 0.5\naway -3600\naway 2.9\nrestart\nrestart 60\npress 1 2\nmove 3 4\n"
      "release 5 6\ntap 7 8\nscreenshot /tmp/a.png\n",
      host);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(host.calls, (std::vector<std::string>{"frames 2", "for 0.5", "away -3600", "away 2.9", "restart 0",
                                                  "restart 60", "press 1 2", "move 3 4", "release 5 6", "press 7 8",
                                                  "release 7 8", "shot /tmp/a.png"}));
}

TEST(Script, DumpPrintsTheStateOrWritesAFile) {
  RecordingHost host;
  std::string out;
  EXPECT_EQ(RunText("dump\n", host, &out).exitCode, 0);
  // The host's text has no line break at its end; dump adds one.
  EXPECT_EQ(out, "{\n  \"hart\": 5\n}\n");

  const auto file = std::filesystem::temp_directory_path() / ("hg-script-dump-" + std::to_string(::getpid()) + ".json");
  EXPECT_EQ(RunText("dump " + file.string() + "\n", host, &out).exitCode, 0);
  EXPECT_EQ(out, "") << "nothing on standard output when a file is given";
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "{\n  \"hart\": 5\n}\n");

  EXPECT_EQ(RunText("load " + file.string() + "\n", host).exitCode, 0);
  // The file's text reaches the host unchanged, with the line break that dump had added.
  EXPECT_EQ(host.loaded, "{\n  \"hart\": 5\n}\n");
  std::filesystem::remove(file);
}

TEST(Script, RunTimeFailuresNameTheLine) {
  RecordingHost host;
  // The missing file passes the check and is found only when load runs. That is why "frames 1" has
  // already reached the host here, unlike with a badly written line.
  ScriptResult r = RunText("frames 1\nload /nonexistent/state.json\nframes 9\n", host);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.error, "script:2: load: cannot read /nonexistent/state.json");
  EXPECT_EQ(host.calls, (std::vector<std::string>{"frames 1"})) << "the run stops at the failing line";

  r = RunText("dump /nonexistent/dir/out.json\n", host);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.error, "script:1: dump: cannot write /nonexistent/dir/out.json");
}

TEST(Script, StopsWhenTheProcessIsAskedToStop) {
  RecordingHost host;
  host.stop = true;
  const ScriptResult r = RunText("frames 1\n", host);
  // Being asked to stop is not an error, so the status stays 0 and the stopped flag is what sets
  // this run apart from a finished one. The request is seen before the first command.
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.stopped);
  EXPECT_TRUE(host.calls.empty());
}

// A script with one fault in it and the error it must give, compared in full.
struct BadLine {
  std::string script;
  std::string error;  // the whole standard-error line
};

class BadLineTest : public testing::TestWithParam<BadLine> {};

TEST_P(BadLineTest, IsReportedBeforeAnythingRuns) {
  RecordingHost host;
  const ScriptResult r = RunText(GetParam().script, host);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.error, GetParam().error);
  EXPECT_TRUE(host.calls.empty()) << "a bad line anywhere stops the run before it starts";
}

// Rows worth knowing before changing a message: the 70 nines are too large for a whole number, and
// the quoted word is cut to 60 characters plus "...". 1e300 fits in a double yet wait refuses it,
// while 1e400 is beyond a double and is refused even by away. The wording for away lacks "0 or
// more" because negative seconds are allowed there. The row with a comment and a blank line shows
// that errors use the line number in the text, 3, not the command's position.
INSTANTIATE_TEST_SUITE_P(
    Table, BadLineTest,
    testing::Values(
        BadLine{"frames 1\njump 3\n", "script:2: unknown command 'jump'"},
        BadLine{"frames\n", "script:1: too few arguments (usage: frames N)"},
        BadLine{"frames 1 2\n", "script:1: too many arguments (usage: frames N)"},
        BadLine{"frames -1\n", "script:1: frames: '-1' is not a whole number 0 or more (usage: frames N)"},
        BadLine{"frames 2.5\n", "script:1: frames: '2.5' is not a whole number 0 or more (usage: frames N)"},
        BadLine{"frames ten\n", "script:1: frames: 'ten' is not a whole number 0 or more (usage: frames N)"},
        BadLine{"wait -1\n", "script:1: wait: '-1' is not a number of seconds 0 or more (usage: wait S)"},
        BadLine{"wait inf\n", "script:1: wait: 'inf' is not a number of seconds 0 or more (usage: wait S)"},
        BadLine{"frames " + std::string(70, '9') + "\n",
                "script:1: frames: '" + std::string(60, '9') + "...' is not a whole number 0 or more (usage: frames N)"},
        BadLine{"wait 1e300\n", "script:1: wait: '1e300' is not a number of seconds 0 or more (usage: wait S)"},
        BadLine{"away\n", "script:1: too few arguments (usage: away S)"},
        BadLine{"away 1e400\n", "script:1: away: '1e400' is not a number of seconds (usage: away S)"},
        BadLine{"restart 1 2\n", "script:1: too many arguments (usage: restart [S])"},
        BadLine{"# c\n\ntap 10\n", "script:3: too few arguments (usage: tap X Y)"},
        BadLine{"press x 1\n", "script:1: press: 'x' is not a screen coordinate (usage: press X Y)"},
        BadLine{"click\n", "script:1: too few arguments (usage: click NAME)"},
        BadLine{"tree now\n", "script:1: too many arguments (usage: tree)"},
        BadLine{"screenshot\n", "script:1: too few arguments (usage: screenshot FILE)"},
        BadLine{"dump a b\n", "script:1: too many arguments (usage: dump [FILE])"},
        BadLine{"load\n", "script:1: too few arguments (usage: load FILE)"}));

}  // namespace
}  // namespace hg
