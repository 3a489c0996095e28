#pragma once
// A clip being made: one or two channels of samples at 44.1 kHz, and writing it as a
// 16-bit PCM WAV file.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace hg::synth {

struct Clip {
  std::vector<double> left, right;  // right stays empty for a mono clip
  bool looping = false;             // sound running past the end wraps to the start

  static Clip Mono(double seconds);
  static Clip Stereo(double seconds);
  static Clip StereoFrames(std::size_t frames);

  bool IsStereo() const { return !right.empty(); }
  std::size_t Frames() const { return left.size(); }
  double Seconds() const;

  // Adds a sample pair at a frame; frames past the end wrap for a looping clip and are
  // dropped otherwise. A mono clip takes the average of the pair.
  void Add(std::size_t frame, double l, double r) {
    if (frame >= left.size()) {
      if (!looping || left.empty()) return;
      frame %= left.size();
    }
    if (right.empty()) {
      left[frame] += 0.5 * (l + r);
    } else {
      left[frame] += l;
      right[frame] += r;
    }
  }
  // Adds a mono sample placed in the stereo field (pan -1 left .. +1 right, equal power).
  void AddPanned(std::size_t frame, double v, double pan);

  // Adds another clip (same channel layout or mono into stereo) at a frame, scaled.
  void Mix(const Clip& other, std::size_t atFrame, double gain);

  double Peak() const;
  // Scales the clip so that its peak is `peakDb` dB below full scale.
  void Normalise(double peakDb);
  // Fades the last `seconds` to silence (ends of one-shot sounds).
  void FadeOut(double seconds);
};

// Writes 16-bit PCM, 44.1 kHz, little-endian. Returns false (with a message) on failure.
bool WriteWav(const std::filesystem::path& file, const Clip& clip, std::string& error);

}  // namespace hg::synth
