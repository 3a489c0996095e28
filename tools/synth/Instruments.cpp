/*
 * Renders one note at a time by adding samples into a clip the caller owns, so notes may overlap.
 * Each pitched voice turns the note number into a frequency, sizes its loop from its envelope and
 * offsets the frames by the note's start. The struck voices only supply a table of partials to one
 * shared additive loop, while the others run their own loops over FM, a wave table or filtered
 * noise. The one thing kept between calls is that wave table.
 */
#include "Instruments.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "Dsp.h"

namespace hg::synth {

namespace {

constexpr double kTopHz = 9000;  // partials above this are left out: nothing sharp

// Negative times become frame 0, because converting a negative value to an unsigned count would
// give a huge index.
std::size_t FrameOf(double seconds) {
  return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * kRate));
}
std::size_t FramesFor(double seconds) { return FrameOf(seconds); }

// A single-cycle wave made of the given harmonic amplitudes, read with interpolation.
class WaveTable {
 public:
  // The extra entry at index kSize repeats the start of the cycle, so a read between the last two
  // points needs no wrap. Scaling by the peak is skipped when the wave is all zero.
  explicit WaveTable(const std::vector<double>& harmonics) : v_(kSize + 1) {
    double peak = 0;
    for (std::size_t i = 0; i <= kSize; ++i) {
      double s = 0;
      for (std::size_t h = 0; h < harmonics.size(); ++h)
        s += harmonics[h] * std::sin(kTwoPi * static_cast<double>(h + 1) * static_cast<double>(i) / kSize);
      v_[i] = s;
      peak = std::max(peak, std::abs(s));
    }
    if (peak > 0)
      for (double& x : v_) x /= peak;
  }
  // Phase counts cycles, not radians: 2.25 keeps 0.25 and lands on entry 1024.
  double operator()(double phase) const {
    phase -= std::floor(phase);
    const double pos = phase * kSize;
    const auto i = static_cast<std::size_t>(pos);
    const double t = pos - static_cast<double>(i);
    return v_[i] + (v_[i + 1] - v_[i]) * t;
  }

 private:
  static constexpr std::size_t kSize = 4096;
  std::vector<double> v_;
};

// Built on the first call and then shared read-only. Sounds are rendered on several threads, and
// the language lets just one of them initialise a local static.
const WaveTable& WarmWave() {
  static const WaveTable table = [] {
    std::vector<double> h;
    for (int n = 1; n <= 8; ++n) h.push_back(1.0 / std::pow(n, 1.6));
    return WaveTable(h);
  }();
  return table;
}

struct Partial {
  // `ratio` multiplies the note's frequency; `decay` is a rate per second and must be above zero,
  // since the render length divides by it.
  double ratio, amp, decay;
};

// Struck or plucked voice made of decaying partials.
void Partials(Clip& out, const NoteSpec& n, const Partial* partials, int count, double attack, double release,
              double gain) {
  const double f = NoteHz(n.note);
  Envelope env{attack, 0.0, 1.0, release};
  double longest = 0;
  // exp(-6.9) is about 0.001, so a partial has dropped 60 dB after 6.9 / decay seconds. Kalimba's
  // slowest rate, 2.0, gives 3.45 s, and a longer held note stops there.
  for (int p = 0; p < count; ++p) longest = std::max(longest, 6.9 / partials[p].decay);
  const double length = std::min(env.Length(n.held), longest + attack);
  const std::size_t frames = FramesFor(length);
  const std::size_t first = FrameOf(n.start);
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double v = 0;
    for (int p = 0; p < count; ++p) {
      const Partial& q = partials[p];
      // Tested per partial, so high notes lose their upper partials first: Marimba's 9.2 ratio
      // drops out above about 978 Hz.
      if (f * q.ratio > kTopHz) continue;
      v += q.amp * std::exp(-q.decay * t) * Sine(f * q.ratio * t);
    }
    out.AddPanned(first + i, v * env.At(t, n.held) * n.velocity * gain, n.pan);
  }
}

}  // namespace

