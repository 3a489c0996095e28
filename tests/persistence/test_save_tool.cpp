// The hopgrove-save tool end to end: encode, check and decode, and its one-line errors.
#include <cstdio>
#include <fstream>

#include <sys/wait.h>

#include "PersistenceFixture.h"
#include "persistence/GameFiles.h"

namespace hg::test {
namespace {

// Fixture that runs the built command-line tool as a separate process on files in the test's own
// folder. Run returns the exit status and fills a string with what was printed, so a test can
// judge both.
class SaveTool : public PersistenceTest {
 protected:
  void SetUp() override {
    PersistenceTest::SetUp();
    tool_ = std::filesystem::path(HG_BINARY_DIR) / "hopgrove-save";
    // Skipping inside SetUp keeps the test body from running, so a build without the tool reports
    // skips instead of failures.
    if (!std::filesystem::exists(tool_)) GTEST_SKIP() << "hopgrove-save is not built";
  }
  // Runs the tool; its exit status and everything it printed.
  int Run(const std::string& args, std::string& out) {
    // A shell splits args at spaces, so one string can carry a command, its paths and flags. Error
    // output is merged into the pipe because the error test reads it from the same string.
    const std::string command = tool_.string() + " " + args + " 2>&1";
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return -1;
    out.clear();
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    // pclose waits for the tool and returns a wait status, not the exit code itself. A tool ended
    // by a signal yields -1 and so can't pass for a status of 0 or 2.
    const int status = ::pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Path(const char* name) const { return (Dir() / name).string(); }

  std::filesystem::path tool_;
};

TEST_F(SaveTool, EncodeThenCheckAndDecodeAGameSave) {
  pd().SetCarrot(17);
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // tool opens it.
  std::ofstream(Path("state.json")) << db().GetPlayerData();
  std::string out;
  ASSERT_EQ(Run("encode " + Path("state.json") + " " + Path("playerData.bin"), out), 0) << out;
  // The game reads what the tool wrote.
  DataBase::ResetInstance();
  ASSERT_TRUE(db().Load());
  EXPECT_EQ(pd().Carrot(), 17);

  ASSERT_EQ(Run("check " + Path("playerData.bin"), out), 0);
  EXPECT_NE(out.find("readable save file"), std::string::npos) << out;
  ASSERT_EQ(Run("decode " + Path("playerData.bin"), out), 0);
  // Both sides are parsed first, so differences in white space don't count.
  EXPECT_EQ(Json::parse(out), Json::parse(db().GetPlayerData()));
}

TEST_F(SaveTool, SettingsFilesToo) {
  std::ofstream(Path("s.json")) << R"({"musicVolum": -12, "language": 2})";
  std::string out;
  ASSERT_EQ(Run("encode " + Path("s.json") + " " + Path("setting.text") + " --settings", out), 0) << out;
  ASSERT_TRUE(Setting::Instance().Load());
  EXPECT_FLOAT_EQ(Setting::Instance().musicVolum, -12);
  ASSERT_EQ(Run("check " + Path("setting.text"), out), 0);
  EXPECT_NE(out.find("settings file"), std::string::npos) << out;
}

TEST_F(SaveTool, ErrorsAreOneLineWithStatusTwo) {
  std::ofstream(Path("junk.bin")) << "junk";
  std::ofstream(Path("list.json")) << "[1, 2]";
  // list.json is valid JSON but holds an array, while junk.bin isn't JSON at all, so encode is
  // refused for two different reasons.
  const std::string cases[] = {
      "",
      "frobnicate x",
      "check " + Path("missing.bin"),
      "check " + Path("junk.bin"),
      "decode " + Path("junk.bin"),
      "encode " + Path("list.json") + " " + Path("out.bin"),
      "encode " + Path("junk.bin") + " " + Path("out.bin"),
      "encode " + Path("list.json") + " " + Path("out.bin") + " --sideways",
      // A folder given where a file belongs.
      "check " + Dir().string(),
      "decode " + Dir().string(),
      "encode " + Dir().string() + " " + Path("out.bin"),
  };
  for (const auto& args : cases) {
    std::string out;
    EXPECT_EQ(Run(args, out), 2) << args;
    // This must come before the newline check: for empty output, find gives npos and size() - 1
    // wraps to the same value, so that check would pass.
    ASSERT_FALSE(out.empty()) << args;
    EXPECT_EQ(out.find('\n'), out.size() - 1) << args << ": " << out;
  }
  // The failing encode commands above name out.bin as their target, and none may leave a file
  // behind.
  EXPECT_FALSE(std::filesystem::exists(Path("out.bin")));
}

}  // namespace
}  // namespace hg::test
