// The save file and the settings file: every key back after save and load, the load rule,
// atomic writes, and unreadable files kept aside.
#include <fstream>

#include "PersistenceFixture.h"
#include "persistence/GameFiles.h"
#include "persistence/Json.h"
#include "persistence/NrbfStream.h"
#include "platform/Audio.h"

namespace hg::test {
namespace {

class SaveLoad : public PersistenceTest {
 protected:
  // A state in which every stored key holds a value other than its first-run one.
  void FillEveryField() {
    PlayerData& p = pd();
    // The counters go in as a document, so they take the same path as a stored file. The later
    // steps build on this state, and a failed load ends the helper early.
    ASSERT_TRUE(db().LoadPlayerData(R"({"hart":7,"overHart":3,"maxHart":44,"carrot":9,"water":-2,"star":15})"));
    // The grant must come first: setting the current time while infinity hearts are off is
    // ignored, and the 0.1 would be lost.
    p.OnInfinityHart(600.5f);
    p.SetCurInfinityHartTime(0.1f);
    p.isDefaultLanguageSetting = p.isDefaultHartReward = p.isDefaultTutorial = true;
    p.SetLastDataTime(DateTime::FromParts(2026, 3, 4, 23, 59, 58));
    p.SetNextDailyData(DateTime::FromParts(2026, 3, 6));
    p.playTime = 1234.25f;
    p.lastVersion = "0.9.1";
    // Adding the same bunny twice gives its entry a count of 1, since a single addition would
    // leave the default 0 and prove nothing about that key.
    p.AddBunny(*db().GetBunnyDataForID(5));
    p.AddBunny(*db().GetBunnyDataForID(5));
    p.bunnyList.back()->maxMotionIndex = 2;
    p.bunnyList.back()->currentMotionIndex = 1;
    p.bunnyList.back()->motionUnlockPoint = 33;
    p.bunnySlotDataArray[1]->status = BunnySlotStatusType::SwapMode;
    p.bunnySlotDataArray[1]->currentUnlockPoint = 4;
    p.bunnyObjectDataArray[1]->bunnyID = 5;
    p.bunnyObjectDataArray[1]->status = BunnyObjectStatusType::Sleep;
    p.bunnyObjectDataArray[1]->sleepDeltaTime = 61.5f;
    p.bunnyObjectDataArray[1]->decreaseCarrotDeltaTime = 1799.75f;
    p.bunnyObjectDataArray[1]->speechbubbleDeltaTime = 3.3f;
    p.bonfire.level = 12;
    p.bonfire.curExp = 4;
    p.bonfire.makeHartDeltaTime = 179.9f;
    p.AddBonfire(*db().GetBonfireDataForID(2));
    p.bonfire.bonfireID = 2;
    p.backgroundObjectData.backgroundDataID = 3;
    // The order counts: the points activate the background and open variation 1 before that
    // variation is selected.
    p.backgroundList[2]->SetCurrentActivatePoint(80);
    p.backgroundList[2]->SetVariationUnlockPoint(60);
    p.backgroundList[2]->SetCurrentVariationIndex(1);
    p.flower.isBloom = true;
    p.flower.bloomingDeltaTime = 99.5f;
    p.flower.makeHartDeltaTime = 12.0f;
    p.itemSpawnerData.spawnDeltaTime = 4.4f;
    p.itemSpawnerData.spawnForestDeltaTime = 179.0f;
    p.doubleSpeed.count = 4;
    // The fields are written directly because Switch would spend a count and could refuse, so the
    // stored numbers would no longer be the ones chosen here.
    p.doubleSpeed.isOn = true;
    p.doubleSpeed.deltaTime = 10.5f;
    p.auto_.count = 6;
    p.auto_.deltaTime = 200;
    p.buff.isInfinity = true;
    p.buff.count = 2;
    p.googleAdmobDataArray[1]->isReady = false;
    p.googleAdmobDataArray[1]->remainingRewardDelay = 1199.5f;
    // The first-run items are dropped so that the list holds exactly the seven added below, in a
    // known order.
    p.itemList.clear();
    int x = 0;
    // One id for each of the six item kinds, then a second merge item. With six columns the
    // seventh item wraps to x 0, y 1.
    for (int id : {103, 201, 211, 301, 311, 321, 101}) {
      auto item = db().GetItemDataForID(id)->CreateItem();
      item->SetGrid(x % 6, x / 6);
      ++x;
      p.itemList.push_back(item);
    }
    // CreateItem returns the base item type, while the box list needs RandomBox, hence the cast.
    auto box = std::dynamic_pointer_cast<RandomBox>(db().GetItemDataForID(402)->CreateItem());
    box->SetGrid(5, 7);
    p.randomBoxList.push_back(box);
    p.bonfireRewardArray[0]->isdone = true;
    p.dailyRewardArray[2]->isdone = true;
    auto mail = std::make_shared<Mail>();
    // Korean, Japanese and quoted text take the save through multi-byte characters and escapes.
    mail->textKor = "선물";
    mail->textEng = "Gift \"quoted\"";
    mail->textJpn = "プレゼント";
    mail->hart = 5;
    mail->carrot = 2;
    mail->star = 1;
    mail->doubleSpeed = 1;
    mail->isRead = true;
    mail->receiptDateTimeString = "2026-03-01 08:00:00";
    p.AddMail(mail);
    p.playTimeRewardArray[0]->isdone = true;
    p.updateIcon.isShopMenu = true;
    p.updateIcon.isBonfireRewardMenu = true;
  }
};

TEST_F(SaveLoad, DocumentKeysAreTheStoredFieldsInOrder) {
  const Json doc = Json::parse(db().GetPlayerData());
  std::vector<std::string> keys;
  // Json keeps members in document order, so collecting the keys as a list tests their order as
  // well as their names. A new stored field must be added to the expected list at its place.
  for (const auto& [k, v] : doc.items()) keys.push_back(k);
  const std::vector<std::string> expected = {
      "hart", "overHart", "maxHart", "isInfinityHart", "maxInfinityHartTime", "curInfinityHartTime", "carrot", "water",
      "star", "isDefaultLanguageSetting", "isDefaultHartReward", "isDefaultTutorial", "lastDateTimeString",
      "nextDailyDateString", "playTime", "lastVersion", "bunnyList", "bunnySlotDataArray", "bunnyObjectDataArray",
      "bonfire", "bonfireDataList", "backgroundObjectData", "backgroundList", "flower", "itemSpawnerData",
      "doubleSpeed", "auto", "buff", "googleAdmobDataArray", "itemList", "randomBoxList", "bonfireRewardArray",
      "dailyRewardArray", "mailList", "playTimeRewardArray", "updateIcon"};
  EXPECT_EQ(keys, expected);
  const Json& item = doc["itemList"][0];
  // The kind has to come first in an item, so a reader going from front to back knows what to
  // create before it meets the other members.
  EXPECT_EQ(item.begin().key(), "$type");
  EXPECT_EQ(item.dump(), R"({"$type":"MargeItem","itemDataID":101,"x":1,"y":2})");
  EXPECT_NE(db().GetPlayerData().find('\n'), std::string::npos);  // indented
  EXPECT_EQ(db().GetPlayerDataCompact().find('\n'), std::string::npos);
}

TEST_F(SaveLoad, SaveThenLoadReturnsEveryKeyKindAndOrder) {
  FillEveryField();
  // The whole indented document serves as the reference, so one string comparison covers all
  // stored keys, their values and the order of the lists.
  const std::string before = db().GetPlayerData();
  ASSERT_TRUE(db().Save());
  ASSERT_TRUE(std::filesystem::exists(SaveFile()));
  // The temporary file must be gone after a successful save.
  EXPECT_FALSE(std::filesystem::exists(Dir() / "playerData.bin.tmp"));

  DataBase::ResetInstance();  // a new run: first-run state, then the file
  // Without this check the comparison after Load() could pass simply because the reset had left
  // the old state in place.
  EXPECT_NE(db().GetPlayerData(), before);
  ASSERT_TRUE(db().Load());
  EXPECT_EQ(db().GetPlayerData(), before);

  // The kinds stand in the order in which FillEveryField creates its ids, from 103 for the first
  // to 101 for the last.
  const char* kinds[] = {"MargeItem", "ForestItem", "PoketItem", "SlotItem", "MagicItem", "FullItem", "MargeItem"};
  ASSERT_EQ(pd().itemList.size(), 7u);
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_STREQ(pd().itemList[i]->StoredType(), kinds[i]);
    EXPECT_EQ(pd().itemList[i]->x, static_cast<int>(i % 6));
  }
  EXPECT_NE(dynamic_cast<SlotItem*>(pd().itemList[3].get())->SlotItemData(), nullptr);
  EXPECT_FLOAT_EQ(pd().CurInfinityHartTime(), 0.1f);
  EXPECT_EQ(pd().mailList[0]->textEng, "Gift \"quoted\"");
}

TEST_F(SaveLoad, FileIsTheStreamOfTheBase64OfTheCompactDocument) {
  ASSERT_TRUE(db().Save());
  std::ifstream in(SaveFile(), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  // The file must equal the encoding of the compact document byte for byte, so the indented form
  // must not reach the disk.
  EXPECT_EQ(bytes, EncodePlayerDataFile(db().GetPlayerDataCompact()));
  const auto text = DecodeStringStream(bytes);
  ASSERT_TRUE(text);
  // Only Base64 characters may appear once the stream layer is removed. Plain JSON would fail at
  // its first brace.
  EXPECT_EQ(text->find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
            std::string::npos);
}

TEST_F(SaveLoad, DirectTextWriterMatchesTheDocumentTree) {
  FillEveryField();
  // A tab, a control character and a byte that is not valid UTF-8 are where a hand-written writer
  // most easily departs from the library.
  pd().mailList.back()->textEng = "tab\there, quote \" and \\ and \x01 and bad \xff byte";
  // An indent of -1 gives one line and 4 the indented form. The replace handler is needed because
  // the library's default throws on the bad byte; the direct writer must put the same replacement
  // in its place.
  for (int indent : {-1, 4}) EXPECT_EQ(ToJsonText(pd(), indent), ToJson(pd()).dump(indent, ' ', false, Json::error_handler_t::replace));
  EXPECT_EQ(Setting::Instance().ToJsonText(), ToJson(Setting::Instance()).dump(4));
}

TEST_F(SaveLoad, FloatsAreWrittenShortAndReadBackExactly) {
  pd().playTime = 0.1f;
  // One third has no exact short decimal form, so enough digits must be written to recover the
  // same float.
  pd().itemSpawnerData.spawnDeltaTime = 1.0f / 3.0f;
  const Json doc = Json::parse(db().GetPlayerDataCompact());
  // Widened to a double, 0.1f would print as 0.10000000149011612. The writer must choose the
  // shortest text that still reads back as the same float.
  EXPECT_EQ(doc["playTime"].dump(), "0.1");
  ASSERT_TRUE(db().LoadPlayerData(doc.dump()));
  EXPECT_EQ(pd().playTime, 0.1f);
  EXPECT_EQ(pd().itemSpawnerData.spawnDeltaTime, 1.0f / 3.0f);
}

TEST_F(SaveLoad, LoadRuleMissingKeysKeepUnknownKeysIgnoredListsReplaced) {
  // Both values are taken before the load, because they are what the missing keys must leave
  // unchanged.
  const int maxHart = pd().MaxHart();
  const auto slots = pd().bunnySlotDataArray.size();
  // One document exercises all the rules together, and the load still reports success: a wrong
  // kind for "hart" costs only that field.
  ASSERT_TRUE(db().LoadPlayerData(R"({
      "carrot": 42,
      "someKeyOfANewerBuild": {"x": 1},
      "bonfire": {"level": 9},
      "itemList": [{"$type": "ForestItem", "itemDataID": 201, "x": 4, "y": 4, "extra": true}],
      "bunnyList": [{"id": 3}],
      "hart": "lots"
  })"));
  EXPECT_EQ(pd().Carrot(), 42);
  EXPECT_EQ(pd().MaxHart(), maxHart);                // missing: kept
  EXPECT_EQ(pd().bonfire.level, 9);                  // nested record overwritten key by key
  EXPECT_EQ(pd().bonfire.bonfireID, 1);              // ... keeping what the document lacks
  EXPECT_EQ(pd().bunnySlotDataArray.size(), slots);  // missing list: kept
  ASSERT_EQ(pd().itemList.size(), 1u);               // stored list: replaces the whole list
  EXPECT_STREQ(pd().itemList[0]->StoredType(), "ForestItem");
  ASSERT_EQ(pd().bunnyList.size(), 1u);
  EXPECT_EQ(pd().bunnyList[0]->id, 3);
  EXPECT_EQ(pd().bunnyList[0]->count, 0);  // entries start from the record's defaults
  EXPECT_GT(pd().HartPool(), 0);           // a value of the wrong kind is ignored
}

TEST_F(SaveLoad, NumbersBeyondAFloatKeepTheCurrentValue) {
  pd().playTime = 12.5f;
  pd().flower.bloomingDeltaTime = 3.0f;
  // 1e39 is a valid double but exceeds the largest float, about 3.4e38. Converting it would lose
  // the number, so the field keeps its value, in nested records too, and the load succeeds.
  ASSERT_TRUE(db().LoadPlayerData(R"({"playTime": 1e39, "flower": {"bloomingDeltaTime": -1e300}})"));
  EXPECT_EQ(pd().playTime, 12.5f);
  EXPECT_EQ(pd().flower.bloomingDeltaTime, 3.0f);
  // The tree reader (settings, catalogue) follows the same rule.
  Setting& s = Setting::Instance();
  const float music = s.musicVolum;
  // The valid second key shows that a refused number does not stop the rest of the document from
  // loading.
  ASSERT_TRUE(s.LoadJsonText(R"({"musicVolum": 1e39, "sfxVolum": -3.5})"));
  EXPECT_EQ(s.musicVolum, music);
  EXPECT_EQ(s.sfxVolum, -3.5f);
}

TEST_F(SaveLoad, EntriesOfUnknownOrMissingKindTakeTheCatalogueKindOrAreSkipped) {
  // A kind that is unknown or absent is taken from the catalogue by id, so 101 becomes a merge
  // item and 311 a magic item. Id 9999 has no catalogue entry to fall back on.
  ASSERT_TRUE(db().LoadPlayerData(R"({"itemList": [
      {"$type": "GoldItem", "itemDataID": 101, "x": 0, "y": 0},
      {"itemDataID": 311, "x": 1, "y": 0},
      {"itemDataID": 9999, "x": 2, "y": 0},
      7,
      {"$type": "MargeItem", "itemDataID": 133, "x": 3, "y": 0}]})"));
  ASSERT_EQ(pd().itemList.size(), 3u);  // the dangling id and the non-object are left out
  EXPECT_STREQ(pd().itemList[0]->StoredType(), "MargeItem");
  EXPECT_STREQ(pd().itemList[1]->StoredType(), "MagicItem");
  // The skipped entries leave no gap: 133 stands fifth in the document and ends up at index 2.
  EXPECT_EQ(pd().itemList[2]->itemDataID, 133);
}

TEST_F(SaveLoad, NotAnObjectLoadsNothing) {
  const std::string before = db().GetPlayerData();
  // "42", "null" and "[]" are valid JSON but not objects, while "{\"hart\":" breaks off after a
  // known key. All must be refused before a field changes.
  for (const char* bad : {"", "[]", "{\"hart\":", "42", "null"}) EXPECT_FALSE(db().LoadPlayerData(bad)) << bad;
  EXPECT_EQ(db().GetPlayerData(), before);
}

TEST_F(SaveLoad, NoFileLeavesTheFirstRunState) {
  const std::string before = db().GetPlayerData();
  // A missing file is a normal first run and counts as success, so a false result is left for
  // files that exist but cannot be read.
  EXPECT_TRUE(db().Load());
  EXPECT_EQ(db().GetPlayerData(), before);
}

TEST_F(SaveLoad, FailedWriteLeavesTheOldSaveWhole) {
  pd().SetCarrot(11);
  ASSERT_TRUE(db().Save());
  std::ifstream in(SaveFile(), std::ios::binary);
  const std::string old((std::istreambuf_iterator<char>(in)), {});

  // The two points stop the save before the temporary file exists and after it is written. In both
  // cases the real file must still hold its old bytes.
  for (auto point : {WriteFailPoint::BeforeTemporary, WriteFailPoint::AfterTemporaryWrite}) {
    pd().SetCarrot(99);
    SetWriteFailPointForTests(point);
    EXPECT_FALSE(db().Save());
    // The fail point stays set until cleared, and the successful save further down needs it off.
    SetWriteFailPointForTests(WriteFailPoint::None);
    std::ifstream again(SaveFile(), std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), old);
  }
  // The next run reads the old save, not the half-finished temporary file.
  DataBase::ResetInstance();
  ASSERT_TRUE(db().Load());
  // 11 is the last value saved successfully. Reading 99 would mean a failed save had reached the
  // file.
  EXPECT_EQ(pd().Carrot(), 11);
  // And the next successful save replaces both.
  pd().SetCarrot(12);
  ASSERT_TRUE(db().Save());
  // The temporary file left by the second failure must not block the next save or remain after it.
  EXPECT_FALSE(std::filesystem::exists(Dir() / "playerData.bin.tmp"));
}

