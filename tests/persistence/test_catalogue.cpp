// The shipped catalogue, its lookups, and the refusal of catalogues that break the game's rules.
#include <fstream>
#include <set>

#include "PersistenceFixture.h"
#include "persistence/Json.h"

namespace hg::test {
namespace {

// Checks the shipped game catalogue and then feeds the loader damaged copies of it. The shipped
// file is parsed, edited in memory, written to the test's own data folder and loaded from there,
// so the original is never changed. Loading returns one line of text when it refuses a catalogue
// and nothing when it accepts it. A refusal must leave the catalogue loaded before in place, which
// the table of broken cases checks after every entry.
class Catalogue : public PersistenceTest {
 protected:
  // Parses the file anew on each call, so an edit made for one case cannot leak into the next.
  Json Shipped() {
    std::ifstream in(DataAssetDir() / "DataBase.json");
    return Json::parse(in);
  }
  // Writes a catalogue variant and loads it; the refusal line, if any.
  std::optional<std::string> LoadVariant(const Json& catalogue) {
    const auto file = Dir() / "DataBase.json";
    // The stream is a temporary that closes at the end of this statement; the text is therefore
    // completely on disk before the load on the next line.
    std::ofstream(file) << catalogue.dump(2);
    return db().LoadCatalogue(file);
  }
  // Returns a pointer into the given catalogue, so writing through it edits that catalogue, or
  // null when no entry has the id. The callers use the result unchecked and so pass ids that the
  // shipped file contains.
  static Json* ItemEntry(Json& catalogue, int id) {
    for (auto& e : catalogue["itemDataArray"])
      if (e["id"] == id) return &e;
    return nullptr;
  }
};

TEST_F(Catalogue, ShippedCatalogueLoadsAndMeetsTheFirstRunExpectations) {
  ASSERT_FALSE(db().CatalogueError().has_value()) << *db().CatalogueError();
  // One three-level chain per resource, pictures of its own at every level.
  std::set<std::string> objects;
  for (const auto& d : db().GetAllItemData()) {
    if (const auto* m = dynamic_cast<const MargeItemData*>(d.get())) {
      ASSERT_EQ(m->levelDataArray.size(), 3u);
      // An item's level is also its index in its own chain, so each item must find itself there.
      EXPECT_EQ(m->levelDataArray[m->level], m);
      // Only level 2, the last of the three, may have no next item; a gap at a lower level would
      // end the chain early.
      EXPECT_EQ(m->GetNextLevelItemData() == nullptr, m->level == 2);
      objects.insert(m->itemObject);
      EXPECT_EQ(m->texture.rfind("emoji:", 0), 0u) << m->id;
    }
  }
  EXPECT_EQ(objects, (std::set<std::string>{"MargeCarrotObject", "MargeWaterObject", "MargeFirewoodObject",
                                            "MargeFlowerObject"}));
  std::set<std::string> kinds;
  for (const auto& d : db().GetAllItemData()) kinds.insert(d->KindName());
  EXPECT_EQ(kinds, (std::set<std::string>{"MargeItemData", "ForestItemData", "PoketItemData", "SlotItemData",
                                          "MagicItemData", "FullItemData", "RandomBoxData"}));

  const PlayerData& p = pd();
  EXPECT_GT(p.MaxHart(), 0);
  EXPECT_GT(p.Hart(), 0);
  EXPECT_EQ(p.bunnySlotDataArray.size(), p.bunnyObjectDataArray.size());
  // The first slot must be open in a new game, and each slot needs a matching object entry, which
  // the line above compares by count.
  EXPECT_EQ(p.bunnySlotDataArray[0]->status, BunnySlotStatusType::Unlock);
  EXPECT_GE(p.bonfire.level, 1);
  EXPECT_NE(p.GetBonfireDataForID(p.bonfire.bonfireID), nullptr);
  EXPECT_EQ(p.backgroundList.size(), db().GetAllBackgroundData().size());
  EXPECT_NE(p.GetBackgroundForDataID(p.backgroundObjectData.backgroundDataID), nullptr);
  EXPECT_EQ(p.googleAdmobDataArray.size(), 5u);
  EXPECT_FALSE(p.bonfireRewardArray.empty());
  EXPECT_FALSE(p.dailyRewardArray.empty());
  EXPECT_FALSE(p.playTimeRewardArray.empty());
  for (const auto& item : p.itemList) EXPECT_NE(const_cast<Item&>(*item).Data(), nullptr);
}

// Entry k holds the experience for the step from level k to k + 1. The sum over 1 to 9 therefore
// leads from level 1 to 10, and 999 entries end at index 998, the step to level 999. Entry 0 is
// left out of the sums.
TEST_F(Catalogue, ExperienceTableMatchesItsBreakpoints) {
  const auto& table = db().GetBonfireLevelData().MaxExpArray();
  ASSERT_EQ(table.size(), 999u);
  BonfireLevelData built;
  built.CreateData();
  // The shipped table has to equal the one CreateData builds, so a change to either one needs the
  // same change to the other.
  EXPECT_EQ(built.maxExpArray, table);
  long sum = 0;
  for (int k = 1; k < 10; ++k) sum += table[k];
  EXPECT_EQ(sum, 45);  // level 1 to 10
  for (int k = 10; k < 999; ++k) sum += table[k];
  EXPECT_EQ(sum, 126495);  // level 1 to 999
}

TEST_F(Catalogue, LookupsFindTheFirstMatchOrNothing) {
  EXPECT_EQ(db().GetBunnyDataForID(1)->nameEng, "Snowball");
  EXPECT_EQ(db().GetBunnyDataForID(999), nullptr);
  EXPECT_TRUE(db().GetAllBunnyDataForRare(77).empty());
  for (const auto* b : db().GetAllBunnyDataForRare(3)) EXPECT_EQ(b->rarity, 3);
  EXPECT_EQ(db().GetBonfireDataForLevel(1)->id, 1);
  // There is no nearest match: a level without a bonfire of its own gives null, even though level
  // 1 exists.
  EXPECT_EQ(db().GetBonfireDataForLevel(2), nullptr);
  const auto& mail = *db().GetAllMailData().front();
  EXPECT_EQ(db().GetMailDataForInfo(mail.textKor), &mail);
  std::string oneOff = mail.textKor;
  // Changes only the last byte, so the text keeps its length and nearly all of its content; a
  // lookup by length or by beginning would wrongly find the mail.
  oneOff.back() = '?';
  EXPECT_EQ(db().GetMailDataForInfo(oneOff), nullptr);
}

TEST_F(Catalogue, NamesFollowTheLanguage) {
  const BunnyData& b = *db().GetBunnyDataForID(1);
  Setting::Instance().SetLanguage(LanguageType::KOR);
  EXPECT_EQ(b._name(), b.nameKor);
  Setting::Instance().SetLanguage(LanguageType::ENG);
  EXPECT_EQ(b._name(), b.nameEng);
  Setting::Instance().SetLanguage(static_cast<LanguageType>(7));  // any other value reads as Japanese
  EXPECT_EQ(b._name(), b.nameJpn);
}

TEST_F(Catalogue, BrokenCataloguesAreRefusedWithOneLineNamingTheEntry) {
  // One way to damage the catalogue and a part of the refusal line it must produce.
  struct Case {
    const char* what;
    // Null stands for the case that cannot be made by editing valid JSON; the loop writes a
    // cut-off text for it instead.
    void (*edit)(Json&);
    const char* expect;  // part of the line
  };
  const Case cases[] = {
      {"duplicate item id", [](Json& c) { c["itemDataArray"].push_back(c["itemDataArray"][0]); },
       "itemDataArray entry 101 (MargeItemData): duplicate id"},
      {"two-level chain",
       [](Json& c) {
         // All three members of the chain get the same shortened list, so they still agree with
         // each other and the number of levels is the rule that fails.
         for (auto& e : c["itemDataArray"])
           if (e["id"] == 101 || e["id"] == 102 || e["id"] == 103) e["levelDataArray"] = {101, 102};
       },
       "levelDataArray has 2 levels; a chain needs 3"},
      {"dangling chain id", [](Json& c) { ItemEntry(c, 103)->at("levelDataArray")[2] = 999; },
       "names item 999, which does not exist"},
      {"dangling forest slot item", [](Json& c) { (*ItemEntry(c, 201))["slotItemData"] = 555; },
       "itemDataArray entry 201 (ForestItemData): slotItemData names item 555"},
      {"unknown kind", [](Json& c) { (*ItemEntry(c, 321))["$type"] = "GoldItemData"; }, "unknown kind \"GoldItemData\""},
      {"duplicate bunny", [](Json& c) { c["BunnyDataArray"].push_back(c["BunnyDataArray"][0]); },
       "BunnyDataArray entry 1: duplicate id"},
      {"short slot table",
       [](Json& c) {
         // Each call removes the first remaining row, so two calls leave the 2 rows named in the
         // expected line, one fewer than the minimum of 3.
         ItemEntry(c, 301)->at("slotArray").erase(0);
         ItemEntry(c, 301)->at("slotArray").erase(0);
       },
       "slotArray has 2 rows; it needs at least 3"},
      {"first-run bonfire not owned", [](Json& c) { c["playerData"]["bonfire"]["bonfireID"] = 2; },
       "playerData: bonfire: bonfireID 2 is not in bonfireDataList"},
      {"first-run item unknown", [](Json& c) { c["playerData"]["itemList"][0]["itemDataID"] = 4242; },
       "playerData: itemList: item 4242 does not exist"},
      {"four advert records", [](Json& c) { c["playerData"]["googleAdmobDataArray"].erase(0); },
       "googleAdmobDataArray needs one entry per advert reward type"},
      {"not JSON", nullptr, "not valid JSON"},
  };
  for (const auto& c : cases) {
    std::optional<std::string> error;
    if (c.edit) {
      Json catalogue = Shipped();
      c.edit(catalogue);
      error = LoadVariant(catalogue);
    } else {
      const auto file = Dir() / "DataBase.json";
      std::ofstream(file) << "{ \"itemDataArray\": [";
      error = db().LoadCatalogue(file);
    }
    // Stops the test here if a damaged catalogue was accepted, since the checks below read the
    // text.
    ASSERT_TRUE(error.has_value()) << c.what;
    EXPECT_NE(error->find(c.expect), std::string::npos) << c.what << ": " << *error;
    EXPECT_NE(error->find("DataBase.json"), std::string::npos) << *error;
    // The refusal has to stay on a single line, even when the JSON parser supplied part of the
    // wording.
    EXPECT_EQ(error->find('\n'), std::string::npos) << *error;
    // The refused catalogue left the loaded one in place.
    EXPECT_NE(db().GetItemDataForID(101), nullptr) << c.what;
  }
}

TEST_F(Catalogue, MissingCatalogueIsReportedAtFirstAccess) {
  // The folder is changed before the reset, because the next access creates a new database and
  // loads its catalogue from wherever the folder points then. TearDown puts the usual folder back.
  SetDataAssetDir(Dir() / "nowhere");
  DataBase::ResetInstance();
  // Creating the database must not throw or stop the program when the file is missing; the error
  // is kept for the caller to ask for.
  ASSERT_TRUE(db().CatalogueError().has_value());
  EXPECT_NE(db().CatalogueError()->find("DataBase.json"), std::string::npos);
}

}  // namespace
}  // namespace hg::test
