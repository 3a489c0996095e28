// The short sounds of the board and the menus: soft taps, pops and chimes, mono.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "Catalogue.h"
#include "Dsp.h"
#include "Instruments.h"
#include "Mixing.h"
#include "Score.h"

namespace hg::synth {

namespace {

std::size_t FrameOf(double seconds) {
  return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * kRate));
}

// A sine whose pitch glides exponentially from f0 to f1 over `glide` seconds, with a soft
// attack and an exponential decay: the body of pops and bubbles.
void Glide(Clip& out, double start, double f0, double f1, double glide, double decay, double gain,
           double attack = 0.002) {
  const std::size_t first = FrameOf(start);
  const std::size_t frames = FrameOf(std::min(7.0 / decay + attack, out.Seconds()));
  double phase = 0;
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double k = std::min(t / glide, 1.0);
    const double f = f0 * std::pow(f1 / f0, k);
    phase += f / kRate;
    const double v = Sine(phase) * SoftAttack(t, attack) * std::exp(-decay * t) * gain;
    out.Add(first + i, v, v);
  }
}

// A plain decaying sine partial.
void Ping(Clip& out, double start, double hz, double decay, double gain, double attack = 0.0015) {
  Glide(out, start, hz, hz, 1.0, decay, gain, attack);
}

// Breath of noise through a band-pass filter that moves from f0 to f1.
void Puff(Clip& out, double start, double length, double f0, double f1, double q, double attack, double gain,
          unsigned seed) {
  Noise noise(0xD1B54A32D192ED03ull + seed);
  Biquad band = Biquad::BandPass(f0, q);
  OnePole soft(5000);
  const std::size_t first = FrameOf(start);
  const std::size_t frames = FrameOf(length);
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    if (i % 64 == 0) band.Retune(f0 * std::pow(f1 / f0, t / length), q, 1);
    const double shape = SoftAttack(t, attack) * std::pow(std::max(0.0, 1 - t / length), 2.0);
    const double v = soft.Process(band.Process(noise.Next())) * shape * gain;
    out.Add(first + i, v, v);
  }
}

// Adds a little room to a dry one-shot sound, then shapes its level and its end.
Clip Finish(Clip dry, double room, double wetGain, double peakDb) {
  if (wetGain > 0) {
    const Clip wet = Reverberate(dry, room, 0.6);
    dry.Mix(wet, 0, wetGain);
  }
  HighPass(dry, 60);
  LowPass(dry, 9000, 0.6);
  dry.FadeOut(0.03);
  dry.Normalise(peakDb);
  return dry;
}

double N(const char* name) { return NoteNumber(name); }

}  // namespace

// A press on empty ground: a gentle round pluck.
Clip Touch1() {
  Clip c = Clip::Mono(0.4);
  Glide(c, 0, 820, 780, 0.03, 16, 0.8, 0.003);
  Ping(c, 0, 1560, 40, 0.12);
  return Finish(std::move(c), 0.4, 0.6, 6);
}

// A press on something that can be pressed: a small woody tick.
Clip Touch2() {
  Clip c = Clip::Mono(0.25);
  Ping(c, 0, 1050, 45, 0.7, 0.001);
  Ping(c, 0, 2350, 80, 0.2, 0.001);
  Ping(c, 0, 520, 35, 0.25, 0.002);
  Puff(c, 0, 0.012, 2000, 2000, 0.8, 0.001, 0.15, 7);
  return Finish(std::move(c), 0.3, 0.5, 6);
}

// A merge: a soft pop and a rising three-note chime.
Clip Marge() {
  Clip c = Clip::Mono(1.3);
  Glide(c, 0, 330, 950, 0.05, 28, 0.6, 0.003);
  Chime(c, {0.03, N("G5"), 0.3, 0.7, 0});
  Chime(c, {0.09, N("C6"), 0.3, 0.75, 0});
  Chime(c, {0.15, N("E6"), 0.5, 0.8, 0});
  Chime(c, {0.22, N("G6"), 0.3, 0.22, 0});
  return Finish(std::move(c), 0.6, 0.9, 3);
}

// An item appears: two tiny bubbles.
Clip Spawn() {
  Clip c = Clip::Mono(0.35);
  Glide(c, 0, 480, 1350, 0.045, 38, 0.7);
  Glide(c, 0.055, 700, 1750, 0.035, 48, 0.4);
  return Finish(std::move(c), 0.3, 0.5, 4);
}

// A dragged item enters a cell: the softest tick.
Clip Slot() {
  Clip c = Clip::Mono(0.09);
  Ping(c, 0, 1900, 110, 0.6, 0.0015);
  Ping(c, 0, 1200, 90, 0.35, 0.0015);
  return Finish(std::move(c), 0.2, 0.0, 14);
}

