#pragma once
// Writing music down in code: note names ("C5", "F#4", "Bb3"), melody lines as
// "NOTE:beats" words ("R" is a rest), and chords as lists of note names.
#include <string>
#include <string_view>
#include <vector>

namespace hg::synth {

// Note number of a name such as "A4" (69), "C#5", "Bb2"; throws std::invalid_argument when
// it is not a note.
int NoteNumber(std::string_view name);

struct ScoreNote {
  int note = -1;     // -1: rest
  double beat = 0;   // start, in beats from the line's start
  double beats = 1;  // length in beats
};

// "A4:1 C5:0.5 R:1 ..." -> notes with their start beats. Throws std::invalid_argument on a
// malformed word.
std::vector<ScoreNote> ParseLine(std::string_view line);
// Total length of a line in beats.
double LineBeats(const std::vector<ScoreNote>& line);

struct Chord {
  std::vector<int> notes;  // voicing, low to high
  int root = 36;           // bass note
};
// A bass root and a voicing of space-separated note names ("F3 A3 C4 E4").
Chord MakeChord(std::string_view root, std::string_view voicing);

}  // namespace hg::synth
