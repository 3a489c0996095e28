// The sounds our generator makes at build time: every clip the game plays is there, is a
// proper 16-bit 44.1 kHz file, stays below full scale and soft in the high end, the music is
// long, stereo and joins seamlessly, and the generator writes the same bytes every run.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/WavFile.h"

namespace hg {
namespace {

namespace fs = std::filesystem;
using audio_test::ReadBytes;
using audio_test::ReadWav;
using audio_test::Wav;

const fs::path kAudioDir = fs::path(HG_BINARY_DIR) / "assets" / "audio";
const fs::path kSynth = fs::path(HG_BINARY_DIR) / "hopgrove-synth";

// The order matters: AllNames puts the effects before the music, and the command line test
// compares that sequence with the generator's --list output line by line.
const std::vector<std::string> kEffects = {"Touch1", "Touch2", "Marge", "Spawn", "Slot",  "Button", "Clear",
                                           "Coin",   "Open",   "Reel",  "Win",   "Lose",  "LevelUp"};
const std::vector<std::string> kMusic = {"BGM_1", "BGM_2"};

std::vector<std::string> AllNames() {
  std::vector<std::string> all = kEffects;
  all.insert(all.end(), kMusic.begin(), kMusic.end());
  return all;
}

double Peak(const std::vector<double>& x) {
  double p = 0;
  for (double v : x) p = std::max(p, std::abs(v));
  return p;
}

// Works on the half-open range from..to, with the end cut to the clip's length. An empty range
// gives 0 instead of a division by zero.
double Rms(const std::vector<double>& x, std::size_t from, std::size_t to) {
  to = std::min(to, x.size());
  if (from >= to) return 0;
  double s = 0;
  for (std::size_t i = from; i < to; ++i) s += x[i] * x[i];
  return std::sqrt(s / static_cast<double>(to - from));
}

constexpr double kPi = 3.14159265358979323846;

// Decibels relative to full scale, where 1.0 is 0 dB. The floor of 1e-12 turns silence into -240
// dB instead of minus infinity.
double Db(double v) { return 20 * std::log10(std::max(v, 1e-12)); }

// In-place radix-2 transform. The length must be a power of two, which holds for the 4096 samples
// Measure passes.
void Fft(std::vector<std::complex<double>>& a) {
  const std::size_t n = a.size();
  // Puts the values into bit-reversed order, with j counting in reversed bits alongside i. For n =
  // 8, index 1 pairs with 4 and 3 with 6; the test i < j swaps each pair once rather than swapping
  // it back.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  // Joins neighbouring blocks into blocks of twice the length until one block spans the input; wk
  // steps through the roots of unity for the current length.
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const double ang = -2 * kPi / static_cast<double>(len);
    const std::complex<double> w(std::cos(ang), std::sin(ang));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> wk(1, 0);
      for (std::size_t k = 0; k < len / 2; ++k) {
        const auto u = a[i + k], v = a[i + k + len / 2] * wk;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        wk *= w;
      }
    }
  }
}

struct Spectrum {
  double centroidHz = 0;
  double shareAbove5k = 0;  // part of the energy above 5 kHz
};

// Averaged over windows spread through the clip.
Spectrum Measure(const std::vector<double>& x) {
  constexpr std::size_t kN = 4096;
  double energy = 0, weighted = 0, high = 0;
  // At most 24 windows. A clip of 44100 samples gets 10 windows with a stride of 4000, so the last
  // one ends at 40096, inside the clip. A clip no longer than one window gets a single window
  // filled up with zeros.
  const std::size_t windows = x.size() > kN ? std::min<std::size_t>(24, x.size() / kN) : 1;
  const std::size_t stride = x.size() > kN ? (x.size() - kN) / windows : 0;
  for (std::size_t w = 0; w < windows; ++w) {
    std::vector<std::complex<double>> a(kN);
    for (std::size_t i = 0; i < kN; ++i) {
      const std::size_t at = w * stride + i;
      // The taper brings both window edges to zero. Hard cuts would spread energy into the high
      // bins and inflate the share above 5 kHz.
      const double hann = 0.5 - 0.5 * std::cos(2 * kPi * static_cast<double>(i) / kN);
      a[i] = at < x.size() ? x[at] * hann : 0.0;
    }
    Fft(a);
    // Leaves out bin 0, the constant offset, and the upper half, which mirrors the lower one for
    // real input. Each bin is 44100 / 4096, about 10.8 Hz, wide, so the high share begins at bin
    // 465.
    for (std::size_t k = 1; k < kN / 2; ++k) {
      const double hz = static_cast<double>(k) * 44100.0 / kN;
      const double p = std::norm(a[k]);
      energy += p;
      weighted += p * hz;
      if (hz > 5000) high += p;
    }
  }
  Spectrum s;
  if (energy > 0) {
    s.centroidHz = weighted / energy;
    s.shareAbove5k = high / energy;
  }
  return s;
}

TEST(SynthOutput, EveryClipIsSoftSixteenBitPcmBelowFullScale) {
  for (const std::string& name : AllNames()) {
    SCOPED_TRACE(name);
    const Wav w = ReadWav(kAudioDir / (name + ".wav"));
    ASSERT_TRUE(w.ok) << w.error;
    EXPECT_EQ(w.rate, 44100);
    EXPECT_EQ(w.bits, 16);
    EXPECT_TRUE(w.channels == 1 || w.channels == 2);
    for (int c = 0; c < w.channels; ++c) {
      const std::vector<double> x = w.Channel(c);
      const double peak = Peak(x);
      // The peak has to lie between -20 and -1 dB, which is 0.1 to about 0.89 of full scale.
      EXPECT_LT(Db(peak), -1.0) << "too close to full scale";
      EXPECT_GT(Db(peak), -20.0) << "hardly audible";
      EXPECT_GT(Db(Rms(x, 0, x.size())), -45.0) << "almost silent";
      const Spectrum s = Measure(x);
      EXPECT_LT(s.shareAbove5k, 0.03) << "too much energy in the high end";
      EXPECT_LT(s.centroidHz, 2500.0) << "too bright";
    }
  }
}

