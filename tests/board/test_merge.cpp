// The merge rule: the group and its trimming, the drop cases, the heart cost, the appearance
// of new items and the completion of chain ends.
#include "BoardFixture.h"
#include "board/ItemModel.h"
#include "board/MargeItemObject.h"
#include "platform/render/SpriteRenderer.h"

namespace hg::test {
namespace {

class MergeTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    Build();
  }
  int Count(int id) const { return static_cast<int>(board->GetAllItemForID(id).size()); }
};

// n equal items: the dragged one at (5,4), the others filling rows 0 and 1 from (0,0); the
// drop lands on (0,0).
struct TrimCase {
  int n, merged, left, made;
};

TEST_F(MergeTest, GroupsAreTrimmedToFivesAndThrees) {
  const std::vector<TrimCase> table = {{2, 0, 2, 0},  {3, 3, 0, 1},  {4, 3, 1, 1},  {5, 5, 0, 2},
                                       {6, 5, 1, 2},  {7, 5, 2, 2},  {8, 8, 0, 3},  {9, 8, 1, 3},
                                       {10, 10, 0, 4}, {11, 10, 1, 4}, {12, 10, 2, 4}, {13, 13, 0, 5}};
  for (const TrimCase& c : table) {
    for (auto& item : std::vector(Player().itemList)) board->RemoveItem(item);
    SetHearts(5);
    Put(carrot[0], 5, 4);
    for (int i = 0; i < c.n - 1; ++i) Put(carrot[0], i % 6, i / 6);
    EXPECT_EQ(MargeItemObject::MergedCount(c.n), c.merged) << c.n;
    Drag(Cell(5, 4), Cell(0, 0));
    if (c.merged == 0) {
      // No group of three: the two exchange places, nothing is spent.
      EXPECT_EQ(Count(carrot[0].id), 2) << c.n;
      EXPECT_EQ(Player().Hart(), 5) << c.n;
      continue;
    }
    EXPECT_EQ(Count(carrot[0].id), c.left) << c.n;
    EXPECT_EQ(Count(carrot[1].id), c.made) << c.n;
    EXPECT_EQ(Player().Hart(), 4) << c.n << ": one heart whatever the size";
    EXPECT_EQ(IdAt(5, 4), 0) << c.n << ": the dragged item leaves nothing behind";
    EXPECT_EQ(IdAt(0, 0), carrot[1].id) << c.n << ": the first new item lands on the drop cell";
  }
}

TEST_F(MergeTest, ThreeMakeOneInTheDropCell) {
  Put(carrot[0], 3, 3);
  Put(carrot[0], 1, 1);
  Put(carrot[0], 1, 2);
  Drag(Cell(3, 3), {Cell(2, 3), Cell(2, 2)}, Cell(1, 1));
  EXPECT_EQ(IdAt(1, 1), carrot[1].id);
  EXPECT_EQ(IdAt(1, 2), 0);
  EXPECT_EQ(IdAt(3, 3), 0);
  EXPECT_EQ(Player().itemList.size(), 1u);
  EXPECT_EQ(Player().Hart(), 4);
  EXPECT_FALSE(board->isDragItem);
}

TEST_F(MergeTest, FourMergeThreeAndTheOneFoundLastStays) {
  Put(carrot[0], 5, 4);
  for (auto [x, y] : std::vector<std::pair<int, int>>{{2, 2}, {2, 3}, {3, 2}}) Put(carrot[0], x, y);
  // From (2,2) the group is (2,2), (2,3), (3,2): (3,2) is found last and stays.
  Drag(Cell(5, 4), Cell(2, 2));
  EXPECT_EQ(IdAt(2, 2), carrot[1].id);
  EXPECT_EQ(IdAt(2, 3), 0);
  EXPECT_EQ(IdAt(3, 2), carrot[0].id);
}

