#pragma once
// A merge board in a scene of its own, with a small catalogue of test chains, and helpers
// that press, drag and release cells as the pointer input would.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/Inventory.h"
#include "board/InventorySlot.h"
#include "board/Item.h"
#include "board/ItemData.h"
#include "board/ItemObject.h"
#include "core/GameEvent.h"
#include "persistence/DataBase.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "scene/BoardScene.h"

namespace hg::test {

// One chain of the shipped catalogue, by the id of its level 0.
struct Chain {
  int first;
  const MargeItemData& operator[](int level) const {
    const auto* d = dynamic_cast<const MargeItemData*>(DataBase::Instance().GetItemDataForID(first + level));
    if (!d) throw std::runtime_error("catalogue lacks merge item " + std::to_string(first + level));
    return *d;
  }
};

class BoardFixture : public ::testing::Test {
 public:
  Scene scene;
  Inventory* board = nullptr;
  Chain carrot{101};
  Chain water{111};
  Chain firewood{121};
  Chain flower{131};
  std::vector<std::string> sounds;
  int needHart = 0;

  PlayerData& Player() { return DataBase::Instance().playerData; }

  void SetUp() override {
    SetLogToStderr(false);
    GameEvent::Instance().Reset();
    Player().itemList.clear();
    if (Player().IsInfinityHart()) Player().OffInfinityHart();
    SetHearts(5);
    GameEvent::Instance().OnPlaySound.Add(this, [this](const std::string& s) { sounds.push_back(s); });
    GameEvent::Instance().OnShowNeedHartUI.Add(this, [this] { ++needHart; });
    GameEvent::Instance().GetMainPageIndex.Set(this, [] { return 0; });
  }

  void TearDown() override {
    scene.Clear();
    GameEvent::Instance().Reset();
    Player().itemList.clear();
    SetLogToStderr(true);
  }

  // Builds the board (after the test has put what it wants into the stored list).
  void Build() { board = &BuildBoard(scene.Root()); }

  void SetHearts(int n) {
    Player().RemoveHart(Player().Hart() + 1000);
    if (Player().MaxHart() < n) Player().SetMaxHart(n);
    Player().AddHart(n, false);
  }

  InventorySlot* Cell(int x, int y) const { return board->SlotAt(x, y); }
  std::shared_ptr<Item> Put(const ItemData& data, int x, int y) {
    std::shared_ptr<Item> item = data.CreateItem();
    board->AddItem(item, x, y);
    return item;
  }
  int IdAt(int x, int y) const {
    const auto& item = Cell(x, y)->GetItem();
    return item ? item->itemDataID : 0;
  }

  static HitRecord HitOn(InventorySlot* slot) {
    HitRecord hit;
    if (!slot) return hit;
    hit.object = &slot->Owner();
    hit.point = slot->Owner().WorldPosition();
    hit.collider = slot->Owner().GetComponent<Collider>();
    return hit;
  }
  // Press on `from`, pass over `path` (one drag report per cell) and release over `to`
  // (nullptr: outside the board).
  void Drag(InventorySlot* from, std::vector<InventorySlot*> path, InventorySlot* to) {
    from->OnPointerDown(HitOn(from));
    from->OnPointerDrag(from->Owner().WorldPosition(), HitOn(from));
    for (InventorySlot* s : path) from->OnPointerDrag(s->Owner().WorldPosition(), HitOn(s));
    if (to) from->OnPointerDrag(to->Owner().WorldPosition(), HitOn(to));
    from->OnPointerUp(HitOn(to));
  }
  void Drag(InventorySlot* from, InventorySlot* to) { Drag(from, {}, to); }

  void RunFor(float seconds, float dt = 1.0f / 60.0f) {
    for (float t = 0; t < seconds - 1e-4f; t += dt) scene.Step(dt);
  }
};

}  // namespace hg::test