TEST(SynthOutput, EffectsAreShortMonoAndStartAndEndWithoutAClick) {
  // These starting values make the final comparison fail if either clip drops out of the list of
  // effects.
  double slotPeak = 1, margePeak = 0;
  for (const std::string& name : kEffects) {
    SCOPED_TRACE(name);
    const Wav w = ReadWav(kAudioDir / (name + ".wav"));
    ASSERT_TRUE(w.ok) << w.error;
    EXPECT_EQ(w.channels, 1);
    EXPECT_GT(w.Seconds(), 0.03);
    EXPECT_LT(w.Seconds(), 3.0);
    const std::vector<double> x = w.Channel(0);
    ASSERT_FALSE(x.empty());
    EXPECT_LT(std::abs(x.front()), 0.02);
    EXPECT_LT(std::abs(x.back()), 0.002);
    if (name == "Slot") slotPeak = Peak(x);
    if (name == "Marge") margePeak = Peak(x);
  }
  EXPECT_LT(slotPeak, margePeak / 2) << "the cell tick should be much softer than a merge";
}

TEST(SynthOutput, MusicIsLongStereoEvenAndJoinsSeamlessly) {
  for (const std::string& name : kMusic) {
    SCOPED_TRACE(name);
    const Wav w = ReadWav(kAudioDir / (name + ".wav"));
    ASSERT_TRUE(w.ok) << w.error;
    EXPECT_EQ(w.channels, 2);
    EXPECT_GE(w.Seconds(), 60.0);
    for (int c = 0; c < 2; ++c) {
      const std::vector<double> x = w.Channel(c);
      // the jump from the last sample back to the first is no bigger than an ordinary step
      std::vector<double> steps;
      for (std::size_t i = 1; i < x.size(); i += 97) steps.push_back(std::abs(x[i] - x[i - 1]));
      // Takes the 90th percentile of the sampled steps, so a few steep jumps in the music cannot
      // raise the limit for the loop point. A partial sort is enough, as only that one element is
      // read.
      std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 9 / 10), steps.end());
      const double usualStep = steps[steps.size() * 9 / 10];
      EXPECT_LE(std::abs(x.front() - x.back()), usualStep) << "audible click where the track repeats";
      // no fade in or out: the first and last seconds are about as loud as the whole
      const double whole = Db(Rms(x, 0, x.size()));
      const std::size_t five = 5 * 44100;
      EXPECT_NEAR(Db(Rms(x, 0, five)), whole, 6.0);
      EXPECT_NEAR(Db(Rms(x, x.size() - five, x.size())), whole, 6.0);
    }
    // the two sides differ (instruments are spread), but not wildly
    const std::vector<double> l = w.Channel(0), r = w.Channel(1);
    EXPECT_NE(l, r);
    EXPECT_NEAR(Db(Rms(l, 0, l.size())), Db(Rms(r, 0, r.size())), 3.0);
  }
}

// The arguments go through the shell as text, so callers quote paths themselves. Returns the exit
// code, or -1 if the command did not exit normally.
int RunSynth(const std::string& args, const fs::path& output = {}) {
  std::string command = "\"" + kSynth.string() + "\" " + args;
  if (!output.empty()) command += " >\"" + output.string() + "\"";
  command += " 2>/dev/null";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class SynthRun : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("hg-synth-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
           std::to_string(::getpid()));
    // The directory is removed but not created: the generator has to make it, and the --list test
    // relies on its absence.
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(SynthRun, WritesTheSameBytesAsTheBuildDid) {
  ASSERT_TRUE(fs::exists(kSynth)) << kSynth;
  ASSERT_EQ(RunSynth("\"" + dir.string() + "\""), 0);
  for (const std::string& name : AllNames()) {
    SCOPED_TRACE(name);
    const auto made = ReadBytes(dir / (name + ".wav"));
    // Without this check, two files that both failed to read could pass as equal.
    ASSERT_FALSE(made.empty());
    EXPECT_TRUE(made == ReadBytes(kAudioDir / (name + ".wav"))) << "the generator is not deterministic";
  }
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().extension(), ".wav") << "left behind: " << entry.path();
}

TEST_F(SynthRun, CommandLine) {
  // The listing goes beside the directory, not into it, so that the check for an untouched
  // directory holds. TearDown does not cover this file, so the test removes it itself.
  const fs::path listed = dir.string() + ".list";
  EXPECT_EQ(RunSynth("--list", listed), 0);
  std::ifstream in(listed);
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);) names.push_back(line);
  fs::remove(listed);
  EXPECT_EQ(names, AllNames());
  EXPECT_FALSE(fs::exists(dir)) << "--list writes nothing";

  struct Case {
    std::string args;
    int exitCode;
    std::vector<std::string> written;
  };
  // Exit code 2 stands for missing arguments and 1 for an unknown sound, in which case the known
  // names are still written.
  const std::vector<Case> cases = {
      {"", 2, {}},
      {"\"" + dir.string() + "\" Slot Coin", 0, {"Coin.wav", "Slot.wav"}},
      {"\"" + dir.string() + "\" Slot NoSuchSound", 1, {"Slot.wav"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    fs::remove_all(dir);
    EXPECT_EQ(RunSynth(c.args), c.exitCode);
    std::vector<std::string> written;
    if (fs::exists(dir))
      for (const auto& entry : fs::directory_iterator(dir)) written.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, c.written);
  }
}

}  // namespace
}  // namespace hg
