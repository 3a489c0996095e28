#pragma once
// The player's bonfire (the player state's "bonfire"): which owned look is shown, the heart
// timer, the level and the experience within it. The level-up rules live with the bonfire's
// garden behaviour; this is the stored record.
#include <string>

#include "core/Event.h"

namespace hg {

class Bonfire {
 public:
  static constexpr float MAKE_HART_TIME = 180.0f;

  int bonfireID = 0;            // id of the shown look; always one the player owns
  float makeHartDeltaTime = 0;  // run time toward the next heart, in [0, 180) after a tick
  int level = 1;
  int curExp = 0;

  // Raised with the model (figure key) of the look that has just become the shown one.
  Event<const std::string&> OnUpdateBonfireData;

  int Level() const { return level; }
  float MakeHartDeltaTime() const { return makeHartDeltaTime; }
  void SetMakeHartDeltaTime(float value) { makeHartDeltaTime = value; }

  template <class V>
  void Fields(V& v) {
    v("bonfireID", bonfireID);
    v("makeHartDeltaTime", makeHartDeltaTime);
    v("level", level);
    v("curExp", curExp);
  }
};

}  // namespace hg
