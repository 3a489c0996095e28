/*
 * Builds sound clips as buffers of doubles and writes them as 16-bit WAV files. A clip starts as
 * silence of fixed length, and sounds are summed into it through Add, which decides what happens
 * past the end. Samples may exceed full scale while mixing; Normalise brings them back, and
 * WriteWav clamps what is still too loud. An empty right channel is what marks a clip as mono.
 */
#include "Clip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "Dsp.h"

namespace hg::synth {

namespace {
// Rounds to the nearest frame, so 0.5 s gives 22050; negative lengths give 0.
std::size_t FramesFor(double seconds) {
  return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * kRate));
}

void PutU32(std::vector<unsigned char>& out, std::uint32_t v) {
  // Lowest byte first, as WAV requires: 44100 (0xAC44) becomes 44 AC 00 00.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
}
void PutU16(std::vector<unsigned char>& out, std::uint16_t v) {
  out.push_back(static_cast<unsigned char>(v & 0xFF));
  out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}
void PutTag(std::vector<unsigned char>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(tag[i]));
}
}  // namespace

Clip Clip::Mono(double seconds) {
  Clip c;
  c.left.assign(FramesFor(seconds), 0.0);
  return c;
}

Clip Clip::Stereo(double seconds) { return StereoFrames(FramesFor(seconds)); }

Clip Clip::StereoFrames(std::size_t frames) {
  Clip c;
  c.left.assign(frames, 0.0);
  c.right.assign(frames, 0.0);
  return c;
}

double Clip::Seconds() const { return static_cast<double>(Frames()) / kRate; }

void Clip::AddPanned(std::size_t frame, double v, double pan) {
  // Maps pan -1..1 to 0..90 degrees, so the squared gains have a constant sum. The factor sqrt(2)
  // keeps a centred sound at v on both sides; hard left gives about 1.41 v.
  const double angle = (std::clamp(pan, -1.0, 1.0) + 1) * kPi / 4;
  Add(frame, v * std::cos(angle) * std::sqrt(2.0), v * std::sin(angle) * std::sqrt(2.0));
}

void Clip::Mix(const Clip& other, std::size_t atFrame, double gain) {
  for (std::size_t i = 0; i < other.Frames(); ++i) {
    const double l = other.left[i] * gain;
    const double r = (other.IsStereo() ? other.right[i] : other.left[i]) * gain;
    Add(atFrame + i, l, r);
  }
}

double Clip::Peak() const {
  double peak = 0;
  for (double v : left) peak = std::max(peak, std::abs(v));
  for (double v : right) peak = std::max(peak, std::abs(v));
  return peak;
}

void Clip::Normalise(double peakDb) {
  const double peak = Peak();
  // A silent clip has no peak to divide by and stays as it is.
  if (peak <= 0) return;
  // The sign of `peakDb` is ignored: 6 and -6 both give a peak of about 0.5.
  const double gain = std::pow(10.0, -std::abs(peakDb) / 20.0) / peak;
  for (double& v : left) v *= gain;
  for (double& v : right) v *= gain;
}

void Clip::FadeOut(double seconds) {
  const std::size_t n = std::min(Frames(), FramesFor(seconds));
  if (n == 0) return;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t f = Frames() - n + i;
    // Using i + 1 makes the last frame exactly silent: for n = 4 the gains are about 0.85, 0.5,
    // 0.15 and 0.
    const double g = 0.5 + 0.5 * std::cos(kPi * static_cast<double>(i + 1) / static_cast<double>(n));
    left[f] *= g;
    if (IsStereo()) right[f] *= g;
  }
}

bool WriteWav(const std::filesystem::path& file, const Clip& clip, std::string& error) {
  const std::uint16_t channels = clip.IsStereo() ? 2 : 1;
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(clip.Frames() * channels * 2);
  std::vector<unsigned char> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // Counts the bytes after this field: the 44-byte header less its first 8, plus the samples.
  PutU32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, channels);
  PutU32(out, kRate);
  PutU32(out, kRate * channels * 2u);
  PutU16(out, static_cast<std::uint16_t>(channels * 2));
  PutU16(out, 16);
  PutTag(out, "data");
  PutU32(out, dataBytes);
  auto sample = [](double v) {
    // Clamping at -32767 keeps the range symmetric.
    const double s = std::clamp(std::round(v * 32767.0), -32767.0, 32767.0);
    return static_cast<std::uint16_t>(static_cast<std::int16_t>(s));
  };
  for (std::size_t i = 0; i < clip.Frames(); ++i) {
    PutU16(out, sample(clip.left[i]));
    if (channels == 2) PutU16(out, sample(clip.right[i]));
  }
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  if (!f) {
    error = "cannot open " + file.string() + " for writing";
    return false;
  }
  f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  if (!f) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace hg::synth
