/*
 * Keeps one process-wide table of layer names in which a name's index is its draw rank. The rank
 * where the overlay begins is cached beside it, and replacing the table recomputes it. Overlay
 * tests by name first resolve the rank, then compare it with that cached value.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include "platform/Log.h"

namespace hg {

namespace {

struct Table {
  std::vector<std::string> names{"Background", "Default", "Item", "HoverObject", "UI", "HUD Effect"};
  std::string overlayFrom = "HUD Effect";
  // Must match the index of overlayFrom in the initial names, since only SetSortingLayers
  // recomputes it.
  int overlayRank = 5;
};

Table& TheTable() {
  static Table t;
  return t;
}

int Find(const Table& t, std::string_view name) {
  auto it = std::find(t.names.begin(), t.names.end(), name);
  return it == t.names.end() ? -1 : static_cast<int>(it - t.names.begin());
}

}  // namespace

const std::vector<std::string>& SortingLayerNames() { return TheTable().names; }

void SetSortingLayers(std::vector<std::string> names, std::string overlayFrom) {
  Table& t = TheTable();
  t.names = std::move(names);
  t.overlayFrom = std::move(overlayFrom);
  const int r = Find(t, t.overlayFrom);
  // A missing overlay name gives one past the last index, so no listed layer counts as overlay.
  t.overlayRank = r < 0 ? static_cast<int>(t.names.size()) : r;
}

int SortingLayerRank(std::string_view name) {
  const Table& t = TheTable();
  const int r = Find(t, name);
  if (r >= 0) return r;
  static std::set<std::string, std::less<>> warned;
  if (warned.emplace(name).second) LogWarning("sprites: unknown sorting layer \"" + std::string(name) + "\", drawn as Default");
  const int d = Find(t, "Default");
  // If "Default" is missing from the table too, the sprite falls back to rank 0.
  return d < 0 ? 0 : d;
}

bool IsOverlayRank(int rank) { return rank >= TheTable().overlayRank; }
bool IsOverlayLayer(std::string_view name) { return IsOverlayRank(SortingLayerRank(name)); }

}  // namespace hg
