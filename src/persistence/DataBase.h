#pragma once
// The catalogue singleton: the shipped catalogues (bunnies, bonfire looks, backgrounds, board
// items, the experience table, mail texts, two web addresses) and the one live player state,
// playerData, with the save file "playerData.bin".
//
// The catalogue is data/DataBase.json, loaded once on first access. A catalogue that breaks a
// rule the game relies on (duplicate id, a chain without three levels, a dangling id, ...) is
// refused: CatalogueError() then holds one line naming the file and the entry, and the app
// exits with status 2. Lookups answer nullptr when nothing matches.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/ItemData.h"
#include "bunnies/BunnyData.h"
#include "bunnies/RandomBoxData.h"
#include "garden/background/BackgroundData.h"
#include "garden/bonfire/BonfireData.h"
#include "persistence/Fields.h"
#include "persistence/PlayerData.h"
#include "rewards/MailData.h"

namespace hg {

class DataBase {
 public:
  static constexpr const char* SAVE_FILE_NAME = "playerData.bin";
  static constexpr const char* CATALOGUE_FILE_NAME = "DataBase.json";

  // The one catalogue of the run (loaded from DataAssetDir() on first access).
  static DataBase& Instance();
  // Tests and the harness: throw the instance away; the next Instance() loads afresh
  // (first-run player state, catalogue read again from DataAssetDir()).
  static void ResetInstance();

  DataBase(const DataBase&) = delete;
  DataBase& operator=(const DataBase&) = delete;

  // The live player state; as loaded from the catalogue it is the first-run state.
  PlayerData playerData;
  std::string instagramURL;
  std::string googleStoreURL;

  // Replaces the catalogue (and the first-run player state) from a catalogue file. Returns
  // the reason when the file is refused; the instance is then left as it was.
  std::optional<std::string> LoadCatalogue(const std::filesystem::path& file);
  // The refusal of the catalogue loaded on first access, if any.
  const std::optional<std::string>& CatalogueError() const { return catalogueError_; }

  // --- Lookups (first match in array order) ---
  const ItemData* GetItemDataForID(int id) const;
  const BackgroundData* GetBackgroundDataForID(int id) const;
  const BonfireData* GetBonfireDataForID(int id) const;
  const BonfireData* GetBonfireDataForLevel(int level) const;
  const BunnyData* GetBunnyDataForID(int id) const;
  const MailData* GetMailDataForInfo(std::string_view textKor) const;

  const List<BunnyData>& GetAllBunnyData() const { return BunnyDataArray; }
  const List<BonfireData>& GetAllBonfireData() const { return bonfireDataArray; }
  const List<BackgroundData>& GetAllBackgroundData() const { return backgroundDataArray; }
  const List<ItemData>& GetAllItemData() const { return itemDataArray; }
  const List<MailData>& GetAllMailData() const { return mailDataArray; }
  std::vector<const BunnyData*> GetAllBunnyDataForRare(int rare) const;
  const BonfireLevelData& GetBonfireLevelData() const { return bonfireLevelData; }

  // --- The player state ---
  // Writes "playerData.bin" in the data folder: written to a temporary file, flushed to disk
  // and renamed over the old one, so a crash leaves either the old or the new save whole.
  // Returns false (logged) when the file could not be written; the old save is then untouched.
  bool Save();
  // Reads "playerData.bin" when it exists and overwrites the live state by the load rule.
  // An unreadable file is moved aside ("playerData.bin.unreadable-<date>") and logged; the
  // state is left as it was. Returns false only for an unreadable file.
  bool Load();
  // The player state as an indented JSON document (the keys of the save file).
  std::string GetPlayerData() const;
  // Overwrites the live state from a JSON document (missing keys keep their values, unknown
  // keys are ignored). Returns false, logged, when the text is not a JSON object.
  bool LoadPlayerData(std::string_view jsonString);
  // The compact document the save file carries.
  std::string GetPlayerDataCompact() const;

  std::filesystem::path SavePath() const;

 private:
  DataBase() = default;

  List<BunnyData> BunnyDataArray;
  List<BonfireData> bonfireDataArray;
  List<BackgroundData> backgroundDataArray;
  List<ItemData> itemDataArray;
  BonfireLevelData bonfireLevelData;
  List<MailData> mailDataArray;
  std::optional<std::string> catalogueError_;

  friend class CatalogueLoader;
};

}  // namespace hg
