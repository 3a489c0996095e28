/*
 * Plays named clips through SDL_mixer and keeps players' timing going when no device is open.
 * Play() fetches the clip from a shared cache, picks a chunk for the pitch and claims a mixer
 * channel; mixer changes then reach the registered players through ApplyVolume(). The cache, the
 * player list and the table of channel owners live in one shared AudioSystem. SDL_mixer reuses
 * channel numbers, so a player checks that table before touching its channel.
 */
#include "platform/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "platform/Assets.h"
#include "platform/Log.h"

namespace hg {

namespace {

constexpr float kSilentDb = -80.0f;

// A resampled copy of a clip for one pitch; the mixer does not own the samples.
struct PitchedChunk {
  std::vector<Uint8> samples;
  Mix_Chunk* chunk = nullptr;
};

struct ClipData {
  Mix_Chunk* chunk = nullptr;  // only with an open device
  float length = 0;            // seconds at pitch 1
  bool missing = false;
  std::map<int, PitchedChunk> pitched;  // by pitch in thousandths
};

struct AudioSystem {
  bool deviceOpen = false;
  int frequency = 44100;
  Uint16 format = AUDIO_S16SYS;
  int channels = 2;
  std::map<std::string, ClipData, std::less<>> clips;
  std::vector<AudioPlayer*> players;       // every live player, for mixer changes
  std::vector<const AudioPlayer*> owners;  // which player started each mixer channel

  void FreeClips() {
    for (auto& [name, clip] : clips) {
      // The chunks are freed first, because the pitched ones point into sample vectors that
      // clear() destroys.
      for (auto& [key, p] : clip.pitched)
        if (p.chunk) Mix_FreeChunk(p.chunk);
      if (clip.chunk) Mix_FreeChunk(clip.chunk);
    }
    clips.clear();
  }
};

AudioSystem& Sys() {
  static AudioSystem sys;
  return sys;
}

// Converts a byte count to seconds. For 176400 bytes of 16-bit stereo at 44100 Hz, a frame is 4
// bytes, which gives 44100 frames and 1 second.
float LengthOf(std::uint32_t bytes, int frequency, Uint16 format, int channels) {
  const int frameBytes = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8;
  if (frequency <= 0 || frameBytes <= 0) return 0;
  return static_cast<float>(bytes) / static_cast<float>(frameBytes) / static_cast<float>(frequency);
}

ClipData& LoadClip(std::string_view name) {
  AudioSystem& sys = Sys();
  if (auto it = sys.clips.find(name); it != sys.clips.end()) return it->second;
  // The entry is created before loading and stays when loading fails, so a missing clip is warned
  // about once and not tried again until the cache is cleared. Map references stay valid when
  // other clips are added.
  ClipData& clip = sys.clips[std::string(name)];
  const std::string path = (AssetDir() / "audio" / (std::string(name) + ".wav")).string();
  if (sys.deviceOpen) {
    clip.chunk = Mix_LoadWAV(path.c_str());
    // SDL_mixer has already converted the samples to the device format, so the length is measured
    // with the device's values, not the file's.
    if (clip.chunk) clip.length = LengthOf(clip.chunk->alen, sys.frequency, sys.format, sys.channels);
  } else {
    // Without a device the file is read only to learn its length, which IsPlaying() needs.
    SDL_AudioSpec wav{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.c_str(), &wav, &buffer, &length)) {
      clip.length = LengthOf(length, wav.freq, wav.format, wav.channels);
      SDL_FreeWAV(buffer);
    } else {
      clip.missing = true;
    }
  }
  if (sys.deviceOpen && !clip.chunk) clip.missing = true;
  if (clip.missing) LogWarning("audio clip " + std::string(name) + " could not be loaded from " + path);
  return clip;
}

// The chunk for a pitch: the clip itself at 1, else a resampled copy (16-bit device format).
Mix_Chunk* ChunkFor(ClipData& clip, float pitch) {
  if (!clip.chunk) return nullptr;
  // Rounding to thousandths lets nearly equal pitches share one copy: 1.2501 and 1.25 both become
  // 1250.
  const int key = static_cast<int>(std::lround(pitch * 1000.0f));
  if (key == 1000 || Sys().format != AUDIO_S16SYS) return clip.chunk;
  auto [it, fresh] = clip.pitched.try_emplace(key);
  PitchedChunk& p = it->second;
  if (fresh) {
    const int ch = Sys().channels;
    const auto* src = reinterpret_cast<const Sint16*>(clip.chunk->abuf);
    const std::size_t frames = clip.chunk->alen / (2u * static_cast<unsigned>(ch));
    const double step = key / 1000.0;
    // A higher pitch steps faster through the source and gives fewer frames: at pitch 1.5, 44100
    // frames become 29400.
    const std::size_t outFrames = static_cast<std::size_t>(static_cast<double>(frames) / step);
    p.samples.resize(outFrames * 2u * static_cast<unsigned>(ch));
    auto* out = reinterpret_cast<Sint16*>(p.samples.data());
    for (std::size_t i = 0; i < outFrames; ++i) {
      // Each output frame blends two neighbouring source frames. At step 1.5, output frame 1 sits
      // at position 1.5 and takes half of frame 1 and half of frame 2. The limits on a and b keep
      // the last frames inside the clip.
      const double pos = static_cast<double>(i) * step;
      const std::size_t a = std::min(static_cast<std::size_t>(pos), frames - 1);
      const std::size_t b = std::min(a + 1, frames - 1);
      const double t = pos - static_cast<double>(a);
      for (int c = 0; c < ch; ++c) {
        const double v = src[a * static_cast<unsigned>(ch) + static_cast<unsigned>(c)] * (1 - t) +
                         src[b * static_cast<unsigned>(ch) + static_cast<unsigned>(c)] * t;
        out[i * static_cast<unsigned>(ch) + static_cast<unsigned>(c)] = static_cast<Sint16>(v);
      }
    }
    if (!p.samples.empty()) p.chunk = Mix_QuickLoad_RAW(p.samples.data(), static_cast<Uint32>(p.samples.size()));
  }
  // A clip too short to leave any resampled frame plays unchanged.
  return p.chunk ? p.chunk : clip.chunk;
}

// Keeps the pitch usable as a divisor: zero and negative values become 0.1, and NaN or infinity
// becomes 1.
float SafePitch(float pitch) { return std::isfinite(pitch) ? std::clamp(pitch, 0.1f, 4.0f) : 1.0f; }

}  // namespace

