// The direct text reader of the save path agrees with the document-tree reader on every document,
// and accepts exactly the texts the JSON library accepts.
#include "PersistenceFixture.h"
#include "persistence/Json.h"
#include "persistence/JsonText.h"

namespace hg::test {
namespace {

class JsonTextReader : public PersistenceTest {
 protected:
  // Loads the document both ways onto fresh first-run states and compares what they hold.
  void ExpectSameResult(const std::string& doc) {
    // Only the two local objects are compared. The shared state behind db() just supplies the
    // starting document, so a test may fill it first and both readers then begin from that
    // content.
    PlayerData viaTree;
    PlayerData viaText;
    // Both objects take the same full document before the one under test, so a key that doc lacks
    // must still hold its earlier value in each. A reader that resets missing keys would differ
    // here.
    const Json first = Json::parse(db().GetPlayerDataCompact());
    FromJson(first, viaTree);
    ASSERT_TRUE(FromJsonText(db().GetPlayerDataCompact(), viaText));
    // The false argument turns off exceptions: a syntax error gives a discarded value, and the
    // next check then reports the text that caused it.
    const Json j = Json::parse(doc, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << doc;
    FromJson(j, viaTree);
    ASSERT_TRUE(FromJsonText(doc, viaText)) << doc;
    // One writer serves both sides, so a difference can come only from the reading. A field the
    // writer leaves out would not be compared.
    EXPECT_EQ(ToJsonText(viaText, 2), ToJsonText(viaTree, 2)) << doc;
  }
};

TEST_F(JsonTextReader, AgreesWithTheTreeReader) {
  // These changes must come before the array, because its first two entries are produced from the
  // current state when the array is built. The quotes, backslash and newline make the writer use
  // escapes that both readers must undo.
  pd().SetCarrot(12);
  pd().mailList.push_back(std::make_shared<Mail>());
  pd().mailList.back()->textJpn = "庭 \"quoted\" \\ back\nslash";
  // The texts press on the points where two readers could part: values of the wrong kind, unknown
  // keys with nested content, "$type" after other members, numbers beyond the integer and float
  // ranges, and a key given twice.
  const std::string cases[] = {
      db().GetPlayerDataCompact(),
      db().GetPlayerData(),
      R"({"carrot": 42, "someKeyOfANewerBuild": {"x": [1, {"y": [[]]}, "z"]}, "bonfire": {"level": 9},
          "hart": "lots", "maxHart": true, "star": null, "water": [1], "flower": 3, "bunnyList": {"id": 1}})",
      R"({"itemList": [{"$type": "GoldItem", "itemDataID": 101, "x": 0, "y": 0}, {"itemDataID": 311, "x": 1},
          {"x": 2, "$type": "SlotItem", "itemDataID": 301}, {"$type": 5, "itemDataID": 102}, 7, "x", [],
          {"$type": "MargeItem", "itemDataID": 133, "x": 3, "y": 0, "extra": {"deep": [1, 2]}}],
          "randomBoxList": [{"itemDataID": 401, "isEmptySlot": true}, {"$type": "RandomBox", "x": 5}, {"$type": "MargeItem"}]})",
      R"({"lastVersion": "\u00e9\ud83d\ude00\n\t\"\\\/\b\f\r", "lastDateTimeString": "", "nextDailyDateString": "x"})",
      R"({"hart": 1e2, "overHart": -0, "carrot": 3.9, "water": -3.9, "star": 1e300, "maxHart": 123456789012345678901,
          "playTime": -1e-400, "curInfinityHartTime": 0.1, "maxInfinityHartTime": 12345678901234567890123,
          "bonfire": {"level": -9223372036854775809, "curExp": 9223372036854775807, "makeHartDeltaTime": 1.5e3}})",
      R"({"bunnySlotDataArray": [{"status": 3}, {"status": 2.5}, {"status": "Lock"}], "auto": {"count": 2}})",
      R"({ "hart" : 4 , "hart": 5, "updateIcon": {"isShopMenu": true} })",
      "{}",
  };
  for (const auto& doc : cases) ExpectSameResult(doc);
}

