/*
 * Creates the hub on first use; Reset move-assigns an empty one.
 */
#include "core/GameEvent.h"

namespace hg {

GameEvent& GameEvent::Instance() {
  static GameEvent hub;
  return hub;
}

void GameEvent::Reset() { *this = GameEvent(); }

}  // namespace hg