TEST_F(SaveLoad, UnreadableSaveIsMovedAsideAndNeverOverwritten) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Each case gets one layer further than the one before: the stream, then Base64, then JSON, and
  // last a well-formed file of the wrong kind.
  const Case cases[] = {
      {"not a stream", "hello, I am not a save"},
      {"not Base64", EncodeStringStream("%%%")},
      {"not JSON", EncodePlayerDataFile("{\"hart\": 3")},
      {"settings instead of a save", EncodeSettingFile("{\"musicVolum\": 0}")},
  };
  for (const auto& c : cases) {
    // The folder is emptied for each case, otherwise the files kept aside earlier would be counted
    // again below.
    std::filesystem::remove_all(Dir());
    std::filesystem::create_directories(Dir());
    std::ofstream(SaveFile(), std::ios::binary) << c.bytes;
    // The reset comes after the bad file is in place and before the reference is taken, so
    // firstRun describes a state that no load has touched.
    DataBase::ResetInstance();
    const std::string firstRun = db().GetPlayerData();
    EXPECT_FALSE(db().Load()) << c.what;
    EXPECT_EQ(db().GetPlayerData(), firstRun) << c.what;
    EXPECT_FALSE(std::filesystem::exists(SaveFile())) << c.what;
    int aside = 0;
    for (const auto& e : std::filesystem::directory_iterator(Dir())) {
      // The time in the name comes from the device clock. Only the beginning is compared, so an
      // ending added to keep names apart would still match.
      if (e.path().filename().string().rfind("playerData.bin.unreadable-20260305-090730", 0) == 0) {
        ++aside;
        std::ifstream in(e.path(), std::ios::binary);
        // The kept file must hold the original bytes, so that nothing of the player's data is lost
        // by moving it.
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), c.bytes) << c.what;
      }
    }
    EXPECT_EQ(aside, 1) << c.what;
    ASSERT_TRUE(db().Save());  // the next save writes a fresh file beside the kept one
  }
}

