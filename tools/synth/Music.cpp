// The two background tunes. Both are written out bar by bar below: a chord per bar, a
// melody line, and simple accompaniment patterns, rendered onto a looping clip so that the
// last bar leads straight back into the first.
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "Dsp.h"
#include "Instruments.h"
#include "Mixing.h"
#include "Score.h"

namespace hg::synth {

namespace {

struct Buses {
  Clip lead, pad, bass, arp, perc;
  explicit Buses(std::size_t frames)
      : lead(Clip::StereoFrames(frames)),
        pad(Clip::StereoFrames(frames)),
        bass(Clip::StereoFrames(frames)),
        arp(Clip::StereoFrames(frames)),
        perc(Clip::StereoFrames(frames)) {
    for (Clip* c : {&lead, &pad, &bass, &arp, &perc}) c->looping = true;
  }
};

// Small, fixed variations of loudness so repeated notes do not sound mechanical.
class Humaniser {
 public:
  explicit Humaniser(unsigned seed) : noise_(0xA24BAED4963EE407ull ^ seed) {}
  double Velocity(double v) { return v * (0.92 + 0.08 * noise_.Next()); }

 private:
  Noise noise_;
};

void CheckLength(const std::string& melody, std::size_t bars, int beatsPerBar) {
  if (LineBeats(ParseLine(melody)) != static_cast<double>(bars) * beatsPerBar)
    throw std::logic_error("the melody and the chords differ in length");
}

Clip MixDown(Buses& b, double padCutHz, double echoSeconds, double reverbMix) {
  LowPass(b.pad, padCutHz, 0.6);
  LowPass(b.arp, 5000, 0.6);
  LowPass(b.perc, 4500, 0.6);
  LowPass(b.perc, 6000, 0.6);
  Clip echo = Echo(b.lead, echoSeconds, 0.32, 2500);

  Clip send = Clip::StereoFrames(b.lead.Frames());
  send.looping = true;
  send.Mix(b.lead, 0, 0.55);
  send.Mix(echo, 0, 0.5);
  send.Mix(b.pad, 0, 0.7);
  send.Mix(b.arp, 0, 0.8);
  send.Mix(b.perc, 0, 0.3);
  const Clip wet = Reverberate(send, 0.82, 0.5);

  Clip mix = Clip::StereoFrames(b.lead.Frames());
  mix.looping = true;
  mix.Mix(b.lead, 0, 1.0);
  mix.Mix(echo, 0, 0.35);
  mix.Mix(b.pad, 0, 1.0);
  mix.Mix(b.bass, 0, 1.0);
  mix.Mix(b.arp, 0, 0.9);
  mix.Mix(b.perc, 0, 1.0);
  mix.Mix(wet, 0, reverbMix);
  HighPass(mix, 30);
  LowPass(mix, 9000, 0.6);
  mix.Normalise(3.0);
  return mix;
}

}  // namespace

// "Morning Grove": F major, 4/4 at 80 beats a minute, 24 bars (72 s). Electric piano
// melody over a warm pad, round bass, marimba on the off-beats and soft brushes.
Clip MorningGrove() {
  constexpr double kBeat = 60.0 / 80.0;  // 33075 frames: bars fall on whole frames
  constexpr int kBeatsPerBar = 4;

  const Chord Fmaj7 = MakeChord("F2", "F3 A3 C4 E4");
  const Chord Dm7 = MakeChord("D2", "F3 A3 C4 D4");
  const Chord Bbmaj7 = MakeChord("Bb2", "F3 A3 Bb3 D4");
  const Chord C7sus4 = MakeChord("C2", "F3 G3 Bb3 C4");
  const Chord C7 = MakeChord("C2", "E3 G3 Bb3 C4");
  const Chord Am7 = MakeChord("A2", "E3 G3 A3 C4");
  const Chord Gm7 = MakeChord("G2", "F3 G3 Bb3 D4");

  const std::vector<Chord> bars = {
      Fmaj7,  Dm7, Bbmaj7, C7sus4, Fmaj7,  Am7, Bbmaj7, C7,      // A
      Bbmaj7, Am7, Gm7,    C7,     Dm7,    Am7, Bbmaj7, C7sus4,  // B
      Fmaj7,  Dm7, Bbmaj7, C7,     Fmaj7,  Am7, Bbmaj7, C7sus4,  // A again, leading home
  };
  const std::string melody =
      // A
      "R:1 A4:0.5 C5:0.5 E5:1.5 D5:0.5  C5:1 A4:1 D5:1.5 C5:0.5  D5:1.5 F5:0.5 D5:1 C5:1  Bb4:1 C5:1 G4:2 "
      "R:1 A4:0.5 C5:0.5 F5:1.5 E5:0.5  E5:1 C5:1 G5:1.5 E5:0.5  F5:1.5 D5:0.5 C5:1 A4:1  G4:1 A4:0.5 Bb4:0.5 C5:2 "
      // B
      "D5:1 F5:1 A5:1.5 G5:0.5  E5:2 C5:1 E5:1  D5:1 F5:1 Bb5:1.5 A5:0.5  G5:2 E5:1 C5:1 "
      "F5:1.5 E5:0.5 D5:1 A4:1  C5:1.5 E5:0.5 G5:2  F5:1 D5:1 C5:1 Bb4:1  C5:3 R:1 "
      // A again
      "R:1 A4:0.5 C5:0.5 E5:1.5 D5:0.5  C5:1 A4:1 F5:1.5 E5:0.5  D5:1.5 F5:0.5 D5:1 C5:1  Bb4:1 C5:1 E5:2 "
      "F5:1.5 E5:0.5 C5:1 A4:1  G4:1 C5:1 E5:2  D5:1 C5:1 Bb4:1 A4:1  G4:2 R:2";

  CheckLength(melody, bars.size(), kBeatsPerBar);
  const std::size_t beatFrames = static_cast<std::size_t>(std::llround(kBeat * kRate));
  const std::size_t frames = beatFrames * kBeatsPerBar * bars.size();
  Buses b(frames);
  Humaniser human(1);
  const double bar = kBeat * kBeatsPerBar;

  for (const ScoreNote& n : ParseLine(melody)) {
    if (n.note < 0) continue;
    const bool strong = std::fmod(n.beat, 2.0) == 0.0;
    ElectricPiano(b.lead, {n.beat * kBeat, static_cast<double>(n.note), n.beats * kBeat * 0.92,
                           human.Velocity(strong ? 0.8 : 0.68), 0.1});
  }
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const Chord& c = bars[i];
    const double t0 = static_cast<double>(i) * bar;
    for (std::size_t k = 0; k < c.notes.size(); ++k)
      Pad(b.pad, {t0, static_cast<double>(c.notes[k]), bar * 0.98, 0.5, 0});
    // bass: root, a passing fifth, root again
    Bass(b.bass, {t0, static_cast<double>(c.root), kBeat * 1.4, human.Velocity(0.8), 0});
    Bass(b.bass, {t0 + 2.5 * kBeat, static_cast<double>(c.root + 7), kBeat * 0.4, human.Velocity(0.55), 0});
    Bass(b.bass, {t0 + 3 * kBeat, static_cast<double>(c.root + 12), kBeat * 0.8, human.Velocity(0.6), 0});
    // marimba on the off-beats, an octave above the pad
    static constexpr int kArp[4] = {1, 2, 3, 2};
    for (int k = 0; k < 4; ++k) {
      const double note = c.notes[static_cast<std::size_t>(kArp[k]) % c.notes.size()] + 12;
      Marimba(b.arp, {t0 + (k + 0.5) * kBeat, note, kBeat * 0.4, human.Velocity(0.4), k % 2 ? 0.45 : -0.45});
    }
    // brushes: a swish on two and four, light taps on the eighths
    for (int k = 0; k < 8; ++k) {
      const double t = t0 + k * 0.5 * kBeat;
      const bool backbeat = k == 2 || k == 6;
      Brush(b.perc, t, backbeat ? 0.45 : human.Velocity(k % 2 ? 0.1 : 0.16), k % 2 ? 0.3 : -0.2, backbeat,
            static_cast<unsigned>(i * 8 + static_cast<std::size_t>(k)));
    }
  }
  return MixDown(b, 1500, kBeat * 0.75, 0.9);
}

