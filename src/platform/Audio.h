#pragma once
// Sound: clips by name (WAV files in <assets>/audio/<name>.wav), one AudioPlayer component per
// sound, and the mixer with its groups and their exposed volume parameters in decibels
// ("Music", "SFX"; -80 dB is silent, 0 dB full). Without an audio device (headless runs,
// machines without sound) everything is accepted and silent, and IsPlaying() still follows the
// clip's length in run time, so the game behaves the same.
#include <string>
#include <string_view>

#include "platform/Scene.h"

namespace hg {

class AudioMixer {
 public:
  static AudioMixer& Instance();
  // Sets an exposed parameter in dB (clamped to [-80, 20]); players in that group follow at once.
  void SetFloat(std::string_view param, float dB);
  // The parameter's value in dB (0 when never set).
  float GetFloat(std::string_view param) const;
  bool HasGroup(std::string_view group) const;
  // Linear gain of a group: 10^(dB/20), exactly 0 at -80 dB or below; 1 for unknown groups.
  float GroupGain(std::string_view group) const;
  void Reset();  // both parameters back to 0 dB

 private:
  float musicDb_ = 0, sfxDb_ = 0;
};

// Opens and closes the audio device (the engine does this when windowed). Without an open
// device the players are silent.
bool OpenAudioDevice();
void CloseAudioDevice();
bool AudioDeviceOpen();
// Length in seconds of a clip by name; 0 (and one warning) when the clip is missing.
float ClipLength(std::string_view name);
void ClearAudioClips();  // forget the loaded clips (tests; the device closing does it too)

class AudioPlayer : public Component {
 public:
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  std::string group = "SFX";

  AudioPlayer() = default;
  explicit AudioPlayer(std::string clip) : clip_(std::move(clip)) {}
  ~AudioPlayer() override;

  void SetClip(std::string name);
  const std::string& Clip() const { return clip_; }
  // Starts the clip from the beginning (a playing clip restarts; never twice at once).
  void Play();
  void Stop();
  bool IsPlaying() const;
  // Re-applies volume and group gain to a playing sound (the mixer calls this).
  void ApplyVolume();

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::string clip_;
  int channel_ = -1;
  bool playing_ = false;
  double startTime_ = 0;
  float length_ = 0;
};

}  // namespace hg