TEST_F(SaveLoad, FolderWhereTheSaveBelongsIsMovedAsideWithoutACrash) {
  // A folder stands at the path of the save, so opening it as a file cannot work, and saving over
  // it would fail too unless Load() moves it away first.
  std::filesystem::create_directories(SaveFile());
  const std::string firstRun = db().GetPlayerData();
  EXPECT_FALSE(db().Load());
  EXPECT_EQ(db().GetPlayerData(), firstRun);
  EXPECT_FALSE(std::filesystem::exists(SaveFile()));
  ASSERT_TRUE(db().Save());
  EXPECT_TRUE(std::filesystem::is_regular_file(SaveFile()));

  std::string why;
  // Reading a folder must give an empty result with a reason in why, and no exception.
  EXPECT_FALSE(ReadWholeFile(Dir(), &why).has_value());
  EXPECT_FALSE(why.empty());
}

// Adds nothing to the shared fixture and only gives the settings tests their own group name.
class Settings : public PersistenceTest {};

TEST_F(Settings, FirstRunValuesComeFromTheDataFileAndReachTheMixer) {
  // The mixer is cleared before the settings are first used here, so the levels found below were
  // put there by the settings and are not left over.
  AudioMixer::Instance().Reset();
  Setting& s = Setting::Instance();
  EXPECT_FLOAT_EQ(s.musicVolum, -6.0f);
  EXPECT_EQ(s.Language(), LanguageType::ENG);
  EXPECT_FLOAT_EQ(AudioMixer::Instance().GetFloat("Music"), -6.0f);
  EXPECT_FLOAT_EQ(AudioMixer::Instance().GetFloat("SFX"), s.sfxVolum);
}

