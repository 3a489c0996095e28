/*
 * Turns a WAV file into samples that a test can measure, and writes a short clip in the same
 * format. ReadWav loads the file into memory and walks its chunks, taking the layout from the
 * format chunk and the samples from the first data chunk after it. Failures are not thrown: ok
 * stays false and error says why, so callers check ok before using the rest. Reader and writer
 * both handle the little-endian bytes by hand and so do not depend on the machine's byte order.
 */
#pragma once
// Reading and writing the small 16-bit PCM WAV files the sound tests look at or need.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace hg::audio_test {

struct Wav {
  bool ok = false;
  std::string error;
  int channels = 0;
  int rate = 0;
  int bits = 0;
  std::vector<std::int16_t> samples;  // interleaved

  // A frame is one sample for each channel, so 88200 samples in two channels make 44100 frames.
  // The zero checks here and in Seconds keep an unfilled Wav from dividing by zero.
  std::size_t Frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
  double Seconds() const { return rate > 0 ? static_cast<double>(Frames()) / rate : 0; }
  // One channel (0 = left) as floats in [-1, 1].
  std::vector<double> Channel(int c) const {
    std::vector<double> out;
    out.reserve(Frames());
    // Starts at sample c and steps over the other channels: with two channels, c = 1 reads samples
    // 1, 3, 5. c must lie between 0 and channels - 1, and channels must be above 0. Dividing by
    // 32768 maps -32768 to exactly -1 and 32767 to just under 1.
    for (std::size_t i = static_cast<std::size_t>(c); i < samples.size(); i += static_cast<std::size_t>(channels))
      out.push_back(samples[i] / 32768.0);
    return out;
  }
};

// The caller must make sure that four bytes exist from at. The top byte is made unsigned before
// the shift, since a value of 128 or more shifted by 24 does not fit in an int.
inline std::uint32_t U32(const std::vector<unsigned char>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
inline std::uint16_t U16(const std::vector<unsigned char>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

inline std::vector<unsigned char> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // These iterators copy raw bytes without skipping white space. A file that cannot be opened
  // gives an empty vector, which ReadWav reports as not being a WAVE file.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline Wav ReadWav(const std::filesystem::path& file) {
  Wav w;
  const std::vector<unsigned char> b = ReadBytes(file);
  // The size test comes first because the two tags are read from bytes 0 to 11.
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
      std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
    w.error = "not a RIFF WAVE file";
    return w;
  }
  std::size_t at = 12;
  bool haveFormat = false;
  while (at + 8 <= b.size()) {
    const std::string tag(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + 4));
    const std::uint32_t size = U32(b, at + 4);
    const std::size_t body = at + 8;
    // Past this point the chunk's whole body is known to be in memory, which the reads below rely
    // on.
    if (body + size > b.size()) {
      w.error = "chunk " + tag + " runs past the end";
      return w;
    }
    if (tag == "fmt ") {
      // Format code 1 is PCM. The fields below reach up to byte 15 of the body, hence at least 16
      // bytes.
      if (size < 16 || U16(b, body) != 1) {
        w.error = "not PCM";
        return w;
      }
      w.channels = U16(b, body + 2);
      w.rate = static_cast<int>(U32(b, body + 4));
      w.bits = U16(b, body + 14);
      haveFormat = true;
    } else if (tag == "data") {
      if (!haveFormat || w.bits != 16) {
        w.error = "data before format, or not 16-bit";
        return w;
      }
      w.samples.resize(size / 2);
      for (std::size_t i = 0; i < w.samples.size(); ++i)
        w.samples[i] = static_cast<std::int16_t>(U16(b, body + 2 * i));
      w.ok = true;
      return w;
    }
    // Chunks start on even offsets, so a body of odd length is followed by a padding byte: 5 bytes
    // take up 6.
    at = body + size + (size & 1);
  }
  w.error = "no data chunk";
  return w;
}

// A mono 44.1 kHz clip of a soft sine of this length.
inline void WriteTestWav(const std::filesystem::path& file, double seconds) {
  const auto frames = static_cast<std::uint32_t>(std::lround(seconds * 44100));
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](std::uint32_t v) {
    const char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                       static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
    out.write(b, 4);
  };
  auto u16 = [&](std::uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
    out.write(b, 2);
  };
  out.write("RIFF", 4);
  // The RIFF size counts everything after itself: 4 bytes for "WAVE", 24 for the format chunk, 8
  // for the data header, then two bytes per frame. Half a second is 22050 frames, so 36 + 44100 =
  // 44136.
  u32(36 + frames * 2);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(44100);
  // Bytes per second: 44100 frames of 2 bytes. This and the frame size that follows must change
  // together with the rate, channels or bits.
  u32(88200);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(frames * 2);
  // A peak of 8000 is about a quarter of full scale, and 0.05 radians per sample at 44.1 kHz is a
  // tone of roughly 351 Hz.
  for (std::uint32_t i = 0; i < frames; ++i)
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.05))));
}

}  // namespace hg::audio_test