TEST_F(MergeTest, FiveMakeTwoInTheDropCellAndTheFirstGroupCell) {
  Put(carrot[0], 5, 4);
  // Drop on (2,2); its left neighbour (1,2) is the first group cell in search order.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{2, 2}, {3, 2}, {2, 3}, {1, 2}}) Put(carrot[0], x, y);
  Drag(Cell(5, 4), Cell(2, 2));
  EXPECT_EQ(IdAt(2, 2), carrot[1].id);
  EXPECT_EQ(IdAt(1, 2), carrot[1].id);
  EXPECT_EQ(IdAt(2, 3), 0);
  EXPECT_EQ(IdAt(3, 2), 0);
  EXPECT_EQ(Count(carrot[1].id), 2);
}

TEST_F(MergeTest, TheGroupNeverGrowsThroughTheDraggedItemsCell) {
  // Dragged (1,0) dropped on (0,0); (0,0)-(0,1) is the group. (2,0) touches only the
  // dragged item's cell and must not count, so there is no third partner.
  Put(carrot[0], 1, 0);
  Put(carrot[0], 0, 0);
  Put(carrot[0], 2, 0);
  Drag(Cell(1, 0), Cell(0, 0));
  EXPECT_EQ(Count(carrot[1].id), 0);
  EXPECT_EQ(Player().Hart(), 5);
  // Dropped from (0,0) onto (1,0), the same three do merge: (1,0) and (2,0) touch directly.
  Drag(Cell(0, 0), Cell(1, 0));
  EXPECT_EQ(Count(carrot[1].id), 1);
}

struct DropCase {
  const char* name;
  std::function<void(MergeTest&)> arrange;  // the dragged carrot sits at (0,0), the target is (2,2)
  bool toOutside;
  int draggedEndsAtX, draggedEndsAtY;
  int targetIdAfter;  // id at (2,2) afterwards (0: empty)
};

TEST_F(MergeTest, DropCases) {
  // What a drop of one level-0 carrot from (0,0) onto (2,2) does, by what (2,2) holds.
  const int c0 = carrot[0].id, w0 = water[0].id;
  const std::vector<DropCase> cases = {
      {"onto an empty cell: moves", [](MergeTest&) {}, false, 2, 2, c0},
      {"onto another kind: exchange", [](MergeTest& t) { t.Put(t.water[0], 2, 2); }, false, 2, 2, c0},
      {"onto a lone equal item: exchange", [](MergeTest& t) { t.Put(t.carrot[0], 2, 2); }, false, 2, 2, c0},
      {"outside the board: returns", [](MergeTest&) {}, true, 0, 0, 0},
      {"onto a taken item: returns",
       [](MergeTest& t) {
         t.Put(t.water[0], 2, 2)->isdone = true;
       },
       false, 0, 0, w0},
  };
  for (const DropCase& c : cases) {
    for (auto& item : std::vector(Player().itemList)) board->RemoveItem(item);
    auto dragged = Put(carrot[0], 0, 0);
    c.arrange(*this);
    Drag(Cell(0, 0), c.toOutside ? nullptr : Cell(2, 2));
    EXPECT_EQ(dragged->x, c.draggedEndsAtX) << c.name;
    EXPECT_EQ(dragged->y, c.draggedEndsAtY) << c.name;
    EXPECT_EQ(IdAt(2, 2), c.targetIdAfter) << c.name;
    EXPECT_FALSE(board->isDragItem) << c.name;
    EXPECT_EQ(Player().Hart(), 5) << c.name;
    // Whatever happened, the item's object is back on its cell and not hovering.
    ItemObject* object = Cell(dragged->x, dragged->y)->itemObject;
    ASSERT_NE(object, nullptr) << c.name;
    EXPECT_FALSE(object->model->IsHovering()) << c.name;
    EXPECT_EQ(object->Position(), Cell(dragged->x, dragged->y)->Owner().WorldPosition()) << c.name;
  }
  // The drop on its own cell returns too.
  auto dragged = Player().itemList.front();
  InventorySlot* own = Cell(dragged->x, dragged->y);
  Drag(own, {Cell(4, 4)}, own);
  EXPECT_EQ(own->GetItem(), dragged);
  EXPECT_FALSE(own->itemObject->model->IsHovering());
}

