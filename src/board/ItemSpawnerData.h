#pragma once
// The spawn table of the merge board: which catalogue entries the spawner puts on the board
// and how often. Each row has two weights, one for normal play and one while the buff runs;
// the order of the rows matters for the draw.
//
// The table ships as data/ItemSpawnerData.json:
//   { "spawnItemArray": [ { "itemData": <catalogue id>, "normalWeight": 40, "buffWeight": 20 }, ... ] }
// Weights are whole numbers (the draw rounds its target to a whole number, so whole weights
// guarantee that a row is always found).
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hg {

class ItemData;
class DataBase;

// The one weighted draw of the game (spawn table, slot prizes, random-box rarity):
//   total  = the weights summed in table order, in single precision;
//   target = total * r rounded to the nearest whole number, halves to the even neighbour;
//   the first row whose running sum is at least target wins.
// `r` is a uniform number in [0, 1], both ends included. Returns the winning index, or -1
// when no row qualifies (an empty table, or weights that do not add up to a whole number).
float RoundHalfToEven(float value);

template <class Weights>
int DrawWeightedIndex(const Weights& weights, float r) {
  float total = 0;
  for (const auto& w : weights) total += static_cast<float>(w);
  const float target = RoundHalfToEven(total * r);
  float sum = 0;
  int index = 0;
  for (const auto& w : weights) {
    sum += static_cast<float>(w);
    if (sum >= target) return index;
    ++index;
  }
  return -1;
}

class ItemSpawnerData {
 public:
  struct SpawnItem {
    const ItemData* itemData = nullptr;
    float normalWeight = 0;  // weight while the buff is off
    float buffWeight = 0;    // weight while the buff is on

    float Weight(bool buffOn) const { return buffOn ? buffWeight : normalWeight; }
    // The weight for the player's buff as it is now (read at every draw).
    float Weight() const;
  };

  std::vector<SpawnItem> spawnItemArray;

  // The weights of the active set, in table order.
  std::vector<float> Weights(bool buffOn) const;
  // The weighted draw over the table with the random number r in [0, 1]; nullptr when no
  // row qualifies.
  const ItemData* Draw(bool buffOn, float r) const;

  // Reads a table from JSON text, resolving catalogue ids through `catalogue`. A refused
  // table gives the reason (naming the bad row) and leaves `out` as it was.
  static std::optional<std::string> Parse(std::string_view text, const DataBase& catalogue, ItemSpawnerData& out);
  static std::optional<std::string> LoadFile(const std::filesystem::path& file, const DataBase& catalogue,
                                             ItemSpawnerData& out);

  static constexpr const char* FILE_NAME = "ItemSpawnerData.json";
};

}  // namespace hg
