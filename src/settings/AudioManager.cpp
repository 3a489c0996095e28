#include "settings/AudioManager.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

#include "core/GameEvent.h"
#include "persistence/DataAssetDir.h"
#include "platform/Audio.h"
#include "platform/Log.h"

namespace hg {

namespace {

void CantFind(std::string_view name) { LogWarning("Can't find " + std::string(name) + " audio clip!"); }

float NumberOr(const nlohmann::json& entry, const char* key, float fallback, std::string& error) {
  const auto it = entry.find(key);
  if (it == entry.end()) return fallback;
  if (!it->is_number()) {
    if (error.empty()) error = std::string("\"") + key + "\" is not a number";
    return fallback;
  }
  const double v = it->get<double>();
  if (!std::isfinite(v)) return fallback;
  return static_cast<float>(v);
}

std::string TextOr(const nlohmann::json& entry, const char* key, std::string fallback, std::string& error) {
  const auto it = entry.find(key);
  if (it == entry.end()) return fallback;
  if (!it->is_string()) {
    if (error.empty()) error = std::string("\"") + key + "\" is not a text";
    return fallback;
  }
  return it->get<std::string>();
}

}  // namespace

AudioManager::AudioManager() : fromFile_(true) {}

AudioManager::AudioManager(std::vector<Sound> sounds) : soundArray(std::move(sounds)) {}

std::filesystem::path AudioManager::DefaultSoundSetFile() { return DataAssetDir() / "Sounds.json"; }

std::vector<Sound> AudioManager::ParseSoundSet(std::string_view text, std::string& error) {
  error.clear();
  std::vector<Sound> sounds;
  const nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) {
    error = "not a JSON document";
    return sounds;
  }
  const nlohmann::json* list = nullptr;
  if (doc.is_array())
    list = &doc;
  else if (doc.is_object() && doc.contains("soundArray") && doc["soundArray"].is_array())
    list = &doc.at("soundArray");
  if (!list) {
    error = "no \"soundArray\" list";
    return sounds;
  }
  for (const nlohmann::json& entry : *list) {
    if (!entry.is_object()) {
      if (error.empty()) error = "an entry is not an object";
      continue;
    }
    Sound s;
    s.name = TextOr(entry, "name", "", error);
    if (s.name.empty()) {
      if (error.empty()) error = "an entry has no name";
      continue;
    }
    s.gropName = TextOr(entry, "gropName", "SFX", error);
    s.clip = TextOr(entry, "clip", s.name, error);
    s.volume = NumberOr(entry, "volume", 1.0f, error);
    s.pitch = NumberOr(entry, "pitch", 1.0f, error);
    if (const auto it = entry.find("loop"); it != entry.end()) {
      if (it->is_boolean())
        s.loop = it->get<bool>();
      else if (error.empty())
        error = "\"loop\" is not true or false";
    }
    sounds.push_back(std::move(s));
  }
  return sounds;
}

std::vector<Sound> AudioManager::LoadSoundSet(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    LogWarning("the sound set " + file.string() + " could not be read; the game is silent");
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  std::vector<Sound> sounds = ParseSoundSet(text.str(), error);
  if (!error.empty()) LogWarning("the sound set " + file.string() + ": " + error);
  return sounds;
}

// Coming into being: one player per sound, in order, given its clip, group, volume, pitch
// and loop; then this manager answers the two sound slots.
void AudioManager::Awake() {
  mixer = &AudioMixer::Instance();
  if (fromFile_) soundArray = LoadSoundSet(DefaultSoundSetFile());
  for (Sound& s : soundArray) {
    AudioPlayer& player = Owner().AddComponent<AudioPlayer>();
    player.SetClip(s.clip);
    if (mixer->HasGroup(s.gropName)) {
      player.group = s.gropName;
    } else {
      LogWarning("the audio mixer has no group \"" + s.gropName + "\" for the sound " + s.name);
      player.group.clear();  // straight to the output, at its own volume
    }
    player.volume = s.volume;
    player.pitch = s.pitch;
    player.loop = s.loop;
    s.source = &player;
  }
  GameEvent& hub = GameEvent::Instance();
  hub.OnPlaySound.Set(this, &AudioManager::Play);
  hub.OnPlaySounds.Set(this, &AudioManager::PlayList);
}

// Going away: the slots hold nothing of this manager any more. Only this manager's own
// callbacks are taken out, so a manager that took over the slots keeps them.
void AudioManager::OnDestroy() {
  GameEvent& hub = GameEvent::Instance();
  hub.OnPlaySound.RemoveAll(this);
  hub.OnPlaySounds.RemoveAll(this);
  list_.clear();
}

int AudioManager::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < soundArray.size(); ++i)
    if (soundArray[i].name == name) return static_cast<int>(i);
  return -1;
}

const Sound* AudioManager::Find(std::string_view name) const {
  const int i = IndexOf(name);
  return i < 0 ? nullptr : &soundArray[static_cast<std::size_t>(i)];
}

void AudioManager::Play(const std::string& name) {
  const int i = IndexOf(name);
  if (i < 0) {
    CantFind(name);
    return;
  }
  if (AudioPlayer* player = soundArray[static_cast<std::size_t>(i)].source) player->Play();
}

// The music list: one entry per name, in the given order (a name given several times is the
// same sound each time). A name without a sound is reported and nothing plays. Otherwise
// entry 0 plays, and every frame, when the current entry's player has stopped, the next one
// plays, back to entry 0 after the last, for as long as the manager exists. A new list
// replaces a running one (two lists at once would step over each other's entries).
void AudioManager::PlayList(const std::vector<std::string>& names) {
  std::vector<std::size_t> list;
  for (const std::string& name : names) {
    const int i = IndexOf(name);
    if (i < 0) {
      CantFind(name);
      return;
    }
    list.push_back(static_cast<std::size_t>(i));
  }
  if (list.empty()) return;
  if (music_.Running()) {
    music_.Stop();
    if (current_ < list_.size())
      if (AudioPlayer* p = soundArray[list_[current_]].source) p->Stop();
  }
  list_ = std::move(list);
  current_ = 0;
  music_ = StartRoutine(MusicRoutine());
}

Routine AudioManager::MusicRoutine() {
  if (AudioPlayer* p = soundArray[list_[current_]].source) p->Play();
  while (true) {
    co_await NextFrame();
    AudioPlayer* p = soundArray[list_[current_]].source;
    if (p && p->IsPlaying()) continue;
    current_ = (current_ + 1) % list_.size();
    if (AudioPlayer* next = soundArray[list_[current_]].source) next->Play();
  }
}

int AudioManager::CurrentListEntry() const {
  return music_.Running() && current_ < list_.size() ? static_cast<int>(current_) : -1;
}

}  // namespace hg