TEST_F(MergeTest, DropOntoAForestReturnsTheItem) {
  const ItemData* forest = DataBase::Instance().GetItemDataForID(201);
  ASSERT_NE(forest, nullptr);
  auto dragged = Put(carrot[0], 0, 0);
  auto tree = Put(*forest, 2, 2);
  Drag(Cell(0, 0), Cell(2, 2));
  EXPECT_EQ(Cell(0, 0)->GetItem(), dragged);
  EXPECT_EQ(Cell(2, 2)->GetItem(), tree);
}

TEST_F(MergeTest, WithoutHeartsTheMergeIsRefusedAndTheCellsExchange) {
  SetHearts(0);
  auto dragged = Put(carrot[0], 4, 4);
  auto target = Put(carrot[0], 1, 1);
  Put(carrot[0], 1, 2);
  Drag(Cell(4, 4), Cell(1, 1));
  EXPECT_EQ(needHart, 1);
  EXPECT_EQ(Cell(1, 1)->GetItem(), dragged);
  EXPECT_EQ(Cell(4, 4)->GetItem(), target);
  EXPECT_EQ(Count(carrot[1].id), 0);
  EXPECT_EQ(Player().Hart(), 0);
}

TEST_F(MergeTest, InfinityHeartsMergeForFree) {
  SetHearts(0);
  Player().OnInfinityHart(600);
  Put(carrot[0], 4, 4);
  Put(carrot[0], 1, 1);
  Put(carrot[0], 1, 2);
  Drag(Cell(4, 4), Cell(1, 1));
  EXPECT_EQ(needHart, 0);
  EXPECT_EQ(IdAt(1, 1), carrot[1].id);
  EXPECT_EQ(Player().Hart(), 0);
  // With hearts in hand, infinity still spends none.
  SetHearts(3);
  Put(carrot[0], 4, 4);
  Put(carrot[0], 0, 0);
  Put(carrot[0], 0, 1);
  Drag(Cell(4, 4), Cell(0, 0));
  EXPECT_EQ(Player().Hart(), 3);
  EXPECT_EQ(Count(carrot[1].id), 2);
}

TEST_F(MergeTest, OverHeartsAreSpentFirst) {
  SetHearts(1);
  Player().AddHart(2, true);
  Put(carrot[0], 4, 4);
  Put(carrot[0], 1, 1);
  Put(carrot[0], 1, 2);
  Drag(Cell(4, 4), Cell(1, 1));
  EXPECT_EQ(Player().OverHart(), 1);
  EXPECT_EQ(Player().HartPool(), 1);
}

TEST_F(MergeTest, OnlyTheGroupAtTheCurrentCellLightsUp) {
  Put(carrot[0], 5, 4);
  Put(carrot[0], 0, 0);
  Put(carrot[0], 1, 0);
  Put(water[0], 3, 3);
  InventorySlot* from = Cell(5, 4);
  from->OnPointerDown(HitOn(from));
  EXPECT_TRUE(board->isDragItem);
  EXPECT_TRUE(from->itemObject->model->IsHovering());
  from->OnPointerDrag(from->Owner().WorldPosition(), HitOn(from));
  from->OnPointerDrag(Cell(0, 0)->Owner().WorldPosition(), HitOn(Cell(0, 0)));
  EXPECT_TRUE(Cell(0, 0)->IsHighlighted());
  EXPECT_TRUE(Cell(1, 0)->IsHighlighted());
  EXPECT_FALSE(from->IsHighlighted()) << "the dragged item's own cell is not lit";
  EXPECT_TRUE(Cell(1, 0)->itemObject->model->IsAnimating());
  // Leaving for a cell of another kind clears every highlight and stops the animation.
  from->OnPointerDrag(Cell(3, 3)->Owner().WorldPosition(), HitOn(Cell(3, 3)));
  for (InventorySlot* s : board->GetAllSlot()) EXPECT_FALSE(s->IsHighlighted()) << s->x << "," << s->y;
  EXPECT_FALSE(Cell(1, 0)->itemObject->model->IsAnimating());
  from->OnPointerUp(HitOn(nullptr));
  EXPECT_FALSE(board->isDragItem);
}

