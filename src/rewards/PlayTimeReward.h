#pragma once
// One play-time reward: a mail sent once the total play time reaches its threshold
// (the player state's playTimeRewardArray).
#include <string>

namespace hg {

struct PlayTimeReward {
  float playTime = 0;  // threshold in seconds of play
  std::string textKor, textEng, textJpn;
  int hart = 0;
  int doubleSpeed = 0;
  bool isdone = false;  // already sent

  float PlayTime() const { return playTime; }
  bool Isdone() const { return isdone; }

  template <class V>
  void Fields(V& v) {
    v("playTime", playTime);
    v("textKor", textKor);
    v("textEng", textEng);
    v("textJpn", textJpn);
    v("hart", hart);
    v("doubleSpeed", doubleSpeed);
    v("isdone", isdone);
  }
};

}  // namespace hg
