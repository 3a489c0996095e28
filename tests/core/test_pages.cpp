// The pagers and their hub slots: switching pages and tabs, the same page again, pagers
// without tabs, refused page numbers, the inner pager's reset when its main page is left,
// and the slots emptied with the page manager.
#include <gtest/gtest.h>

#include <vector>

#include "core/GameEvent.h"
#include "core/PageManager.h"
#include "core/Pagenation.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"

namespace hg {
namespace {

// The fixture builds a main pager with four pages and tabs, then puts a collection pager inside
// main page 1 and a shop pager inside main page 3, both without tabs. Tests raise page numbers on
// the hub, and PageManager carries them to the pager that belongs to the slot. That pager shows
// the new page, hides the former one, makes the shown page's tab unpressable and keeps the number
// in oldIndex. Because the inner pagers sit under main pages, leaving such a page switches them
// off, which sends them back to page 0.
class Pages : public ::testing::Test {
 public:
  Scene scene;
  Pagenation* main = nullptr;
  Pagenation* shop = nullptr;
  Pagenation* collection = nullptr;
  std::vector<SceneObject*> mainPages, shopPages, collectionPages;
  std::vector<Button*> tabs;
  PageManager* manager = nullptr;

  // A pager with `n` pages (and tabs when asked) under `parent`; page 0 shown.
  Pagenation& MakePager(SceneObject& parent, const std::string& name, int n, std::vector<SceneObject*>& pages,
                        std::vector<Button*>* tabsOut) {
    SceneObject& o = parent.CreateChild(name);
    auto& p = o.AddComponent<Pagenation>();
    for (int i = 0; i < n; ++i) {
      SceneObject& page = o.CreateChild(name + "Page" + std::to_string(i));
      // Page 0 is active and its tab unpressable, which matches a pager whose index starts at 0.
      // The order of insertion is the page number.
      page.SetActive(i == 0);
      p.pages.emplace_back(page);
      pages.push_back(&page);
      if (tabsOut) {
        auto& b = o.CreateChild("Tab" + std::to_string(i)).AddComponent<Button>();
        b.interactable = i != 0;
        p.buttons.emplace_back(b);
        tabsOut->push_back(&b);
      }
    }
    return p;
  }

  void SetUp() override {
    SetLogToStderr(false);
    GameEvent::Instance().Reset();
    main = &MakePager(scene.Root(), "Main", 4, mainPages, &tabs);
    // The main pager has to be built first, since its pages are the parents of the inner ones.
    collection = &MakePager(*mainPages[1], "Collection", 3, collectionPages, nullptr);
    shop = &MakePager(*mainPages[3], "Shop", 3, shopPages, nullptr);
    manager = &scene.Root().CreateChild("Pages").AddComponent<PageManager>();
    manager->mainPage = *main;
    manager->collectionPage = *collection;
    manager->shopPage = *shop;
  }
  void TearDown() override {
    scene.Clear();
    GameEvent::Instance().Reset();
    SetLogToStderr(true);
  }

