#pragma once
// Connects the hub's page slots to the pagers: OnMainPagenation, OnCollectionPagenation and
// OnShopPagenation switch the main, collection and shop pagers; GetMainPageIndex answers
// the main page shown (0 home, 1 collection, 2 random-box board, 3 shop).
#include "platform/ObjectRef.h"
#include "platform/Scene.h"

namespace hg {

class Pagenation;

class PageManager : public Component {
 public:
  static constexpr int HOME_PAGE = 0;
  static constexpr int COLLECTION_PAGE = 1;
  static constexpr int RANDOM_BOX_PAGE = 2;
  static constexpr int SHOP_PAGE = 3;

  ObjectRef<Pagenation> mainPage;
  ObjectRef<Pagenation> collectionPage;
  ObjectRef<Pagenation> shopPage;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void MainPagenation(int page);
  void CollectionPagenation(int page);
  void ShopPagenation(int page);
  int MainPageIndex() const;
};

}  // namespace hg
