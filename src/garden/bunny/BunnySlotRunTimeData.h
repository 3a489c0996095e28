#pragma once
// The stored state of one garden slot (the player state's bunnySlotDataArray, entry i for the
// slot whose index is i). The slot component uses it as BunnySlot::RunTimeData.

namespace hg {

// BunnySlot's StatusType, stored as its integer.
enum class BunnySlotStatusType : int {
  Lock = 0,
  Unlock = 1,
  PlaceMode = 2,
  SwapMode = 3,
};

struct BunnySlotRunTimeData {
  int bunnyObjectIndex = 0;   // which garden-bunny record the slot's bunny uses
  int currentUnlockPoint = 0; // carrots paid into the unlock bar
  BunnySlotStatusType status = BunnySlotStatusType::Lock;

  template <class V>
  void Fields(V& v) {
    v("bunnyObjectIndex", bunnyObjectIndex);
    v("currentUnlockPoint", currentUnlockPoint);
    v("status", status);
  }
};

}  // namespace hg
