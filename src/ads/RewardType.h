#pragma once
// The kinds of reward a rewarded advert can grant; the value indexes every per-type table
// (advert cool-down records in the player state, unit ids, reward goods).

namespace hg {

enum class RewardType : int {
  Auto = 0,
  SpeedUp = 1,
  Buff = 2,
  HartFull = 3,
  HartInfinity = 4,
};

inline constexpr int REWARD_TYPE_COUNT = 5;

}  // namespace hg
