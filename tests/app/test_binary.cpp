// The built executable: what reaches standard output and standard error, exit statuses, and
// a quit by signal that still writes the player's progress.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

// The path is built by joining two adjacent string literals, so HG_BINARY_DIR must be defined as a
// quoted string when this is compiled.
const std::string kBinary = HG_BINARY_DIR "/hopgrove";

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class BinaryTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kBinary)) GTEST_SKIP() << "hopgrove is not built";
    // The process id and test name keep runs that overlap from sharing files. Clearing the
    // directory first drops leftovers from an earlier process that had the same id.
    dir = fs::temp_directory_path() /
          ("hg-bin-" + std::to_string(::getpid()) + "-" +
           testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the game headless on a script; returns the exit status.
  int Run(const std::string& script, const std::string& extra = "") {
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before the game opens it.
    std::ofstream(dir / "script.txt") << script;
    const std::string cmd = kBinary + " --headless --seed 3 --now 2026-12-24T09:00:00 --data-dir " +
                            (dir / "data").string() + " " + extra + " --script " + (dir / "script.txt").string() +
                            " > " + (dir / "out.txt").string() + " 2> " + (dir / "err.txt").string();
    const int rc = std::system(cmd.c_str());
    // std::system gives a wait status, not an exit code. A run ended by a signal becomes -1, which
    // no real exit status (0 to 255) can equal.
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  std::string Out() { return ReadFile(dir / "out.txt"); }
  std::string Err() { return ReadFile(dir / "err.txt"); }

  fs::path dir;
};

TEST_F(BinaryTest, StandardOutputCarriesOnlyWhatCommandsPrint) {
  ASSERT_EQ(Run("# a comment\nframes 5\ndump\n"), 0) << Err();
  const std::string out = Out();
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.front(), '{');
  // With the check on the first character, this catches a stray line printed before or after the
  // dump.
  EXPECT_EQ(out.substr(out.size() - 2), "}\n");
  EXPECT_NE(Err().find("hopgrove "), std::string::npos) << "the log goes to standard error";
  EXPECT_NE(ReadFile(dir / "data" / "log.txt").find("Quit"), std::string::npos) << "and to the log file";
}

TEST_F(BinaryTest, ABadLineIsOneLineAndStatusTwo) {
  EXPECT_EQ(Run("frames 1\nwait soon\n"), 2);
  EXPECT_EQ(Out(), "");
  // The whole of standard error is compared, so even one log line beside the message fails the
  // test.
  EXPECT_EQ(Err(), "script:2: wait: 'soon' is not a number of seconds 0 or more (usage: wait S)\n");
  EXPECT_FALSE(fs::exists(dir / "data" / "playerData.bin")) << "nothing ran";
}

TEST_F(BinaryTest, SigtermQuitsAsThePlayerWouldAndWritesTheProgress) {
  // A billion frames keeps the script from finishing before the signal arrives.
  std::ofstream(dir / "script.txt") << "frames 1000000000\n";
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const std::string data = (dir / "data").string(), script = (dir / "script.txt").string(),
                      err = (dir / "err.txt").string();
    // The child's standard error is redirected before execl because the new program inherits the
    // open descriptor.
    std::freopen(err.c_str(), "w", stderr);
    ::execl(kBinary.c_str(), kBinary.c_str(), "--headless", "--now", "2026-12-24T09:00:00", "--data-dir",
            data.c_str(), "--script", script.c_str(), static_cast<char*>(nullptr));
    // Reached only when execl fails. The child must end here or it would carry on running the
    // tests as a second copy, and _Exit skips the exit handlers and buffers inherited from the
    // parent.
    std::_Exit(127);
  }
  // Wait until the game is running (its log file exists), then ask it to stop.
  for (int i = 0; i < 200 && !fs::exists(dir / "data" / "log.txt"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // The wait above gives up after 200 x 20 ms, about 4 s. This pause gives the game time to get
  // past creating its log.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ::kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "the signal is a quit, not a kill";
  EXPECT_EQ(WEXITSTATUS(status), 1) << "the script did not finish";
  EXPECT_TRUE(fs::exists(dir / "data" / "playerData.bin"));
  EXPECT_NE(ReadFile(dir / "err.txt").find("the game quits"), std::string::npos);
}

}  // namespace
