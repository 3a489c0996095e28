#pragma once
// One bonfire level reward (the player state's bonfireRewardArray).

namespace hg {

struct BonfireReward {
  int level = 0;           // level at which the reward becomes claimable
  int randomboxCount = 0;  // random boxes granted
  int maxHartAmount = 0;   // added to the heart maximum
  bool isdone = false;     // claimed

  BonfireReward() = default;
  BonfireReward(int level_, int randomboxCount_, int maxHartAmount_)
      : level(level_), randomboxCount(randomboxCount_), maxHartAmount(maxHartAmount_) {}

  // False exactly when the reward can be claimed now at this bonfire level.
  bool Isdone(int bonfireLevel) const { return bonfireLevel < level || isdone; }

  template <class V>
  void Fields(V& v) {
    v("level", level);
    v("randomboxCount", randomboxCount);
    v("maxHartAmount", maxHartAmount);
    v("isdone", isdone);
  }
};

}  // namespace hg