TEST_F(MergeTest, HoverRestoresScaleAndLayerAndAnimationRestoresThePose) {
  Put(carrot[0], 2, 2);
  scene.Step(1.0f / 60);  // the model starts and takes its original look
  ItemModel* model = Cell(2, 2)->itemObject->model;
  ASSERT_NE(model, nullptr);
  const Vec2 scale = model->Owner().GetTransform().scale;
  const Transform pose = model->Owner().GetTransform();
  for (int i = 0; i < 3; ++i) {
    model->StartHover();
    EXPECT_FLOAT_EQ(model->Owner().GetTransform().scale.x, scale.x * 1.3f);
    EXPECT_EQ(model->sprites.front()->sortingLayer, "HoverObject");
    model->StopHover();
    EXPECT_EQ(model->Owner().GetTransform().scale, scale);
    EXPECT_EQ(model->sprites.front()->sortingLayer, "Item");
  }
  model->StartAnimation();
  RunFor(0.37f);
  EXPECT_NE(model->Owner().GetTransform().rotation, pose.rotation);
  model->StopAnimation();
  EXPECT_EQ(model->Owner().GetTransform().rotation, pose.rotation);
  EXPECT_EQ(model->Owner().GetTransform().position, pose.position);
}

TEST_F(MergeTest, NewItemsAppearWithASoundAfterHalfASecond) {
  Put(carrot[0], 4, 4);
  Put(carrot[0], 0, 0);
  Put(carrot[0], 0, 1);
  Put(carrot[0], 1, 0);
  Put(carrot[0], 1, 1);
  sounds.clear();
  Drag(Cell(4, 4), Cell(0, 0));
  sounds.clear();
  ItemModel* model = Cell(0, 0)->itemObject->model;
  EXPECT_FALSE(model->IsShown());
  RunFor(0.45f);
  EXPECT_TRUE(sounds.empty());
  RunFor(0.1f);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Marge"), 2) << "two new items sound twice";
  EXPECT_FALSE(model->IsShown());
  RunFor(0.5f);
  EXPECT_TRUE(model->IsShown());
}

TEST_F(MergeTest, TheSoundPlaysOnAnyPage) {
  GameEvent::Instance().GetMainPageIndex.Set(this, [] { return 2; });
  Put(carrot[0], 4, 4);
  Put(carrot[0], 0, 0);
  Put(carrot[0], 0, 1);
  Drag(Cell(4, 4), Cell(0, 0));
  sounds.clear();
  RunFor(0.6f);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Marge"), 1);
}

