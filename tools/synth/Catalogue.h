#pragma once
// Every sound the game plays, by the name it is played with.
#include <functional>
#include <string>
#include <vector>

#include "Clip.h"

namespace hg::synth {

struct Product {
  std::string name;        // the file is <name>.wav
  std::function<Clip()> make;
};

// Sound effects (short, mono) then the two music tracks (stereo, looping).
std::vector<Product> Catalogue();

Clip MorningGrove();  // "BGM_1"
Clip EveningPond();   // "BGM_2"

Clip Touch1();
Clip Touch2();
Clip Marge();
Clip Spawn();
Clip Slot();
Clip Button();
Clip Clear();
Clip Coin();
Clip Open();
Clip Reel();
Clip Win();
Clip Lose();
Clip LevelUp();

}  // namespace hg::synth
