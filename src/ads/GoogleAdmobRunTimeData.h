#pragma once
// The stored cool-down of one advert reward type (the player state's googleAdmobDataArray,
// one entry per RewardType, in that order). The advert handler uses it as
// GoogleAdmobHandler::RunTimeData.

namespace hg {

struct GoogleAdmobRunTimeData {
  bool isReady = true;              // no cool-down running
  float remainingRewardDelay = 0;   // seconds of cool-down left while not ready
  float maxRewardDelay = 0;         // stored with the record; nothing reads it

  template <class V>
  void Fields(V& v) {
    v("isReady", isReady);
    v("remainingRewardDelay", remainingRewardDelay);
    v("maxRewardDelay", maxRewardDelay);
  }
};

}  // namespace hg
