// End to end through the game's executable: the board fills itself in real time, a long
// absence turns it to forest, and a forest is cleared by scripted taps.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the real executable through the shell and judges it by its exit code and the boards it
// prints. Each test writes a saved state and a command script into a temporary directory, Run
// starts the game headless with a given seed and a fixed start time, and Boards cuts the output
// into cell lists. Run blocks until the game ends. A second call in the same test overwrites the
// script and output files but keeps the data directory, so each script begins with load.
class SpawnerHarness : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests that run at the same time apart; a leftover directory of
    // the same name is wiped before use.
    dir = fs::temp_directory_path() /
          (std::string("hg-spawner-") + std::to_string(getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
  }
  void TearDown() override { fs::remove_all(dir); }

  struct Result {
    int status = -1;
    std::string out, err;
  };

  Result Run(const std::string& script, int seed = 7) {
    Write("script.txt", script);
    const std::string cmd = std::string("\"") + HG_BINARY_DIR + "/hopgrove\" --headless --seed " + std::to_string(seed) +
                            " --now 2026-12-24T09:00:00 --data-dir \"" + (dir / "data").string() + "\" --script \"" +
                            (dir / "script.txt").string() + "\" > \"" + (dir / "out.txt").string() + "\" 2> \"" +
                            (dir / "err.txt").string() + "\"";
    Result r;
    const int raw = std::system(cmd.c_str());
    // WEXITSTATUS means something only after a normal exit; anything else becomes -1 and fails the
    // check for 0.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = Read("out.txt");
    r.err = Read("err.txt");
    return r;
  }

  std::string Write(const std::string& name, const std::string& text) {
    const fs::path p = dir / name;
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the game reads it.
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
  std::string Read(const std::string& name) {
    std::ifstream in(dir / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // A saved state with these board items and fresh spawner timers.
  std::string State(const std::string& items) {
    // The items are pasted in as they come, so the caller must put the commas between them.
    return Write("state.json", R"({"itemSpawnerData":{"spawnDeltaTime":0,"spawnForestDeltaTime":0},"itemList":[)" +
                                   items + "]}");
  }
  static std::string Forest(int x, int y) {
    return R"({"$type":"ForestItem","itemDataID":201,"x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y) + "}";
  }

  // The boards printed by `board`, five lines each.
  static std::vector<std::vector<std::string>> Boards(const std::string& out) {
    // Expects output made of board lines only, since any other line would count as a row and shift
    // the cells. Each board becomes one list, top row first, so cell (x, y) is at (4 - y) * 6 + x.
    // A last board with fewer than five lines is dropped.
    std::vector<std::vector<std::string>> boards;
    std::istringstream lines(out);
    std::vector<std::string> cells;
    int rows = 0;
    for (std::string line; std::getline(lines, line);) {
      std::istringstream words(line);
      for (std::string w; words >> w;) cells.push_back(w);
      if (++rows == 5) {
        boards.push_back(cells);
        cells.clear();
        rows = 0;
      }
    }
    return boards;
  }
  static int Filled(const std::vector<std::string>& board) {
    int n = 0;
    for (const auto& c : board) n += c != ".";
    return n;
  }

  fs::path dir;
};

TEST_F(SpawnerHarness, EmptyBoardHoldsTenItemsAfterFortyFiveSeconds) {
  // 44 s hold nine intervals of 4.5 s and 45 s hold ten, so the one extra second brings the tenth
  // item.
  const Result r = Run("load " + State("") + "\nboard\nwait 44\nboard\nwait 1\nboard\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto boards = Boards(r.out);
  ASSERT_EQ(boards.size(), 3u) << r.out;
  ASSERT_EQ(boards[0].size(), 30u) << r.out;
  EXPECT_EQ(Filled(boards[0]), 0) << r.out;
  EXPECT_EQ(Filled(boards[1]), 9) << r.out;
  EXPECT_EQ(Filled(boards[2]), 10) << r.out;
}

TEST_F(SpawnerHarness, HalfAnHourAwayTurnsEveryCellToForest) {
  const Result r = Run("load " + State("") + "\nwait 20\nboard\naway 1800\nboard\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto boards = Boards(r.out);
  ASSERT_EQ(boards.size(), 2u) << r.out;
  EXPECT_EQ(Filled(boards[0]), 4) << r.out;
  ASSERT_EQ(boards[1].size(), 30u);
  for (const auto& cell : boards[1]) EXPECT_EQ(cell, "201") << r.out;
}

TEST_F(SpawnerHarness, ClosedGameCatchesUpWhenItStartsAgain) {
  // 100 s closed: 22 items on the first frame after the start, 1 s kept toward the next.
  const Result r = Run("load " + State("") + "\nrestart 100\nframes 1\nboard\nwait 3.4\nboard\nwait 0.1\nboard\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto boards = Boards(r.out);
  ASSERT_EQ(boards.size(), 3u) << r.out;
  EXPECT_EQ(Filled(boards[0]), 22) << r.out;
  EXPECT_EQ(Filled(boards[1]), 22) << r.out;  // 1 s kept + 3.4 s: not yet
  // The 3.5 s waited and the 1 s kept make exactly one interval.
  EXPECT_EQ(Filled(boards[2]), 23) << r.out;
}

TEST_F(SpawnerHarness, ThreeTapsClearAForest) {
  // Top row is printed first: cell (2, 2) is the third token of the third line.
  const Result r = Run("load " + State(Forest(2, 2)) + "\nboard\ntapcell 2 2\ntapcell 2 2\nboard\ntapcell 2 2\nboard\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto boards = Boards(r.out);
  ASSERT_EQ(boards.size(), 3u) << r.out;
  const std::size_t cell = 2 * 6 + 2;
  EXPECT_EQ(boards[0][cell], "201");
  EXPECT_EQ(boards[1][cell], "201") << "two taps are not enough";
  EXPECT_NE(boards[2][cell], "201") << r.out;
  // A cleared forest leaves nothing or, by chance, a slot item, so both are accepted.
  EXPECT_TRUE(boards[2][cell] == "." || boards[2][cell] == "301") << boards[2][cell];
}

TEST_F(SpawnerHarness, SlotMachinePlaysThroughItsButton) {
  std::string items;
  for (int x = 0; x < 3; ++x)
    items += std::string(x ? "," : "") + R"({"$type":"SlotItem","itemDataID":301,"x":)" + std::to_string(x) + R"(,"y":0})";
  // Wins and losses both end with the three slot items gone: three equal prizes or nothing.
  for (int seed : {1, 2, 3, 4}) {
    // The drag starts the machine, the first wait lets its button appear, and the second lets the
    // play finish before the board is printed.
    const Result r = Run("load " + State(items) + "\ndrag 0 0 1 0\nwait 0.6\nclick SlotItemUI\nwait 1.5\nboard\n", seed);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto boards = Boards(r.out);
    ASSERT_EQ(boards.size(), 1u) << r.out;
    std::vector<std::string> filled;
    for (const auto& cell : boards[0])
      if (cell != ".") filled.push_back(cell);
    for (const auto& cell : filled) EXPECT_NE(cell, "301") << r.out;
    EXPECT_TRUE(filled.empty() || (filled.size() == 3 && filled[0] == filled[1] && filled[1] == filled[2])) << r.out;
  }
}

TEST_F(SpawnerHarness, SlowTapsDoNotClearAForest) {
  const Result r = Run("load " + State(Forest(0, 0)) + "\ntapcell 0 0\nwait 1.5\ntapcell 0 0\nwait 1.5\ntapcell 0 0\nboard\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto boards = Boards(r.out);
  ASSERT_EQ(boards.size(), 1u) << r.out;
  // Cell (0, 0) opens the last printed line, at index 24. The 1.5 s pauses exceed the forest's 1.3
  // s limit, so the third tap counts as a first one again.
  EXPECT_EQ(boards[0][4 * 6 + 0], "201") << r.out;
}

}  // namespace
