#pragma once
// Sorting layers: named draw groups, drawn in the order of one project-wide table. Sprites
// draw by (layer, order, creation). Layers from the overlay layer on ("HUD Effect": flying
// icons and effects that travel to the counters) draw above the screen controls; the
// others draw below them.
#include <string>
#include <string_view>
#include <vector>

namespace hg {

// The table, in draw order.
const std::vector<std::string>& SortingLayerNames();
// Replaces the table (tests, tuning); the overlay layer is kept by name if still present.
void SetSortingLayers(std::vector<std::string> names, std::string overlayFrom = "HUD Effect");
// Place in the table; an unknown name counts as "Default" (logged once per name).
int SortingLayerRank(std::string_view name);
// True when sprites of this layer draw above the screen controls.
bool IsOverlayLayer(std::string_view name);
bool IsOverlayRank(int rank);

}  // namespace hg
