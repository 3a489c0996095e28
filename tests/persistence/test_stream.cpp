// The bytes of the save file's stream and its Base64 layer.
#include <gtest/gtest.h>

#include <string>

#include "persistence/Base64.h"
#include "persistence/GameFiles.h"
#include "persistence/NrbfStream.h"

namespace hg {
namespace {

// Taking ints lets values such as 0xFF stand beside character literals without a narrowing error.
// Zero bytes are kept, because the string is built byte by byte and not from a C string.
std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s.push_back(static_cast<char>(v));
  return s;
}

TEST(StringStream, HeaderAndRecordsAreByteExact) {
  const std::string file = EncodeStringStream("AB");
  // The header takes bytes 0 to 16. The string record follows: its kind 0x06 at 17, a four-byte id
  // at 18, the length at 22 and then the text. 0x0B ends the stream, so "AB" gives 22 + 1 + 2 + 1
  // = 26 bytes.
  const std::string expected = Bytes({0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00,
                                      0x00, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x00, 0x02, 'A', 'B', 0x0B});
  EXPECT_EQ(file, expected);
}

struct LengthCase {
  std::size_t textSize;
  std::string lengthBytes;
  // The sum of 22 bytes before the length, the length bytes, the text and one end byte. For 300
  // characters that is 22 + 2 + 300 + 1 = 325.
  std::size_t fileSize;
};

class StreamLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(StreamLength, SevenBitPrefixAndFileSize) {
  const auto& c = GetParam();
  const std::string text(c.textSize, 'x');
  const std::string file = EncodeStringStream(text);
  EXPECT_EQ(file.size(), c.fileSize);
  // The length is stored seven bits at a time, lowest first, with the top bit set when another
  // byte follows. 300 is 2 * 128 + 44, so the bytes are 44 + 0x80 = 0xAC and then 0x02.
  EXPECT_EQ(file.substr(22, c.lengthBytes.size()), c.lengthBytes);
  EXPECT_EQ(static_cast<unsigned char>(file.back()), 0x0B);
  const auto back = DecodeStringStream(file);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, text);
}

// The sizes sit where the prefix grows: 127 is the largest length that fits one byte, 128 needs
// two, and 16384 (128 * 128) is the first to need three.
INSTANTIATE_TEST_SUITE_P(
    Sizes, StreamLength,
    ::testing::Values(LengthCase{0, Bytes({0x00}), 24}, LengthCase{127, Bytes({0x7F}), 151},
                      LengthCase{128, Bytes({0x80, 0x01}), 153}, LengthCase{300, Bytes({0xAC, 0x02}), 325},
                      LengthCase{16384, Bytes({0x80, 0x80, 0x01}), 16384 + 26}));

TEST(StringStream, RefusesWhatIsNotSuchAStream) {
  const std::string good = EncodeStringStream("hello");
  struct Bad {
    const char* what;
    std::string bytes;
  };
  std::string wrongRecord = good;
  // Byte 17 is the record kind. The offsets used here and below are tied to the fixed 17-byte
  // header and must move with it if the layout changes.
  wrongRecord[17] = 0x07;
  std::string otherId = good;
  // The low byte of the string's id becomes 2 while the header still names 1 as the root.
  otherId[18] = 0x02;
  std::string longer = good;
  longer[22] = 0x7F;  // says 127 bytes
  // Five groups of seven one-bits encode 2^35 - 1, which doesn't fit a 32-bit length. The last
  // byte, 0x7F, has no continuation bit, so the prefix itself is complete.
  std::string overflow = good.substr(0, 22) + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x7F}) + "hello" + Bytes({0x0B});
  const Bad cases[] = {
      {"empty", ""},
      {"text file", "{\"hart\": 3}"},
      {"cut header", good.substr(0, 10)},
      {"no string record", good.substr(0, 17) + Bytes({0x0B})},
      {"other record kind", wrongRecord},
      {"string is not the root", otherId},
      {"length beyond the end", longer},
      {"length out of range", overflow},
      {"no end record", good.substr(0, good.size() - 1)},
      {"bytes after the end", good + "x"},
  };
  for (const auto& c : cases) {
    // A fresh string for every case, so a reason left by the case before can't satisfy the check
    // below.
    std::string why;
    EXPECT_FALSE(DecodeStringStream(c.bytes, &why).has_value()) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
}

TEST(Base64, KnownVectorsRoundTrip) {
  // The last vector needs its explicit size of 3, or the zero byte would end the string early. Its
  // bits split into 63, 63, 56 and 0, which also covers the '/' of the alphabet.
  const std::pair<std::string, std::string> cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
                                                       {"foo", "Zm9v"},  {"foob", "Zm9vYg=="},  {"fooba", "Zm9vYmE="},
                                                       {"foobar", "Zm9vYmFy"}, {std::string("\xff\xfe\x00", 3), "//4A"}};
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(Base64Encode(plain), encoded);
    const auto back = Base64Decode(encoded);
    ASSERT_TRUE(back.has_value()) << encoded;
    EXPECT_EQ(*back, plain);
  }
  const std::string utf8 = "{\"textKor\":\"눈송이\"}";
  EXPECT_EQ(*Base64Decode(Base64Encode(utf8)), utf8);
}

TEST(Base64, RefusesBrokenText) {
  // These break the rules in different ways: a length that isn't a multiple of four, too much
  // padding, padding before the end, and characters outside the alphabet.
  for (const char* bad : {"Zg=", "Z===", "Zm9", "Zm9v!", "Zg==Zg==", "Zm=v", "{\"a\":1}"})
    EXPECT_FALSE(Base64Decode(bad).has_value()) << bad;
  EXPECT_EQ(*Base64Decode("Zm9v\r\nYmFy"), "foobar");  // line breaks between groups are skipped
}

TEST(GameFiles, TellsSaveFromSettingsAndSaysWhyNot) {
  const auto save = DecodeGameFile(EncodePlayerDataFile("{\"hart\":3}"));
  ASSERT_TRUE(save.has_value());
  EXPECT_EQ(save->kind, GameFileKind::PlayerData);
  EXPECT_EQ(save->json, "{\"hart\":3}");

  // No file name is passed, so the kind has to be told from the bytes alone.
  const auto settings = DecodeGameFile(EncodeSettingFile("{\n    \"musicVolum\": 0\n}"));
  ASSERT_TRUE(settings.has_value());
  EXPECT_EQ(settings->kind, GameFileKind::Setting);

  std::string why;
  // The three failures stop at successive layers: a sound stream whose text isn't Base64, then
  // sound Base64 holding an array, then JSON cut short. Each reason has to name its own layer.
  EXPECT_FALSE(DecodeGameFile(EncodeStringStream("not base64!"), &why));
  EXPECT_NE(why.find("Base64"), std::string::npos);
  EXPECT_FALSE(DecodeGameFile(EncodePlayerDataFile("[1,2]"), &why));
  EXPECT_NE(why.find("not an object"), std::string::npos);
  EXPECT_FALSE(DecodeGameFile(EncodePlayerDataFile("{\"hart\":"), &why));
  EXPECT_NE(why.find("not valid JSON"), std::string::npos);
}

}  // namespace
}  // namespace hg