  int ShownMain() const {
    int shown = -1, count = 0;
    for (std::size_t i = 0; i < mainPages.size(); ++i)
      if (mainPages[i]->ActiveSelf()) {
        shown = static_cast<int>(i);
        ++count;
      }
    // Gives -2 for no page as well as for several, so a switch that forgets to hide the former
    // page fails each comparison with a real page number.
    return count == 1 ? shown : -2;
  }
};

TEST_F(Pages, GoingToTheShopFromHomeSwitchesPageTabAndIndex) {
  ASSERT_EQ(GameEvent::Instance().GetMainPageIndex.Ask(), 0);
  GameEvent::Instance().OnMainPagenation.Raise(3);
  EXPECT_EQ(ShownMain(), 3);
  EXPECT_FALSE(tabs[3]->interactable);
  EXPECT_TRUE(tabs[0]->interactable);
  EXPECT_TRUE(tabs[1]->interactable);
  EXPECT_EQ(GameEvent::Instance().GetMainPageIndex.Ask(), 3);
  EXPECT_FALSE(GameEvent::Instance().IsHomePageShown());
  GameEvent::Instance().OnMainPagenation.Raise(0);
  EXPECT_EQ(ShownMain(), 0);
  EXPECT_FALSE(tabs[0]->interactable);
  EXPECT_TRUE(tabs[3]->interactable);
  EXPECT_TRUE(GameEvent::Instance().IsHomePageShown());
}

TEST_F(Pages, TheSamePageAgainStaysShown) {
  GameEvent::Instance().OnMainPagenation.Raise(2);
  // Old and new page are the same here. Showing the new one and then hiding the old one would
  // leave nothing shown, and the tab could end up pressable in the same way.
  GameEvent::Instance().OnMainPagenation.Raise(2);
  EXPECT_EQ(ShownMain(), 2);
  EXPECT_FALSE(tabs[2]->interactable);
  EXPECT_EQ(main->oldIndex(), 2);
}

TEST_F(Pages, PageNumbersOutsideThePagerAreRefused) {
  GameEvent::Instance().OnMainPagenation.Raise(1);
  // -1 lies just below the range and 4 just past the last page, 3. A refused number must leave the
  // index alone too, or the next switch would hide the wrong page.
  for (int bad : {-1, 4, 1000}) {
    GameEvent::Instance().OnMainPagenation.Raise(bad);
    EXPECT_EQ(ShownMain(), 1) << bad;
    EXPECT_EQ(main->oldIndex(), 1) << bad;
  }
}

TEST_F(Pages, APagerWithoutTabsSwitchesPagesOnly) {
  // The collection pager lives in main page 1, so that page is opened first.
  GameEvent::Instance().OnMainPagenation.Raise(1);
  const std::vector<bool> before{tabs[0]->interactable, tabs[1]->interactable, tabs[2]->interactable,
                                 tabs[3]->interactable};
  GameEvent::Instance().OnCollectionPagenation.Raise(2);
  EXPECT_FALSE(collectionPages[0]->ActiveSelf());
  EXPECT_TRUE(collectionPages[2]->ActiveSelf());
  EXPECT_EQ(collection->oldIndex(), 2);
  const std::vector<bool> after{tabs[0]->interactable, tabs[1]->interactable, tabs[2]->interactable,
                                tabs[3]->interactable};
  // The tabs belong to the main pager; a switch inside the collection must not change them.
  EXPECT_EQ(before, after);
}

TEST_F(Pages, LeavingTheShopAndComingBackReopensItsFirstPage) {
  GameEvent& hub = GameEvent::Instance();
  hub.OnMainPagenation.Raise(3);
  hub.OnShopPagenation.Raise(2);
  ASSERT_TRUE(shopPages[2]->ActiveSelf());
  // Hides main page 3 and with it the shop pager beneath, which resets from page 2 to page 0.
  hub.OnMainPagenation.Raise(0);
  hub.OnMainPagenation.Raise(3);
  EXPECT_TRUE(shopPages[0]->ActiveSelf());
  EXPECT_FALSE(shopPages[1]->ActiveSelf());
  EXPECT_FALSE(shopPages[2]->ActiveSelf());
  EXPECT_EQ(shop->oldIndex(), 0);
  // ActiveSelf is only the page's own flag; this also needs its parents active, main page 3 among
  // them.
  EXPECT_TRUE(shopPages[0]->ActiveInHierarchy());
}

TEST_F(Pages, APagerSwitchedOffGoesBackToItsFirstPageAndTab) {
  GameEvent::Instance().OnMainPagenation.Raise(2);
  main->Owner().SetActive(false);
  EXPECT_EQ(main->oldIndex(), 0);
  // ShownMain reads each page's own flag, so the reset can be seen while the pager's object is
  // still off.
  EXPECT_EQ(ShownMain(), 0);
  EXPECT_FALSE(tabs[0]->interactable);
  // Tab 2 is the one that matters: it was unpressable while page 2 was shown and has to be
  // released.
  for (int i = 1; i < 4; ++i) EXPECT_TRUE(tabs[static_cast<std::size_t>(i)]->interactable) << i;
}

TEST_F(Pages, TheSlotsGoWithThePageManager) {
  manager->Owner().Destroy();
  // The destroy is given a frame to finish before the slots are checked.
  scene.Step(1.0f / 60);
  GameEvent& hub = GameEvent::Instance();
  EXPECT_FALSE(hub.GetMainPageIndex.Ask().has_value());
  EXPECT_FALSE(hub.IsHomePageShown());
  EXPECT_TRUE(hub.OnMainPagenation.Empty());
  EXPECT_TRUE(hub.OnShopPagenation.Empty());
  EXPECT_TRUE(hub.OnCollectionPagenation.Empty());
  hub.OnMainPagenation.Raise(3);  // nobody listens: nothing happens
  // The pagers outlive the manager, so the page shown at the start stays; they just can't be
  // reached through the hub.
  EXPECT_EQ(ShownMain(), 0);
}

TEST_F(Pages, ATabPressGoesThroughTheHub) {
  // The index is captured by value because the callback runs after the loop has ended.
  for (std::size_t i = 0; i < tabs.size(); ++i)
    tabs[i]->onClick.AddListener([i] { GameEvent::Instance().OnMainPagenation.Raise(static_cast<int>(i)); });
  EXPECT_TRUE(tabs[1]->Click());
  EXPECT_EQ(ShownMain(), 1);
  // The first click went through the hub to the pager, which made tab 1 unpressable, so this one
  // is turned down and raises nothing.
  EXPECT_FALSE(tabs[1]->Click()) << "the tab of the page shown is not pressable";
  EXPECT_EQ(ShownMain(), 1);
}

}  // namespace
}  // namespace hg
