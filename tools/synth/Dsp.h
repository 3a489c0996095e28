#pragma once
// Small building blocks of the sound generator: a sine table, envelopes, filters, a noise
// source and a reverb. Everything is plain double arithmetic with no hidden state, so the
// same program writes the same bytes every time.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hg::synth {

inline constexpr int kRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2 * kPi;

// sin(2*pi*phase) from a table with linear interpolation (phase in cycles, any value).
class SineTable {
 public:
  static const SineTable& Get() {
    static const SineTable table;
    return table;
  }
  double operator()(double phase) const {
    phase -= std::floor(phase);
    const double pos = phase * kSize;
    const auto i = static_cast<std::size_t>(pos);
    const double t = pos - static_cast<double>(i);
    return v_[i] + (v_[i + 1] - v_[i]) * t;
  }

 private:
  static constexpr std::size_t kSize = 8192;
  SineTable() {
    for (std::size_t i = 0; i <= kSize; ++i) v_[i] = std::sin(kTwoPi * static_cast<double>(i) / kSize);
  }
  std::array<double, kSize + 1> v_{};
};

inline double Sine(double phase) { return SineTable::Get()(phase); }

// Frequency of a note number (69 = A4 = 440 Hz).
inline double NoteHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// A soft start: raised cosine from 0 to 1 over `attack` seconds.
inline double SoftAttack(double t, double attack) {
  if (t <= 0) return 0;
  if (t >= attack) return 1;
  return 0.5 - 0.5 * std::cos(kPi * t / attack);
}

// Attack, then exponential decay towards a sustain level while held, then an exponential
// release after `held` seconds. Returns the gain at time t since the note began.
struct Envelope {
  double attack = 0.005;
  double decay = 1.0;     // decay rate (1/s) towards sustain
  double sustain = 0.0;   // level held after the decay
  double release = 0.2;   // seconds to fall by about 60 dB after the note is let go

  double At(double t, double held) const {
    if (t < 0) return 0;
    auto level = [&](double u) { return sustain + (1 - sustain) * std::exp(-decay * u); };
    const double a = SoftAttack(t, attack);
    if (t < held) return a * level(t);
    const double atRelease = SoftAttack(held, attack) * level(held);
    return atRelease * std::exp(-(t - held) * 6.9 / release);
  }
  // Seconds after which the envelope is practically silent.
  double Length(double held) const { return held + release * 1.2; }
};

// Deterministic white noise in [-1, 1].
class Noise {
 public:
  explicit Noise(std::uint64_t seed = 0x9E3779B97F4A7C15ull) : s_(seed | 1) {}
  double Next() {
    s_ ^= s_ >> 12;
    s_ ^= s_ << 25;
    s_ ^= s_ >> 27;
    const std::uint64_t v = s_ * 0x2545F4914F6CDD1Dull;
    return static_cast<double>(v >> 11) / static_cast<double>(1ull << 52) - 1.0;
  }

 private:
  std::uint64_t s_;
};

// One-pole low-pass.
class OnePole {
 public:
  explicit OnePole(double cutoffHz = 1000) { SetCutoff(cutoffHz); }
  void SetCutoff(double hz) { a_ = 1 - std::exp(-kTwoPi * hz / kRate); }
  double Process(double x) {
    y_ += a_ * (x - y_);
    return y_;
  }

 private:
  double a_ = 0, y_ = 0;
};

// Biquad filter (RBJ cookbook shapes).
class Biquad {
 public:
  static Biquad LowPass(double hz, double q) { return Make(hz, q, 0); }
  static Biquad BandPass(double hz, double q) { return Make(hz, q, 1); }
  static Biquad HighPass(double hz, double q) { return Make(hz, q, 2); }
  void Retune(double hz, double q, int kind) { *this = Keep(Make(hz, q, kind)); }
  double Process(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  static Biquad Make(double hz, double q, int kind) {
    Biquad f;
    const double w = kTwoPi * hz / kRate;
    const double cw = std::cos(w), alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    double b0, b1, b2;
    if (kind == 0) {
      b0 = (1 - cw) / 2;
      b1 = 1 - cw;
      b2 = (1 - cw) / 2;
    } else if (kind == 1) {
      b0 = alpha;
      b1 = 0;
      b2 = -alpha;
    } else {
      b0 = (1 + cw) / 2;
      b1 = -(1 + cw);
      b2 = (1 + cw) / 2;
    }
    f.b0_ = b0 / a0;
    f.b1_ = b1 / a0;
    f.b2_ = b2 / a0;
    f.a1_ = -2 * cw / a0;
    f.a2_ = (1 - alpha) / a0;
    return f;
  }
  Biquad Keep(Biquad n) const {  // new coefficients, same memory (for sweeps)
    n.x1_ = x1_;
    n.x2_ = x2_;
    n.y1_ = y1_;
    n.y2_ = y2_;
    return n;
  }
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A stereo room reverb: eight damped comb filters and four all-pass filters per side.
class Reverb {
 public:
  Reverb(double roomSize, double damping) {
    static constexpr int kComb[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static constexpr int kAllPass[4] = {556, 441, 341, 225};
    static constexpr int kSpread = 23;
    feedback_ = roomSize * 0.28 + 0.7;
    damp_ = damping * 0.4;
    for (int s = 0; s < 2; ++s) {
      for (int i = 0; i < 8; ++i) combs_[s][i].buf.assign(static_cast<std::size_t>(kComb[i] + s * kSpread), 0.0);
      for (int i = 0; i < 4; ++i) allPass_[s][i].buf.assign(static_cast<std::size_t>(kAllPass[i] + s * kSpread), 0.0);
    }
  }
  // One input sample in, a wet stereo pair out.
  void Process(double in, double& outL, double& outR) {
    const double x = in * 0.015;
    double y[2] = {0, 0};
    for (int s = 0; s < 2; ++s) {
      for (auto& c : combs_[s]) {
        const double out = c.buf[c.pos];
        c.store = out * (1 - damp_) + c.store * damp_;
        c.buf[c.pos] = x + c.store * feedback_;
        if (++c.pos == c.buf.size()) c.pos = 0;
        y[s] += out;
      }
      for (auto& a : allPass_[s]) {
        const double b = a.buf[a.pos];
        const double out = b - y[s];
        a.buf[a.pos] = y[s] + b * 0.5;
        if (++a.pos == a.buf.size()) a.pos = 0;
        y[s] = out;
      }
    }
    outL = y[0];
    outR = y[1];
  }

 private:
  struct Line {
    std::vector<double> buf;
    std::size_t pos = 0;
    double store = 0;
  };
  Line combs_[2][8];
  Line allPass_[2][4];
  double feedback_ = 0.84, damp_ = 0.2;
};

}  // namespace hg::synth