// ---- mixer ----

AudioMixer& AudioMixer::Instance() {
  static AudioMixer mixer;
  return mixer;
}

void AudioMixer::SetFloat(std::string_view param, float dB) {
  // std::clamp would let NaN through, so values that are not finite become silence first.
  if (!std::isfinite(dB)) dB = kSilentDb;
  dB = std::clamp(dB, kSilentDb, 20.0f);
  if (param == "Music")
    musicDb_ = dB;
  else if (param == "SFX")
    sfxDb_ = dB;
  else {
    LogWarning("the audio mixer has no parameter " + std::string(param));
    return;
  }
  for (AudioPlayer* p : Sys().players) p->ApplyVolume();
}

float AudioMixer::GetFloat(std::string_view param) const {
  if (param == "Music") return musicDb_;
  if (param == "SFX") return sfxDb_;
  return 0;
}

bool AudioMixer::HasGroup(std::string_view group) const { return group == "Music" || group == "SFX"; }

float AudioMixer::GroupGain(std::string_view group) const {
  if (!HasGroup(group)) return 1;
  const float dB = GetFloat(group);
  // For example, -20 dB gives 0.1 and 0 dB gives 1. The lowest setting is cut to exact zero, where
  // the formula would leave 0.0001.
  return dB <= kSilentDb ? 0.0f : std::pow(10.0f, dB / 20.0f);
}

void AudioMixer::Reset() {
  musicDb_ = sfxDb_ = 0;
  for (AudioPlayer* p : Sys().players) p->ApplyVolume();
}

// ---- device ----

bool OpenAudioDevice() {
  AudioSystem& sys = Sys();
  if (sys.deviceOpen) return true;
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogWarning(std::string("no audio: ") + SDL_GetError());
    return false;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    LogWarning(std::string("no audio device: ") + Mix_GetError());
    return false;
  }
  // The device may run at other values than those requested; lengths and resampling depend on the
  // real ones.
  Mix_QuerySpec(&sys.frequency, &sys.format, &sys.channels);
  Mix_AllocateChannels(32);
  sys.owners.assign(32, nullptr);
  sys.FreeClips();  // lengths measured without the device are measured again
  sys.deviceOpen = true;
  return true;
}