TEST_F(MergeTest, AChainEndPaysOutTwoAndAHalfSecondsAfterTheMergeAndCannotBeTaken) {
  Put(carrot[1], 4, 4);
  Put(carrot[1], 0, 0);
  Put(carrot[1], 0, 1);
  const int carrots = Player().Carrot();
  int carrotEvents = 0;
  GameEvent::Instance().OnUpdateCarrot.Add(this, [&] { ++carrotEvents; });
  Drag(Cell(4, 4), Cell(0, 0));
  auto end = Cell(0, 0)->GetItem();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->itemDataID, carrot[2].id);
  EXPECT_TRUE(end->isdone);
  // Pressing and dragging it does nothing.
  Put(carrot[0], 3, 3);
  Drag(Cell(0, 0), Cell(3, 3));
  EXPECT_FALSE(board->isDragItem);
  EXPECT_EQ(Cell(0, 0)->GetItem(), end);
  // Nor can another item be dropped on it.
  Drag(Cell(3, 3), Cell(0, 0));
  EXPECT_EQ(Cell(0, 0)->GetItem(), end);
  EXPECT_EQ(IdAt(3, 3), carrot[0].id);

  RunFor(1.0f);
  EXPECT_TRUE(Cell(0, 0)->itemObject->model->IsShown());
  RunFor(0.55f);
  EXPECT_FALSE(Cell(0, 0)->itemObject->model->IsShown()) << "hidden as it flies off at 1.5 s";
  RunFor(0.9f);
  EXPECT_EQ(Player().Carrot(), carrots);
  EXPECT_EQ(Cell(0, 0)->GetItem(), end);
  RunFor(0.1f);
  EXPECT_EQ(Player().Carrot(), carrots + 1);
  EXPECT_EQ(carrotEvents, 1);
  EXPECT_EQ(Cell(0, 0)->GetItem(), nullptr);
  EXPECT_EQ(Count(carrot[2].id), 0);
  RunFor(3.0f);
  EXPECT_EQ(Player().Carrot(), carrots + 1) << "pays once";
}

TEST_F(MergeTest, EachKindOfChainEndPaysItsOwnResource) {
  int fire = 0, flowers = 0, waterEvents = 0;
  GameEvent::Instance().OnMakeMargeFireWood3.Add(this, [&] { ++fire; });
  GameEvent::Instance().OnMakeMargeFlower3.Add(this, [&] { ++flowers; });
  GameEvent::Instance().OnUpdateWater.Add(this, [&] { ++waterEvents; });
  const int carrots = Player().Carrot(), waters = Player().Water();
  Put(carrot[2], 0, 0);
  Put(water[2], 1, 0);
  Put(firewood[2], 2, 0);
  Put(flower[2], 3, 0);
  RunFor(2.6f);
  EXPECT_EQ(Player().Carrot(), carrots + 1);
  EXPECT_EQ(Player().Water(), waters + 1);
  EXPECT_EQ(waterEvents, 1);
  EXPECT_EQ(fire, 1);
  EXPECT_EQ(flowers, 1);
  EXPECT_TRUE(Player().itemList.empty());
}

TEST_F(MergeTest, AChainEndSavedBeforeItsPayoutCompletesOnceAfterARestart) {
  const int carrots = Player().Carrot();
  Put(carrot[1], 4, 4);
  Put(carrot[1], 0, 0);
  Put(carrot[1], 0, 1);
  Drag(Cell(4, 4), Cell(0, 0));
  RunFor(2.0f);  // flying, not yet paid
  const std::string saved = DataBase::Instance().GetPlayerData();
  // The app stops here: the scene goes away before the payout.
  scene.Clear();
  RunFor(1.0f);
  EXPECT_EQ(Player().Carrot(), carrots);
  // A fresh start from the save.
  GameEvent::Instance().Reset();
  ASSERT_TRUE(DataBase::Instance().LoadPlayerData(saved));
  ASSERT_EQ(Player().itemList.size(), 1u);
  Player().itemList.front()->isdone = true;  // start-up clears it, whatever it was
  Build();
  auto end = Cell(0, 0)->GetItem();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->itemDataID, carrot[2].id);
  EXPECT_TRUE(end->isdone) << "taken again as soon as it is placed";
  RunFor(2.6f);
  EXPECT_EQ(Player().Carrot(), carrots + 1);
  EXPECT_TRUE(Player().itemList.empty());
  RunFor(3.0f);
  EXPECT_EQ(Player().Carrot(), carrots + 1);
}