void ElectricPiano(Clip& out, const NoteSpec& n) {
  const double f = NoteHz(n.note);
  const Envelope env{0.006, 1.1 + f / 900.0, 0.0, 0.35};
  const double length = std::min(env.Length(n.held), 5.0);
  const std::size_t frames = FramesFor(length);
  const std::size_t first = FrameOf(n.start);
  // Velocity raises the FM index as well as the level, so harder notes are also brighter.
  const double bright = 0.55 + 0.45 * n.velocity;
  const double detune = 0.0008;
  // Equal-power pan: -1..1 maps to 0..pi/2, and the sqrt(2) makes both gains 1 at the centre.
  const double angle = (std::clamp(n.pan, -1.0, 1.0) + 1) * kPi / 4;
  const double gl = std::cos(angle) * std::sqrt(2.0), gr = std::sin(angle) * std::sqrt(2.0);
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double index = (0.85 * std::exp(-t * 4.5) + 0.15) * bright;
    const double fl = f * (1 - detune), fr = f * (1 + detune);
    // The modulator runs at the carrier's own frequency, which keeps the overtones harmonic. The
    // index is in radians, hence the division before it joins a phase in cycles.
    const double l = Sine(fl * t + index / kTwoPi * Sine(fl * t));
    const double r = Sine(fr * t + index / kTwoPi * Sine(fr * t));
    const double g = env.At(t, n.held) * n.velocity * 0.8;
    out.Add(first + i, g * gl * (0.7 * l + 0.3 * r), g * gr * (0.7 * r + 0.3 * l));
  }
}

void Marimba(Clip& out, const NoteSpec& n) {
  const double f = NoteHz(n.note);
  // The fundamental fades faster as pitch rises: at 450 Hz its rate is 3.6.
  const Partial p[] = {{1.0, 1.0, 2.6 + f / 450.0}, {3.93, 0.22, 11.0}, {9.2, 0.035, 30.0}};
  Partials(out, n, p, 3, 0.004, 0.5, 0.55);
}

void Kalimba(Clip& out, const NoteSpec& n) {
  const Partial p[] = {{1.0, 1.0, 2.0}, {2.0, 0.05, 5.0}, {5.9, 0.06, 16.0}};
  Partials(out, n, p, 3, 0.003, 0.6, 0.55);
}

void Chime(Clip& out, const NoteSpec& n) {
  const Partial p[] = {{1.0, 1.0, 3.0}, {2.0, 0.3, 6.0}, {3.0, 0.1, 10.0}, {4.16, 0.04, 16.0}};
  Partials(out, n, p, 4, 0.003, 0.5, 0.55);
}

void Pad(Clip& out, const NoteSpec& n) {
  const WaveTable& wave = WarmWave();
  const double f = NoteHz(n.note);
  const Envelope env{0.9, 0.0, 1.0, 1.4};
  const std::size_t frames = FramesFor(env.Length(n.held));
  const std::size_t first = FrameOf(n.start);
  // A ratio of 5 cents, applied up and down, so the two voices sit 10 cents apart.
  const double cents = std::pow(2.0, 5.0 / 1200.0);
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Uses time in the clip, not in the note, so notes with different starts swell together.
    const double swell = 1 + 0.08 * std::sin(kTwoPi * 0.23 * (n.start + t));
    const double g = env.At(t, n.held) * n.velocity * 0.15 * swell;
    // The 0.37 cycle offset keeps the two voices from starting in phase. Their fixed left and
    // right weights set the stereo image; `pan` is not read.
    const double a = wave(f * cents * t), b = wave(f / cents * t + 0.37);
    out.Add(first + i, g * (0.75 * a + 0.35 * b), g * (0.35 * a + 0.75 * b));
  }
}

void Bass(Clip& out, const NoteSpec& n) {
  const double f = NoteHz(n.note);
  const Envelope env{0.012, 1.6, 0.45, 0.14};
  const std::size_t frames = FramesFor(env.Length(n.held));
  const std::size_t first = FrameOf(n.start);
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The harmonics fade at their own rates, leaving nearly a pure sine on long notes.
    const double v = Sine(f * t) + 0.25 * std::exp(-t * 3) * Sine(2 * f * t) + 0.08 * std::exp(-t * 6) * Sine(3 * f * t);
    out.AddPanned(first + i, v * env.At(t, n.held) * n.velocity * 0.33, n.pan);
  }
}

void Brush(Clip& out, double start, double velocity, double pan, bool swish, unsigned seed) {
  // The same seed repeats the same noise, so callers pass a different one per hit; the + 1 keeps
  // seed 0 from zeroing the product.
  Noise noise(0x5DEECE66Dull * (seed + 1));
  Biquad band = Biquad::BandPass(swish ? 3000 : 4200, 0.7);
  OnePole soft(6500);
  const Envelope env{swish ? 0.05 : 0.004, swish ? 9.0 : 30.0, 0.0, 0.05};
  const double length = swish ? 0.45 : 0.18;
  const std::size_t frames = FramesFor(length);
  const std::size_t first = FrameOf(start);
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double v = soft.Process(band.Process(noise.Next()));
    out.AddPanned(first + i, v * env.At(t, length) * velocity * 0.5, pan);
  }
}

}  // namespace hg::synth
