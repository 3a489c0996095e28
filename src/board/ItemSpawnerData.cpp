// The spawn table: the weighted draw and reading the table from its data file.
#include "board/ItemSpawnerData.h"

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "board/ItemData.h"
#include "persistence/DataBase.h"

namespace hg {

// Works from the floor, so negatives follow the same rule: 2.5 gives 2, 3.5 gives 4 and -2.5 gives
// -2. Infinities and NaN pass through unchanged.
float RoundHalfToEven(float value) {
  if (!std::isfinite(value)) return value;
  const float lower = std::floor(value);
  const float diff = value - lower;
  if (diff > 0.5f) return lower + 1.0f;
  if (diff < 0.5f) return lower;
  // Exactly half way: take the even neighbour.
  return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

float ItemSpawnerData::SpawnItem::Weight() const { return Weight(DataBase::Instance().playerData.buff.IsOn()); }

std::vector<float> ItemSpawnerData::Weights(bool buffOn) const {
  std::vector<float> weights;
  weights.reserve(spawnItemArray.size());
  for (const auto& row : spawnItemArray) weights.push_back(row.Weight(buffOn));
  return weights;
}

const ItemData* ItemSpawnerData::Draw(bool buffOn, float r) const {
  // Same rule as DrawWeightedIndex, without building a list of weights.
  float total = 0;
  for (const auto& row : spawnItemArray) total += row.Weight(buffOn);
  // The target is a position along the summed weights. With weights 10, 30, 60 and r = 0.25 it is
  // 25; the running sums are 10, then 40, so the second row wins.
  const float target = RoundHalfToEven(total * r);
  float sum = 0;
  for (const auto& row : spawnItemArray) {
    sum += row.Weight(buffOn);
    // A later row of weight 0 leaves the sum as it was and so cannot be the one that reaches the
    // target.
    if (sum >= target) return row.itemData;
  }
  // Reached with an empty table, or when the target lies above the total, as with r well over 1.
  return nullptr;
}

namespace {

using JsonDoc = nlohmann::ordered_json;

// Returns nullopt on success and a message naming the row otherwise. A missing key counts as
// weight 0; out is left alone on failure.
std::optional<std::string> ReadWeight(const JsonDoc& row, const char* key, std::size_t index, float& out) {
  const auto it = row.find(key);
  if (it == row.end()) {
    out = 0;
    return std::nullopt;
  }
  if (!it->is_number()) return "row " + std::to_string(index) + ": \"" + key + "\" is not a number";
  const double w = it->get<double>();
  if (!std::isfinite(w) || w < 0) return "row " + std::to_string(index) + ": \"" + key + "\" must be 0 or more";
  // Whole weights keep the total whole, so for r up to 1 the rounding in Draw cannot lift the
  // target past it; a total of 1.7 at r = 1 would round to 2 and match no row.
  if (w != std::floor(w)) return "row " + std::to_string(index) + ": \"" + key + "\" must be a whole number";
  if (w > 1.0e6) return "row " + std::to_string(index) + ": \"" + key + "\" is too large";
  out = static_cast<float>(w);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ItemSpawnerData::Parse(std::string_view text, const DataBase& catalogue,
                                                  ItemSpawnerData& out) {
  // With exceptions off, malformed text comes back as a discarded value.
  JsonDoc doc = JsonDoc::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::string("not a JSON object");
  const auto arr = doc.find("spawnItemArray");
  if (arr == doc.end() || !arr->is_array()) return std::string("\"spawnItemArray\" is missing or not a list");
  // Filled on the side and moved into out at the end, so a failed parse leaves the caller's table
  // as it was.
  ItemSpawnerData table;
  float normalTotal = 0, buffTotal = 0;
  for (std::size_t i = 0; i < arr->size(); ++i) {
    const JsonDoc& row = (*arr)[i];
    if (!row.is_object()) return "row " + std::to_string(i) + ": not an object";
    const auto id = row.find("itemData");
    if (id == row.end() || !id->is_number_integer())
      return "row " + std::to_string(i) + ": \"itemData\" must be a catalogue id";
    const long long rawId = id->get<long long>();
    // The range is tested before narrowing: 4294967297 cast to int could become 1 and pick a wrong
    // entry.
    const ItemData* data = rawId >= INT32_MIN && rawId <= INT32_MAX ? catalogue.GetItemDataForID(static_cast<int>(rawId))
                                                                    : nullptr;
    if (!data) return "row " + std::to_string(i) + ": no catalogue entry with id " + std::to_string(rawId);
    SpawnItem item;
    item.itemData = data;
    if (auto e = ReadWeight(row, "normalWeight", i, item.normalWeight)) return e;
    if (auto e = ReadWeight(row, "buffWeight", i, item.buffWeight)) return e;
    normalTotal += item.normalWeight;
    buffTotal += item.buffWeight;
    table.spawnItemArray.push_back(item);
  }
  if (table.spawnItemArray.empty()) return std::string("\"spawnItemArray\" is empty");
  // Each column needs its own check because Draw sums just one of them; at a total of 0 the target
  // is 0 and the first row would win each time.
  if (normalTotal <= 0) return std::string("the normal weights add up to 0");
  if (buffTotal <= 0) return std::string("the buff weights add up to 0");
  out = std::move(table);
  return std::nullopt;
}

std::optional<std::string> ItemSpawnerData::LoadFile(const std::filesystem::path& file, const DataBase& catalogue,
                                                     ItemSpawnerData& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return file.string() + ": cannot be read";
  std::ostringstream ss;
  ss << in.rdbuf();
  // Parse's message names the row at most, so the path is added here.
  if (auto e = Parse(ss.str(), catalogue, out)) return file.string() + ": " + *e;
  return std::nullopt;
}

}  // namespace hg