TEST_F(Settings, SaveThenLoadWithKeysInOrder) {
  Setting& s = Setting::Instance();
  s.musicVolum = -20;
  s.sfxVolum = -80;
  s.SetLanguage(LanguageType::JPN);
  s.SetLastSaveDateTimeString("2024-03-05 09:07:00");
  ASSERT_TRUE(s.Save());
  // The lambda reads the file in place and closes its stream on return, before the later steps
  // touch the settings again.
  const auto decoded = DecodeGameFile([&] {
    std::ifstream in(SettingFile(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }());
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->kind, GameFileKind::Setting);
  // The text is compared whole, which fixes the key order, the indent of four, the decimal point
  // on floats and the language stored as a number, 2 for JPN.
  EXPECT_EQ(decoded->json,
            "{\n    \"musicVolum\": -20.0,\n    \"sfxVolum\": -80.0,\n    \"lastSaveDateTimeString\": \"2024-03-05 "
            "09:07:00\",\n    \"language\": 2\n}");

  // Both objects are reset, so the values checked below can come only from the file, and Load()
  // has to pass the volumes on to the mixer again.
  Setting::ResetInstance();
  AudioMixer::Instance().Reset();
  Setting& again = Setting::Instance();
  ASSERT_TRUE(again.Load());
  EXPECT_FLOAT_EQ(again.musicVolum, -20);
  EXPECT_FALSE(again.IsOnSfx());  // exactly -80 is off
  EXPECT_TRUE(again.IsOnMusic());
  EXPECT_EQ(again.Language(), LanguageType::JPN);
  // The getter gives a display form: the seconds are dropped and two spaces stand between date and
  // time. The stored text keeps its seconds, as the decoded file shows.
  EXPECT_EQ(again.LastSaveDateTimeString(), "2024-03-05  09:07");
  EXPECT_FLOAT_EQ(AudioMixer::Instance().GetFloat("Music"), -20.0f);
  EXPECT_FLOAT_EQ(AudioMixer::Instance().GetFloat("SFX"), -80.0f);
}

TEST_F(Settings, NoCloudSaveShowsADashAndLanguageSetterRaisesOnce) {
  Setting& s = Setting::Instance();
  // Before a first save time is stored the getter returns a dash, so callers must not parse its
  // result as a date.
  EXPECT_EQ(s.LastSaveDateTimeString(), "-");
  int raised = 0;
  GameEvent::Instance().OnUpdateLanguageSetting.Set(this, [&] { ++raised; });
  s.SetLanguage(LanguageType::KOR);
  EXPECT_EQ(raised, 1);
}

TEST_F(Settings, FileWithoutLanguageKeepsTheLanguage) {
  // The file has both volumes but no language key. Load() must take the volumes and leave the
  // language as it was, not fall back to the number 0.
  std::ofstream(SettingFile(), std::ios::binary) << EncodeSettingFile("{\"musicVolum\": -30, \"sfxVolum\": -10}");
  Setting& s = Setting::Instance();
  ASSERT_TRUE(s.Load());
  EXPECT_FLOAT_EQ(s.musicVolum, -30);
  EXPECT_EQ(s.Language(), LanguageType::ENG);
}

TEST_F(Settings, UnreadableFileIsMovedAsideAndFirstRunValuesKept) {
  std::ofstream(SettingFile(), std::ios::binary) << "garbage";
  Setting& s = Setting::Instance();
  EXPECT_FALSE(s.Load());
  EXPECT_FALSE(std::filesystem::exists(SettingFile()));
  // The settings follow the same rule as the save: the bad file is renamed with the time of the
  // device clock and not deleted.
  EXPECT_TRUE(std::filesystem::exists(Dir() / "setting.text.unreadable-20260305-090730"));
  EXPECT_FLOAT_EQ(s.musicVolum, -6.0f);
}

}  // namespace
}  // namespace hg::test
