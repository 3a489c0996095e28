/*
 * Keeps one settings object for the whole program. Instance() builds it on first use from the
 * shipped defaults; the player's own saved values come in only when Load() is called, and Save()
 * writes the current ones back. Both defaults and saved file are read through FromJson, and
 * whichever way a load ends, the volumes are handed to the mixer afterwards.
 */
#include "persistence/Setting.h"

#include <memory>
#include <system_error>

#include "core/GameEvent.h"
#include "persistence/DataAssetDir.h"
#include "persistence/GameFiles.h"
#include "persistence/Json.h"
#include "persistence/SaveFile.h"
#include "platform/Audio.h"
#include "platform/DateTime.h"
#include "platform/Device.h"
#include "platform/Log.h"

namespace hg {

namespace {
std::unique_ptr<Setting>& InstanceSlot() {
  static std::unique_ptr<Setting> instance;
  return instance;
}
}  // namespace

Setting& Setting::Instance() {
  auto& slot = InstanceSlot();
  if (!slot) {
    // The constructor is private, so std::make_unique could not reach it.
    slot.reset(new Setting());
    const auto file = DataAssetDir() / "Setting.json";
    std::string why;
    if (auto text = ReadWholeFile(file, &why)) {
      if (!slot->LoadJsonText(*text)) LogError(file.string() + ": not a JSON object; using built-in settings");
    } else {
      LogWarning(file.string() + ": " + why + "; using built-in settings");
    }
    slot->ApplyVolumes();
  }
  return *slot;
}

// References obtained from Instance() dangle after this; the next Instance() call reads the
// shipped defaults again.
void Setting::ResetInstance() { InstanceSlot().reset(); }

void Setting::SetLanguage(LanguageType value) {
  language = value;
  GameEvent::Instance().OnUpdateLanguageSetting.Raise();
}

// A stored "2024-03-05 09:07:00" is shown as "2024-03-05  09:07".
std::string Setting::LastSaveDateTimeString() const {
  if (lastSaveDateTimeString.empty()) return "-";
  if (auto d = DateTime::Parse(lastSaveDateTimeString)) return d->Format("yyyy-MM-dd  HH:mm");
  return lastSaveDateTimeString;  // shown as it stands rather than hidden
}

// Returns a reference to one of the arguments, so a temporary passed in must not be used after the
// full expression ends.
const std::string& Setting::Pick(const std::string& kor, const std::string& eng, const std::string& jpn) const {
  switch (language) {
    case LanguageType::KOR: return kor;
    case LanguageType::ENG: return eng;
    default: return jpn;
  }
}

std::string Setting::ToJsonText() const { return hg::ToJsonText(*this, 4); }

bool Setting::LoadJsonText(std::string_view text) {
  // The false turns exceptions off: bad text yields a discarded value, which the next line tests.
  const Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return false;
  FromJson(j, *this);
  return true;
}

void Setting::ApplyVolumes() const {
  AudioMixer::Instance().SetFloat("Music", musicVolum);
  AudioMixer::Instance().SetFloat("SFX", sfxVolum);
}

bool Setting::Save() {
  const auto path = Device::Instance().DataDir() / SETTING_FILE_NAME;
  std::string error;
  const bool ok = WriteFileAtomically(path, EncodeSettingFile(ToJsonText()), &error);
  if (!ok) LogError("settings save failed, the previous file is kept: " + error);
  Log(path.string());
  return ok;
}

bool Setting::Load() {
  const auto path = Device::Instance().DataDir() / SETTING_FILE_NAME;
  std::error_code ec;
  // A missing file is the normal first run and counts as success.
  if (!std::filesystem::exists(path, ec)) {
    ApplyVolumes();
    return true;
  }
  std::string why;
  std::optional<DecodedGameFile> decoded;
  if (auto bytes = ReadWholeFile(path, &why)) {
    decoded = DecodeGameFile(*bytes, &why);
    if (decoded && decoded->kind != GameFileKind::Setting) {
      why = "it holds a player state, not settings";
      // Emptying the result sends a well-formed file of the wrong kind down the same path as a
      // damaged one.
      decoded.reset();
    }
  }
  if (!decoded) {
    // Moving the file away keeps its bytes from being overwritten by the next Save().
    const auto aside = MoveAside(path);
    LogError(std::string(SETTING_FILE_NAME) + " is unreadable (" + why + "); " +
             (aside ? "moved aside to " + aside->filename().string() : std::string("could not move it aside")) +
             "; keeping the first-run settings");
    ApplyVolumes();
    return false;
  }
  FromJson(decoded->document, *this);
  ApplyVolumes();
  return true;
}

}  // namespace hg