// The home page (and the board on it) is hidden whenever another main page is shown; a merge
// just before the player switches pages must still finish when the board comes back.
TEST_F(MergeTest, AChainEndHiddenMidwayStillPaysOutOnceWhenTheBoardIsShownAgain) {
  const int carrots = Player().Carrot();
  Put(carrot[1], 4, 4);
  Put(carrot[1], 0, 0);
  Put(carrot[1], 0, 1);
  Drag(Cell(4, 4), Cell(0, 0));
  for (float hideAt : {0.2f, 1.7f}) {  // before it flies off, and while it flies
    if (hideAt > 1.0f) {
      Put(carrot[1], 4, 4);
      Put(carrot[1], 0, 0);
      Put(carrot[1], 0, 1);
      Drag(Cell(4, 4), Cell(0, 0));
    }
    const int before = Player().Carrot();
    RunFor(hideAt);
    board->Owner().SetActive(false);
    RunFor(3.0f);
    board->Owner().SetActive(true);
    RunFor(3.0f);
    EXPECT_EQ(Player().Carrot(), before + 1) << hideAt;
    EXPECT_EQ(Cell(0, 0)->GetItem(), nullptr) << hideAt << ": the chain end has left the board";
    EXPECT_EQ(Count(carrot[2].id), 0) << hideAt;
  }
  EXPECT_EQ(Player().Carrot(), carrots + 2);
}

TEST_F(MergeTest, ANewItemHiddenDuringItsAppearanceIsVisibleWhenTheBoardIsShownAgain) {
  Put(carrot[0], 4, 4);
  Put(carrot[0], 0, 0);
  Put(carrot[0], 0, 1);
  Drag(Cell(4, 4), Cell(0, 0));
  RunFor(0.2f);
  board->Owner().SetActive(false);
  RunFor(2.0f);
  board->Owner().SetActive(true);
  RunFor(1.0f);
  ASSERT_EQ(IdAt(0, 0), carrot[1].id);
  EXPECT_TRUE(Cell(0, 0)->itemObject->model->IsShown());
}

// An item that a magic or full item is consuming is taken for the length of its show; it
// must not be merged away under it as well.
TEST_F(MergeTest, ATakenItemIsNeverPartOfTheMergeGroup) {
  Put(carrot[0], 5, 4);
  Put(carrot[0], 0, 0);
  auto taken = Put(carrot[0], 0, 1);
  Put(carrot[0], 1, 0);
  Put(carrot[0], 2, 0);
  taken->isdone = true;
  Drag(Cell(5, 4), Cell(0, 0));
  EXPECT_EQ(Cell(0, 1)->GetItem(), taken) << "the taken item stays where it is";
  EXPECT_EQ(IdAt(0, 0), carrot[1].id);
  EXPECT_EQ(Count(carrot[1].id), 1) << "three free items merge into one";
  EXPECT_EQ(Count(carrot[0].id), 2) << "the taken one and the one found last stay";
}

TEST_F(MergeTest, StoredItemsOnBadCellsAreDroppedAtStartUp) {
  scene.Clear();
  GameEvent::Instance().Reset();
  auto good = carrot[0].CreateItem();
  good->SetGrid(1, 1);
  auto twin = carrot[0].CreateItem();
  twin->SetGrid(1, 1);
  auto off = water[0].CreateItem();
  off->SetGrid(9, -2);
  const ItemData* forestData = DataBase::Instance().GetItemDataForID(201);
  ASSERT_NE(forestData, nullptr);
  auto forest = forestData->CreateItem();
  forest->SetGrid(4, 2);
  Player().itemList = {good, twin, off, forest};
  Build();
  EXPECT_EQ(Cell(1, 1)->GetItem(), good);
  ASSERT_EQ(Player().itemList.size(), 2u);
  EXPECT_EQ(Player().itemList[0], good);
  // Every kind's template is known before the stored items are placed.
  EXPECT_EQ(Cell(4, 2)->GetItem(), forest);
  EXPECT_NE(Cell(4, 2)->itemObject, nullptr);
}

}  // namespace
}  // namespace hg::test