// An on-screen button: a soft, low click.
Clip Button() {
  Clip c = Clip::Mono(0.16);
  Ping(c, 0, 360, 40, 0.7, 0.0015);
  Ping(c, 0, 1300, 90, 0.3, 0.001);
  return Finish(std::move(c), 0.2, 0.3, 6);
}

// A forest cleared: a breath of air rising into a sparkle of chimes.
Clip Clear() {
  Clip c = Clip::Mono(1.8);
  Puff(c, 0, 0.7, 400, 2600, 1.2, 0.25, 0.9, 11);
  const char* notes[] = {"C6", "D6", "E6", "G6", "A6"};
  for (int i = 0; i < 5; ++i) Chime(c, {0.22 + 0.07 * i, N(notes[i]), 0.25, 0.5 - 0.05 * i, 0});
  return Finish(std::move(c), 0.7, 1.0, 3);
}

// A payout lands: a bright two-note ding.
Clip Coin() {
  Clip c = Clip::Mono(0.8);
  Chime(c, {0, N("B5"), 0.06, 0.6, 0});
  Chime(c, {0.07, N("E6"), 0.5, 0.8, 0});
  return Finish(std::move(c), 0.4, 0.6, 3);
}

// A pocket opens: a soft low pop with a puff of air, then a small chime.
Clip Open() {
  Clip c = Clip::Mono(0.9);
  Glide(c, 0, 170, 430, 0.08, 18, 0.8, 0.004);
  Puff(c, 0, 0.2, 900, 500, 0.8, 0.01, 0.5, 21);
  Chime(c, {0.09, N("E6"), 0.3, 0.45, 0});
  Chime(c, {0.14, N("A6"), 0.2, 0.2, 0});
  return Finish(std::move(c), 0.5, 0.7, 3);
}

// The slot machine's reels: wooden ticks that slow down.
Clip Reel() {
  Clip c = Clip::Mono(1.35);
  double t = 0, gap = 0.045;
  int i = 0;
  while (t < 1.15) {
    const double hz = i % 2 ? 1500 : 1720;
    Ping(c, t, hz, 70, 0.5, 0.001);
    Ping(c, t, hz * 0.5, 50, 0.2, 0.0015);
    t += gap;
    gap *= 1.06;
    ++i;
  }
  return Finish(std::move(c), 0.3, 0.35, 6);
}

// A slot-machine win: a rising arpeggio settling on a warm major chord.
Clip Win() {
  Clip c = Clip::Mono(2.4);
  const char* up[] = {"C5", "E5", "G5", "C6"};
  for (int i = 0; i < 4; ++i) Marimba(c, {0.09 * i, N(up[i]), 0.2, 0.8, 0});
  for (const char* n : {"C5", "E5", "G5", "C6"}) ElectricPiano(c, {0.4, N(n), 0.9, 0.55, 0});
  Chime(c, {0.42, N("E6"), 0.5, 0.4, 0});
  Chime(c, {0.55, N("G6"), 0.5, 0.25, 0});
  return Finish(std::move(c), 0.7, 0.9, 3);
}

// A slot-machine miss: three gentle falling notes, nothing sad for long.
Clip Lose() {
  Clip c = Clip::Mono(1.6);
  ElectricPiano(c, {0.0, N("G4"), 0.18, 0.7, 0});
  ElectricPiano(c, {0.2, N("F4"), 0.18, 0.6, 0});
  ElectricPiano(c, {0.4, N("D4"), 0.6, 0.55, 0});
  return Finish(std::move(c), 0.6, 0.7, 4);
}

// A level gained: a bright climb over a short swell.
Clip LevelUp() {
  Clip c = Clip::Mono(2.6);
  for (const char* n : {"F3", "A3", "C4", "F4"}) Pad(c, {0.0, N(n), 0.9, 0.9, 0});
  const char* up[] = {"F5", "A5", "C6", "F6"};
  for (int i = 0; i < 4; ++i) Chime(c, {0.08 * i, N(up[i]), 0.3, 0.7, 0});
  ElectricPiano(c, {0.36, N("A5"), 0.8, 0.6, 0});
  ElectricPiano(c, {0.36, N("C6"), 0.8, 0.5, 0});
  Chime(c, {0.5, N("C7"), 0.3, 0.15, 0});
  return Finish(std::move(c), 0.7, 0.9, 3);
}

std::vector<Product> Catalogue() {
  return {
      {"Touch1", Touch1}, {"Touch2", Touch2}, {"Marge", Marge},   {"Spawn", Spawn},     {"Slot", Slot},
      {"Button", Button}, {"Clear", Clear},   {"Coin", Coin},     {"Open", Open},       {"Reel", Reel},
      {"Win", Win},       {"Lose", Lose},     {"LevelUp", LevelUp}, {"BGM_1", MorningGrove},
      {"BGM_2", EveningPond},
  };
}

}  // namespace hg::synth
