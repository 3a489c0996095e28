#pragma once
// The merge board of the board tests, with the spawner and the special items' templates on
// top, and small helpers for the special items' entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardFixture.h"
#include "board/ForestItemObject.h"
#include "board/FullItemObject.h"
#include "board/ItemSpawner.h"
#include "board/MagicItemObject.h"
#include "board/MargeItemObject.h"
#include "board/PoketItemObject.h"
#include "board/SlotItemObject.h"
#include "platform/Device.h"
#include "scene/SpawnerScene.h"

namespace hg::test {

class SpawnerFixture : public BoardFixture {
 public:
  ItemSpawner* spawner = nullptr;
  int page = 0;  // the main page the page query answers

  void SetUp() override {
    BoardFixture::SetUp();
    GameEvent::Instance().GetMainPageIndex.Set(this, [this] { return page; });
    Player().itemSpawnerData = {};
    Player().doubleSpeed.isOn = false;
    Player().doubleSpeed.deltaTime = 0;
    Player().buff.isOn = false;
    Device::Instance().Rng().Seed(12345);
    RegisterSpawnTemplates();
  }

  void TearDown() override {
    spawner = nullptr;
    BoardFixture::TearDown();
  }

  // The board, then the spawner; one frame starts them.
  void BuildWithSpawner() {
    Build();
    spawner = &BuildSpawner(scene.Root(), *board);
    scene.Step(1.0f / 60.0f);
  }

  template <class T>
  const T& Entry(int id) {
    const auto* d = dynamic_cast<const T*>(DataBase::Instance().GetItemDataForID(id));
    if (!d) throw std::runtime_error("catalogue lacks entry " + std::to_string(id));
    return *d;
  }
  const ForestItemData& Forest() { return Entry<ForestItemData>(201); }
  const PoketItemData& Pocket() { return Entry<PoketItemData>(211); }
  const SlotItemData& SlotEntry() { return Entry<SlotItemData>(301); }
  const MagicItemData& Magic() { return Entry<MagicItemData>(311); }
  const FullItemData& Full() { return Entry<FullItemData>(321); }

  int Count(int id) const {
    int n = 0;
    for (const auto& item : *board->itemList) n += item->itemDataID == id;
    return n;
  }
  template <class K>
  int CountKind() const {
    int n = 0;
    for (const auto& item : *board->itemList) n += dynamic_cast<const K*>(item.get()) != nullptr;
    return n;
  }
  int Items() const { return static_cast<int>(board->itemList->size()); }

  template <class O>
  O* ObjectAt(int x, int y) const {
    return dynamic_cast<O*>(Cell(x, y)->itemObject);
  }
  void Tap(int x, int y) { Cell(x, y)->OnPointerDown(HitOn(Cell(x, y))); }

  // Fills every free cell with level-0 items of the chains in turn, so no three equal ones
  // need to touch.
  void FillFree() {
    const Chain chains[] = {carrot, water, firewood, flower};
    int i = 0;
    for (int y = 0; y < Inventory::HEIGHT; ++y)
      for (int x = 0; x < Inventory::WIDTH; ++x)
        if (!Cell(x, y)->GetItem()) Put(chains[(i++) % 4][0], x, y);
  }

  // The live result objects (chain ends made outside the board).
  std::vector<MargeItemObject*> ResultObjects() {
    std::vector<MargeItemObject*> out;
    for (MargeItemObject* o : scene.Root().GetComponentsInChildren<MargeItemObject>()) {
      if (o->Owner().IsDestroyed()) continue;
      bool inCell = false;
      for (InventorySlot* s : board->slotList) inCell = inCell || s->itemObject == o;
      if (!inCell) out.push_back(o);
    }
    return out;
  }
};

}  // namespace hg::test
