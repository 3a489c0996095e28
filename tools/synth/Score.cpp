/*
 * Turns written music into numbers: note names into note numbers, melody text into timed notes,
 * and voicings into chords. Melody and chord parsing both split on whitespace and hand names to
 * the same strict note parser, whose exception passes straight through, so a typo stops the tune
 * from being built. Times stay in beats; the caller applies the tempo.
 */
#include "Score.h"

#include <cctype>
#include <stdexcept>
#include <string>

namespace hg::synth {

int NoteNumber(std::string_view name) {
  // Semitones above C, because octave numbers change at C and not at A.
  static constexpr int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2) throw std::invalid_argument("not a note: " + std::string(name));
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') throw std::invalid_argument("not a note: " + std::string(name));
  int semitone = kSteps[letter - 'A'];
  std::size_t i = 1;
  // Accidentals may repeat. Only a lower-case b after the letter is a flat, so "bb3" reads as B
  // flat.
  while (i < name.size() && (name[i] == '#' || name[i] == 'b')) {
    semitone += name[i] == '#' ? 1 : -1;
    ++i;
  }
  // Exactly one digit must remain, so "C10" and "C-1" are rejected.
  if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i])))
    throw std::invalid_argument("not a note: " + std::string(name));
  const int octave = name[i] - '0';
  // "Bb2" gives (2 + 1) * 12 + 10 = 46.
  return (octave + 1) * 12 + semitone;
}

std::vector<ScoreNote> ParseLine(std::string_view line) {
  std::vector<ScoreNote> notes;
  double beat = 0;
  std::size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && std::isspace(static_cast<unsigned char>(line[pos]))) ++pos;
    if (pos >= line.size()) break;
    std::size_t end = pos;
    while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
    const std::string_view word = line.substr(pos, end - pos);
    pos = end;
    const std::size_t colon = word.find(':');
    if (colon == std::string_view::npos) throw std::invalid_argument("no length in " + std::string(word));
    const std::string_view name = word.substr(0, colon);
    const double beats = std::stod(std::string(word.substr(colon + 1)));
    // Written as a negation so that NaN is refused too.
    if (!(beats > 0)) throw std::invalid_argument("bad length in " + std::string(word));
    ScoreNote n;
    n.note = (name == "R") ? -1 : NoteNumber(name);
    n.beat = beat;
    n.beats = beats;
    notes.push_back(n);
    // Rests advance the beat as well. Halves add up exactly in a double, which the tunes' exact
    // length check relies on.
    beat += beats;
  }
  return notes;
}

double LineBeats(const std::vector<ScoreNote>& line) {
  // Notes follow one another without gaps, so the end of the last is the total.
  return line.empty() ? 0 : line.back().beat + line.back().beats;
}

Chord MakeChord(std::string_view root, std::string_view voicing) {
  Chord c;
  c.root = NoteNumber(root);
  std::size_t pos = 0;
  while (pos < voicing.size()) {
    while (pos < voicing.size() && std::isspace(static_cast<unsigned char>(voicing[pos]))) ++pos;
    std::size_t end = pos;
    while (end < voicing.size() && !std::isspace(static_cast<unsigned char>(voicing[end]))) ++end;
    // Trailing spaces leave an empty word, which the note parser would reject.
    if (end > pos) c.notes.push_back(NoteNumber(voicing.substr(pos, end - pos)));
    pos = end;
  }
  return c;
}

}  // namespace hg::synth
