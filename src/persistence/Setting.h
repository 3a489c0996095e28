#pragma once
// The settings that belong to the device rather than to the player's progress: the volumes,
// the language and the date of the last cloud save, in their own file "setting.text".
// The shipped first-run values are data/Setting.json.
#include <optional>
#include <string>
#include <string_view>

namespace hg {

// The display language, stored as its integer; any value but 0 and 1 counts as Japanese.
enum class LanguageType : int {
  KOR = 0,
  ENG = 1,
  JPN = 2,
};

class Setting {
 public:
  using LanguageType = hg::LanguageType;
  static constexpr const char* SETTING_FILE_NAME = "setting.text";
  static constexpr float SILENT_DB = -80.0f;

  // The one settings object (first-run values from DataAssetDir()/Setting.json on first access,
  // applied to the mixer's "Music" and "SFX" parameters at once).
  static Setting& Instance();
  static void ResetInstance();

  Setting(const Setting&) = delete;
  Setting& operator=(const Setting&) = delete;

  float musicVolum = 0;  // dB; -80 or less is off
  float sfxVolum = 0;

  bool IsOnMusic() const { return musicVolum > SILENT_DB; }
  bool IsOnSfx() const { return sfxVolum > SILENT_DB; }
  LanguageType Language() const { return language; }
  // Stores and raises OnUpdateLanguageSetting.
  void SetLanguage(LanguageType value);
  // "-" when there was no cloud save; else the stored date as "yyyy-MM-dd  HH:mm".
  std::string LastSaveDateTimeString() const;
  void SetLastSaveDateTimeString(std::string text) { lastSaveDateTimeString = std::move(text); }
  const std::string& RawLastSaveDateTimeString() const { return lastSaveDateTimeString; }

  // Writes "setting.text" (indented JSON in the save file's stream layout), atomically.
  bool Save();
  // Reads "setting.text" when it exists (load rule; an unreadable file is moved aside and
  // logged), then hands the volumes to the mixer.
  bool Load();
  std::string ToJsonText() const;
  bool LoadJsonText(std::string_view text);
  // Passes the stored volumes to the mixer's "Music" and "SFX" parameters.
  void ApplyVolumes() const;

  // The text of a language-bound string: Korean for KOR, English for ENG, Japanese otherwise.
  const std::string& Pick(const std::string& kor, const std::string& eng, const std::string& jpn) const;

  template <class V>
  void Fields(V& v) {
    v("musicVolum", musicVolum);
    v("sfxVolum", sfxVolum);
    v("lastSaveDateTimeString", lastSaveDateTimeString);
    v("language", language);
  }

 private:
  Setting() = default;

  std::string lastSaveDateTimeString;
  LanguageType language = LanguageType::KOR;
};

}  // namespace hg