// "Evening Pond": C major, 3/4 at 90 beats a minute, 32 bars (64 s). Kalimba melody with
// marimba arpeggios, pad and bass; no drums, only a faint shaker on the beat.
Clip EveningPond() {
  constexpr double kBeat = 60.0 / 90.0;  // 29400 frames
  constexpr int kBeatsPerBar = 3;

  const Chord Cmaj7 = MakeChord("C2", "E3 G3 B3 C4");
  const Chord Am7 = MakeChord("A2", "E3 G3 A3 C4");
  const Chord Fmaj7 = MakeChord("F2", "F3 A3 C4 E4");
  const Chord G6 = MakeChord("G2", "D3 G3 B3 E4");
  const Chord Em7 = MakeChord("E2", "E3 G3 B3 D4");
  const Chord Dm7 = MakeChord("D2", "F3 A3 C4 D4");
  const Chord G7sus4 = MakeChord("G2", "F3 G3 C4 D4");
  const Chord G7 = MakeChord("G2", "F3 G3 B3 D4");

  const std::vector<Chord> bars = {
      Cmaj7, Am7, Fmaj7, G6, Em7, Am7, Dm7, G7sus4,    // A
      Fmaj7, G6,  Em7,   Am7, Dm7, G7, Cmaj7, G7sus4,  // B
      Cmaj7, Am7, Fmaj7, G6, Em7, Am7, Dm7, G7sus4,    // A again
      Fmaj7, G6,  Em7,   Am7, Dm7, G7, Cmaj7, G7sus4,  // B again, leading home
  };
  const std::string melody =
      // A
      "E5:1 G5:1 B5:1  C6:1.5 B5:0.5 A5:1  A5:2 C6:1  B5:1 A5:1 G5:1 "
      "G5:1.5 E5:0.5 D5:1  E5:1 A5:1 C6:1  D6:1.5 C6:0.5 A5:1  G5:3 "
      // B
      "F5:1 A5:1 C6:1  D6:1.5 C6:0.5 B5:1  G5:1 B5:1 E6:1  C6:2 A5:1 "
      "F5:1 A5:1 D6:1  B5:1.5 A5:0.5 G5:1  E5:1 G5:1 C6:1  D6:2 R:1 "
      // A again
      "E5:1 G5:1 B5:1  C6:1.5 E6:0.5 C6:1  A5:2 G5:1  D5:1 G5:1 B5:1 "
      "B5:1.5 G5:0.5 E5:1  A5:1 C6:1 E6:1  D6:1 C6:1 A5:1  G5:2 R:1 "
      // B again
      "C6:1 A5:1 F5:1  G5:1.5 B5:0.5 D6:1  E6:1 B5:1 G5:1  A5:2 C6:1 "
      "F5:1 A5:1 C6:1  B5:1 D6:1 B5:1  C6:3  G5:1.5 F5:0.5 D5:1";

  CheckLength(melody, bars.size(), kBeatsPerBar);
  const std::size_t beatFrames = static_cast<std::size_t>(std::llround(kBeat * kRate));
  const std::size_t frames = beatFrames * kBeatsPerBar * bars.size();
  Buses b(frames);
  Humaniser human(2);
  const double bar = kBeat * kBeatsPerBar;

  for (const ScoreNote& n : ParseLine(melody)) {
    if (n.note < 0) continue;
    const bool downbeat = std::fmod(n.beat, 3.0) == 0.0;
    Kalimba(b.lead, {n.beat * kBeat, static_cast<double>(n.note), n.beats * kBeat,
                     human.Velocity(downbeat ? 0.85 : 0.7), -0.1});
  }
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const Chord& c = bars[i];
    const double t0 = static_cast<double>(i) * bar;
    for (std::size_t k = 0; k < c.notes.size(); ++k)
      Pad(b.pad, {t0, static_cast<double>(c.notes[k]), bar * 0.98, 0.55, 0});
    Bass(b.bass, {t0, static_cast<double>(c.root), kBeat * 2.2, human.Velocity(0.8), 0});
    if (i % 2 == 1)
      Bass(b.bass, {t0 + 2 * kBeat, static_cast<double>(c.root + 7), kBeat * 0.8, human.Velocity(0.5), 0});
    // marimba: a rocking figure on the second and third beats
    static constexpr int kArp[4] = {1, 2, 3, 2};
    for (int k = 0; k < 4; ++k) {
      const double note = c.notes[static_cast<std::size_t>(kArp[k]) % c.notes.size()] + 12;
      Marimba(b.arp, {t0 + (1 + 0.5 * k) * kBeat, note, kBeat * 0.45, human.Velocity(0.32), k % 2 ? 0.5 : -0.5});
    }
    for (int k = 0; k < 3; ++k)
      Brush(b.perc, t0 + k * kBeat, human.Velocity(k == 0 ? 0.28 : 0.18), 0.35, false,
            static_cast<unsigned>(1000 + i * 3 + static_cast<std::size_t>(k)));
  }
  return MixDown(b, 1400, kBeat * 1.5, 1.0);
}

}  // namespace hg::synth
