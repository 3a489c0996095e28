#pragma once
// The voices the sounds and tunes are played with. Each adds one note into a clip:
// `start` in seconds, `note` as a note number (60 = middle C, fractions allowed), `held`
// how long the key is held in seconds, `velocity` 0..1, `pan` -1 (left) .. +1 (right).
#include "Clip.h"

namespace hg::synth {

struct NoteSpec {
  double start = 0;
  double note = 60;
  double held = 0.5;
  double velocity = 0.8;
  double pan = 0;
};

// Soft electric piano: two-operator FM with a falling brightness, slightly detuned pair
// spread across the stereo field.
void ElectricPiano(Clip& out, const NoteSpec& n);
// Wooden bars struck with a soft mallet (tuned partials at 1, ~3.9 and ~9.2 times).
void Marimba(Clip& out, const NoteSpec& n);
// Thumb piano: a round fundamental with a faint, quickly fading metallic partial.
void Kalimba(Clip& out, const NoteSpec& n);
// Warm pad: a few soft harmonics, slow swell, two detuned voices.
void Pad(Clip& out, const NoteSpec& n);
// Round bass: sine with a little second and third harmonic at the start of the note.
void Bass(Clip& out, const NoteSpec& n);
// Gentle chime: harmonic partials with the upper ones fading first.
void Chime(Clip& out, const NoteSpec& n);
// Brush on a snare: band-passed noise; `swish` makes it long and breathy, else a tap.
void Brush(Clip& out, double start, double velocity, double pan, bool swish, unsigned seed);

}  // namespace hg::synth