TEST_F(JsonTextReader, PlainListsAndOtherRecords) {
  BonfireLevelData viaTree, viaText;
  const std::string doc = R"({"maxExpArray": [1, "x", 2.5, null, 3, true, [4]], "other": 1})";
  FromJson(Json::parse(doc), viaTree);
  ASSERT_TRUE(FromJsonText(doc, viaText));
  EXPECT_EQ(viaText.maxExpArray, viaTree.maxExpArray);
  // The fixed list guards against both readers being wrong alike: 2.5 is cut to 2, while the
  // string, null, true and nested array are dropped and leave no zero in their place.
  EXPECT_EQ(viaText.maxExpArray, (std::vector<int>{1, 2, 3}));
}

TEST_F(JsonTextReader, AcceptsExactlyWhatTheLibraryAccepts) {
  // The byte escapes cover malformed UTF-8: a lone \xff, an overlong form, an encoded surrogate, a
  // code point above U+10FFFF and a cut sequence, beside two valid characters. The exponents of
  // 400 try both ends of the double range.
  const std::string cases[] = {
      "{}", " {\"a\": 1} ", "{\"a\":[1,2,{\"b\":null}]}", "[]", "1", "\"x\"", "", "{", "{\"a\":}", "{\"a\" 1}",
      "{\"a\":1,}", "{\"a\":1}x", "{\"a\":1}{}", "{a:1}", "{\"a\":01}", "{\"a\":1.}", "{\"a\":-}", "{\"a\":.5}",
      "{\"a\":1e}", "{\"a\":+1}", "{\"a\":tru}", "{\"a\":\"\\udc00\"}", "{\"a\":\"\\ud800\"}",
      "{\"a\":\"\\ud800\\u0041\"}", "{\"a\":\"\\x\"}", "{\"a\":\"\\u12G4\"}", "{\"a\":\"tab\there\"}",
      "{\"a\":\"\xff\"}", "{\"a\":\"\xc0\xaf\"}", "{\"a\":\"\xed\xa0\x80\"}", "{\"a\":\"\xf4\x90\x80\x80\"}",
      "{\"a\":\"\xe2\x82\"}", "{\"a\":\"\xe2\x82\xac\"}", "{\"a\":\"\xf0\x9f\x90\xb0\"}", "{\"a\":[1 2]}",
      "{\"a\":[,1]}", "{\"a\":{\"b\":1,\"b\":2}}", "{\"a\":-0.0e-5}", "\t{\n}\r\n", "{\"\":1}", "{\"a\":[]]}", "{\"a\":1e400}", "{\"a\":-1e400}", "{\"a\":1e-400}",
  };
  for (const auto& text : cases) {
    const Json j = Json::parse(text, nullptr, false);
    // The library also accepts a bare array, number or string, so its verdict is narrowed to
    // objects: "[]" parses, yet IsJsonObject must answer false.
    EXPECT_EQ(json_text::IsJsonObject(text), !j.is_discarded() && j.is_object()) << text;
  }
  // Deep nesting is refused or read without exhausting the stack.
  const std::string deep = "{\"a\":" + std::string(200000, '[') + std::string(200000, ']') + "}";
  EXPECT_TRUE(json_text::IsJsonObject(deep));
  // The deep value sits under a key the player state does not store, so this load has to skip
  // 200,000 levels and still succeed.
  PlayerData p;
  EXPECT_TRUE(FromJsonText(deep, p));
  // The same depth without closing brackets: the text ends while arrays are open, which must give
  // false and not a crash.
  EXPECT_FALSE(json_text::IsJsonObject("{\"a\":" + std::string(200000, '[')));
}

}  // namespace
}  // namespace hg::test