void CloseAudioDevice() {
  AudioSystem& sys = Sys();
  if (!sys.deviceOpen) return;
  // Channels are halted before their chunks are freed, and the chunks are freed before the mixer
  // closes.
  Mix_HaltChannel(-1);
  sys.FreeClips();
  sys.owners.clear();
  Mix_CloseAudio();
  sys.deviceOpen = false;
}

bool AudioDeviceOpen() { return Sys().deviceOpen; }

float ClipLength(std::string_view name) { return LoadClip(name).length; }

void ClearAudioClips() {
  if (Sys().deviceOpen) Mix_HaltChannel(-1);
  // With the owners cleared, players that were on a channel report that they have stopped.
  std::fill(Sys().owners.begin(), Sys().owners.end(), nullptr);
  Sys().FreeClips();
}

// ---- player ----

AudioPlayer::~AudioPlayer() {
  Stop();
  auto& players = Sys().players;
  // Removes the pointer that Play() registered, so later mixer changes do not reach a destroyed
  // player.
  players.erase(std::remove(players.begin(), players.end(), this), players.end());
}

void AudioPlayer::SetClip(std::string name) {
  // Setting the same name again leaves a running sound alone.
  if (name != clip_) Stop();
  clip_ = std::move(name);
}

void AudioPlayer::Play() {
  AudioSystem& sys = Sys();
  // Registers the player once, on its first Play(); until then it has no channel for a mixer
  // change to affect.
  if (std::find(sys.players.begin(), sys.players.end(), this) == sys.players.end()) sys.players.push_back(this);
  Stop();
  if (clip_.empty()) {
    LogWarning("audio player on " + Owner().Path() + " has no clip");
    return;
  }
  ClipData& clip = LoadClip(clip_);
  if (clip.missing) return;
  const float p = SafePitch(pitch);
  // The run-time clock is set before the device is tried. If no channel can be had, the player
  // still counts as playing for the clip's length.
  playing_ = true;
  startTime_ = GetScene().TimeExact();
  length_ = clip.length / p;
  if (!sys.deviceOpen) return;
  Mix_Chunk* chunk = ChunkFor(clip, p);
  if (!chunk) return;
  int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (ch < 0) {  // every channel busy: make room
    // Passing -1 only asks for the current count, so 32 channels become 64.
    const int more = Mix_AllocateChannels(-1) * 2;
    Mix_AllocateChannels(more);
    sys.owners.resize(static_cast<std::size_t>(more), nullptr);
    ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  }
  if (ch < 0) return;
  if (static_cast<std::size_t>(ch) >= sys.owners.size()) sys.owners.resize(static_cast<std::size_t>(ch) + 1, nullptr);
  sys.owners[static_cast<std::size_t>(ch)] = this;
  channel_ = ch;
  ApplyVolume();
}

void AudioPlayer::Stop() {
  AudioSystem& sys = Sys();
  // The channel may have finished and been given to another player since; halting it unchecked
  // would cut off that player's sound.
  if (channel_ >= 0 && sys.deviceOpen && static_cast<std::size_t>(channel_) < sys.owners.size() &&
      sys.owners[static_cast<std::size_t>(channel_)] == this) {
    Mix_HaltChannel(channel_);
    sys.owners[static_cast<std::size_t>(channel_)] = nullptr;
  }
  channel_ = -1;
  playing_ = false;
}

bool AudioPlayer::IsPlaying() const {
  if (!playing_) return false;
  const AudioSystem& sys = Sys();
  if (sys.deviceOpen && channel_ >= 0) {
    return static_cast<std::size_t>(channel_) < sys.owners.size() &&
           sys.owners[static_cast<std::size_t>(channel_)] == this && Mix_Playing(channel_) != 0;
  }
  // No device: the clip "plays" for its length in run time.
  return loop || GetScene().TimeExact() - startTime_ < static_cast<double>(length_);
}

// Changes to the volume or group fields are heard only once this runs. For example, volume 0.5 in
// a group at -20 dB gives 0.05, which is 6 of SDL_mixer's 128 steps.
void AudioPlayer::ApplyVolume() {
  const AudioSystem& sys = Sys();
  if (!sys.deviceOpen || channel_ < 0 || static_cast<std::size_t>(channel_) >= sys.owners.size() ||
      sys.owners[static_cast<std::size_t>(channel_)] != this)
    return;
  const float v = std::clamp(volume, 0.0f, 1.0f) * AudioMixer::Instance().GroupGain(group);
  Mix_Volume(channel_, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

void AudioPlayer::OnDisable() { Stop(); }

void AudioPlayer::OnDestroy() { Stop(); }

}  // namespace hg
