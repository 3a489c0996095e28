/*
 * Runs three timed boosters on one pattern: switching on spends a count only when no used time is
 * left over, and SetDeltaTime() then advances the time until the limit clears both switch and
 * time. Switching off keeps the time, so a paused activation resumes free of charge.
 */
#include "boosters/Auto.h"
#include "boosters/Buff.h"
#include "boosters/DoubleSpeed.h"
#include "core/GameEvent.h"

namespace hg {

// --- Auto ---

void Auto::SetCount(int value) {
  count = value;
  UpdateCount.Raise();
}

void Auto::SetDeltaTime(float value) {
  if (!isOn) return;
  deltaTime = value;
  if (deltaTime >= AUTO_MARGE_TIME) {
    isOn = false;
    deltaTime = 0;
    UpdateIsOn.Raise();
  }
}

void Auto::Switch(bool isbool) {
  if (!isbool) {
    isOn = false;
    return;
  }
  // With count 2 and no time used, this leaves count 1 and switches on; paused at 100 seconds, it
  // resumes with the count untouched.
  if (deltaTime <= 0) {
    if (count <= 0) return;
    --count;
    UpdateCount.Raise();
    deltaTime = 0;
    isOn = true;
  } else {
    isOn = true;
  }
}

// --- DoubleSpeed ---

void DoubleSpeed::SetCount(int value) {
  count = value;
  UpdateCount.Raise();
}

// Reports off while the home page is hidden, yet the stored switch stays set.
bool DoubleSpeed::IsOn() const { return isOn && GameEvent::Instance().IsHomePageShown(); }

void DoubleSpeed::SetDeltaTime(float value) {
  if (!isOn) return;
  deltaTime = value;
  if (deltaTime >= SPEED_UP_TIME) {
    isOn = false;
    deltaTime = 0;
    UpdateIsOn.Raise();
  }
}

void DoubleSpeed::Switch(bool isbool) {
  if (isbool) {
    if (deltaTime <= 0) {
      if (count <= 0) return;
      --count;
      UpdateCount.Raise();
      deltaTime = 0;
    }
    isOn = true;
    UpdateIsOn.Raise();
  } else {
    if (!isOn) return;
    isOn = false;
    UpdateIsOn.Raise();
  }
}

// --- Buff ---

void Buff::SetCount(int value) {
  count = value;
  UpdateStatus.Raise();
}

void Buff::SetDeltaTime(float value) {
  // A permanent buff ignores time, so it never expires.
  if (isInfinity || !isOn) return;
  deltaTime = value;
  if (deltaTime >= MAX_BUFF_TIME) {
    isOn = false;
    deltaTime = 0;
    UpdateStatus.Raise();
  }
}

void Buff::Switch(bool isbool) {
  if (isInfinity) {
    isOn = isbool;
  } else if (isbool) {
    if (deltaTime <= 0) {
      if (count > 0) {
        --count;
        UpdateStatus.Raise();
        deltaTime = 0;
        isOn = true;
      }
    } else {
      isOn = true;
    }
  } else {
    isOn = false;
  }
  UpdateStatus.Raise();
}

void Buff::Infinity() {
  isInfinity = true;
  UpdateStatus.Raise();
}

}  // namespace hg
