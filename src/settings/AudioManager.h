#pragma once
// Every sound of the game is played by name: anyone raises OnPlaySound with a name (or
// OnPlaySounds with a list of names for the background music) and the one AudioManager of
// the scene plays it. The manager owns one audio player per named sound, each routed to a
// mixer group ("Music" or "SFX") whose volume the settings screen controls.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Routine.h"
#include "platform/Scene.h"

namespace hg {

class AudioMixer;
class AudioPlayer;

// One named sound, as authored in data/Sounds.json.
struct Sound {
  std::string name;      // the name it is played by
  std::string gropName;  // mixer group it plays through ("Music", "SFX")
  std::string clip;      // clip name: <assets>/audio/<clip>.wav
  float volume = 1;
  float pitch = 1;
  bool loop = false;               // the player repeats the clip by itself
  AudioPlayer* source = nullptr;   // made by the manager when it comes into being
};

class AudioManager : public Component {
 public:
  std::vector<Sound> soundArray;
  AudioMixer* mixer = nullptr;

  // With the game's sound set from data/Sounds.json.
  AudioManager();
  // With this sound set (tests, tools).
  explicit AudioManager(std::vector<Sound> sounds);

  // Reads a sound set; on any fault warns and returns what could be read (possibly nothing).
  static std::vector<Sound> LoadSoundSet(const std::filesystem::path& file);
  // Parses the text of a sound set. Entries without a name are skipped; missing fields keep
  // their defaults; `error` gets a description of the first fault (empty when none).
  static std::vector<Sound> ParseSoundSet(std::string_view json, std::string& error);
  static std::filesystem::path DefaultSoundSetFile();

  // Plays the first sound of that name from the beginning (restarting it if it still
  // plays); warns "Can't find <name> audio clip!" when there is none.
  void Play(const std::string& name);
  // Background music: plays the named sounds one after the other, for ever (see the .cpp).
  void PlayList(const std::vector<std::string>& names);

  // The first sound of that name, or nullptr.
  const Sound* Find(std::string_view name) const;
  // Index in the running music list of the entry playing now; -1 without music.
  int CurrentListEntry() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Routine MusicRoutine();
  int IndexOf(std::string_view name) const;

  bool fromFile_ = false;
  std::vector<std::size_t> list_;  // sounds of the music list, by index into soundArray
  std::size_t current_ = 0;
  RoutineHandle music_;
};

}  // namespace hg
