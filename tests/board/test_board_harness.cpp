// End to end through the harness: a saved board of equal items is loaded, dragged together
// by a scripted finger, and the board and the counters are read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "core/GameEvent.h"
#include "persistence/DataBase.h"
#include "platform/Log.h"

namespace hg {
namespace {

namespace fs = std::filesystem;

// Runs the application inside the test process with a script as its input. Each test writes a
// saved state, lets the script load and play it, and checks the printed board and the dumped JSON.
class BoardHarnessTest : public testing::Test {
 protected:
  void SetUp() override {
    SetLogToStderr(false);
    dir = fs::temp_directory_path() /
          (std::string("hg-board-") + testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    fs::remove_all(dir);
    GameEvent::Instance().Reset();
    // RunApp works on the process-wide database, so it is dropped here to keep hearts, counters
    // and items from reaching the next test.
    DataBase::ResetInstance();
    SetLogToStderr(true);
  }

  struct Result {
    int status = -1;
    std::string out, err;
  };
  Result Run(const std::string& script) {
    // The seed and the clock are fixed and the data directory is the test's own, so a run depends
    // on neither the real time nor earlier saves. The final "-" makes the script come from the
    // input stream.
    const std::vector<std::string> args{"--headless", "--seed", "7", "--now", "2026-12-24T09:00:00",
                                        "--data-dir", (dir / "data").string(), "--script", "-"};
    std::istringstream in(script);
    std::ostringstream out, err;
    Result r;
    r.status = RunApp(args, in, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
  }
  std::string Write(const std::string& name, const std::string& text) {
    const fs::path p = dir / name;
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // script loads it.
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
  // A state with `hearts` hearts (maximum 30), no infinity hearts, these counters and items.
  std::string State(int hearts, const std::string& items) {
    return R"({"hart":)" + std::to_string(hearts) +
           R"(,"overHart":0,"maxHart":30,"isInfinityHart":false,"carrot":4,"water":2,"itemList":[)" + items + "]}";
  }
  static std::string Item(int id, int x, int y) {
    return R"({"$type":"MargeItem","itemDataID":)" + std::to_string(id) + R"(,"x":)" + std::to_string(x) +
           R"(,"y":)" + std::to_string(y) + "}";
  }
  // The lines of the `board` output (top row first) and one cell of it.
  static std::vector<std::vector<std::string>> Cells(const std::string& boardText) {
    // Rows are stored as printed, top first, so on the five-row board the cell (x, y) is found at
    // [4 - y][x].
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(boardText);
    for (std::string line; std::getline(lines, line);) {
      std::istringstream words(line);
      rows.emplace_back();
      for (std::string w; words >> w;) rows.back().push_back(w);
    }
    return rows;
  }

  fs::path dir;
};

TEST_F(BoardHarnessTest, ThreeCarrotsDraggedTogetherMergeForOneHeart) {
  const std::string state = Write("three.json", State(5, Item(101, 0, 0) + "," + Item(101, 1, 0) + "," + Item(101, 2, 0)));
  const Result r = Run("load " + state + "\nboard\ndrag 0 0 2 0\nboard\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // Two boards of five lines, then the dump.
  std::istringstream text(r.out);
  std::string before, after, line;
  // Each printed board is exactly five lines; whatever follows the second one is the JSON dump.
  for (int i = 0; i < 5 && std::getline(text, line); ++i) before += line + "\n";
  for (int i = 0; i < 5 && std::getline(text, line); ++i) after += line + "\n";
  std::string dump((std::istreambuf_iterator<char>(text)), std::istreambuf_iterator<char>());

  const auto b = Cells(before);
  ASSERT_EQ(b.size(), 5u);
  for (const auto& row : b) ASSERT_EQ(row.size(), 6u) << before;
  EXPECT_EQ(b[4][0], "101");
  EXPECT_EQ(b[4][1], "101");
  EXPECT_EQ(b[4][2], "101");

  const auto a = Cells(after);
  ASSERT_EQ(a.size(), 5u) << after;
  EXPECT_EQ(a[4][0], ".") << after;
  EXPECT_EQ(a[4][1], ".") << after;
  // The merged item appears in the cell where the finger let go, here (2, 0), and the other two
  // cells are emptied.
  EXPECT_EQ(a[4][2], "102") << after;

  const auto json = nlohmann::json::parse(dump, nullptr, false);
  ASSERT_FALSE(json.is_discarded()) << dump;
  // The state began with 5 hearts, so the merge of three items cost one in total. The carrot
  // counter stays at 4 because this merge pays nothing out.
  EXPECT_EQ(json["hart"], 4);
  EXPECT_EQ(json["carrot"], 4);
  int level1 = 0;
  for (const auto& item : json["itemList"]) {
    if (item["itemDataID"] == 102) ++level1;
  }
  EXPECT_EQ(level1, 1);
}

TEST_F(BoardHarnessTest, AChainEndPaysOutACarrotAfterTwoAndAHalfSeconds) {
  const std::string state = Write("ends.json", State(5, Item(102, 0, 0) + "," + Item(102, 0, 1) + "," + Item(102, 3, 3)));
  // Dropping the third item on (0, 0) completes the group with (0, 1) and makes item 103. The two
  // waits bracket the payout: the early dump is taken at 2.3 s and the last one at 2.7 s.
  const Result r = Run("load " + state + "\ndrag 3 3 0 0\nboard\nwait 2.3\ndump " + (dir / "early.json").string() +
                       "\nwait 0.4\nboard\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream text(r.out);
  std::string first, second, line;
  for (int i = 0; i < 5 && std::getline(text, line); ++i) first += line + "\n";
  for (int i = 0; i < 5 && std::getline(text, line); ++i) second += line + "\n";
  std::string dump((std::istreambuf_iterator<char>(text)), std::istreambuf_iterator<char>());
  EXPECT_EQ(Cells(first)[4][0], "103") << first;
  // The payout uses up the item, so its cell is empty once the carrot has been counted.
  EXPECT_EQ(Cells(second)[4][0], ".") << second;
  std::ifstream earlyFile(dir / "early.json");
  const auto early = nlohmann::json::parse(earlyFile, nullptr, false);
  EXPECT_EQ(early["carrot"], 4) << "not yet paid at 2.3 s";
  const auto json = nlohmann::json::parse(dump, nullptr, false);
  ASSERT_FALSE(json.is_discarded()) << dump;
  EXPECT_EQ(json["carrot"], 5);
  EXPECT_EQ(json["hart"], 4);
}

TEST_F(BoardHarnessTest, BadCellsStopTheScript) {
  const Result r = Run("drag 0 0 6 0\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("script:1:"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("off the board"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace hg
