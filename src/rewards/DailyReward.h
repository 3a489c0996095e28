#pragma once
// One entry of the daily reward cycle (the player state's dailyRewardArray).

namespace hg {

struct DailyReward {
  int start = 0;  // stars given (the stored key is spelled so)
  int hart = 0;   // hearts given, into the over-heart pool
  bool isdone = false;

  int Star() const { return start; }
  int Hart() const { return hart; }
  bool Isdone() const { return isdone; }
  void Reset() { isdone = false; }

  template <class V>
  void Fields(V& v) {
    v("start", start);
    v("hart", hart);
    v("isdone", isdone);
  }
};

}  // namespace hg
