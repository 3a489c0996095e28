/*
 * Registers with the hub in Awake, so that page requests raised there reach the matching pager,
 * and withdraws in OnDestroy, so that the hub does not call an object that is gone. A request for
 * a pager that is not set is dropped.
 */
#include "core/PageManager.h"

#include "core/GameEvent.h"
#include "core/Pagenation.h"

namespace hg {

void PageManager::Awake() {
  GameEvent& hub = GameEvent::Instance();
  hub.OnMainPagenation.Set(this, &PageManager::MainPagenation);
  hub.OnCollectionPagenation.Set(this, &PageManager::CollectionPagenation);
  hub.OnShopPagenation.Set(this, &PageManager::ShopPagenation);
  hub.GetMainPageIndex.Set(this, &PageManager::MainPageIndex);
}

void PageManager::OnDestroy() {
  GameEvent& hub = GameEvent::Instance();
  hub.OnMainPagenation.RemoveAll(this);
  hub.OnCollectionPagenation.RemoveAll(this);
  hub.OnShopPagenation.RemoveAll(this);
  hub.GetMainPageIndex.Clear(this);
}

void PageManager::MainPagenation(int page) {
  if (Pagenation* p = mainPage.Get()) p->GoToPage(page);
}
void PageManager::CollectionPagenation(int page) {
  if (Pagenation* p = collectionPage.Get()) p->GoToPage(page);
}
void PageManager::ShopPagenation(int page) {
  if (Pagenation* p = shopPage.Get()) p->GoToPage(page);
}
int PageManager::MainPageIndex() const {
  const Pagenation* p = mainPage.Get();
  // Without a main pager the answer is 0, the same as for the home page.
  return p ? p->oldIndex() : 0;
}

}  // namespace hg
