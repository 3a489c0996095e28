#pragma once
// Builds the item spawner into the home page: the "ItemSpawner" object with its spawn table
// (data/ItemSpawnerData.json) and the catalogue's forest entry, and the thin bar toward the
// next item just above the board.
#include <string>

#include "board/ItemSpawnerData.h"
#include "platform/Math.h"
#include "platform/Scene.h"

namespace hg {

class Inventory;
class ItemSpawner;
class ForestItemData;

// Registers the object templates of the forest, pocket, slot, magic and full items. Call it
// before the board places its stored items (calling it again changes nothing).
void RegisterSpawnTemplates();

// Owns the spawn table the spawner reads, for as long as the scene lives.
class SpawnTableAsset : public Component {
 public:
  ItemSpawnerData table;
  // Why the shipped table was refused (empty when it loaded).
  std::string error;
};

struct SpawnerLayout {
  // The thin bar's centre, relative to the board object (world units), and its size (px).
  Vec2 sliderOffset{0, 4.34f};
  Vec2 sliderSize{560, 14};
};

// The first forest entry of the catalogue, or nullptr.
const ForestItemData* FindForestItemData();

// Makes the spawner under `parent` (the home page) for the board `board`; the board must
// have been built first.
ItemSpawner& BuildSpawner(SceneObject& parent, Inventory& board, const SpawnerLayout& layout = {});

}  // namespace hg
