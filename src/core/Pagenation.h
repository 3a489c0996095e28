#pragma once
// A pager: a row of pages of which one is shown, with optional tab buttons (one per page;
// the tab of the page shown is not pressable). Whenever the pager itself is switched off it
// goes back to its first page, so an inner pager reopens on page 0 when its main page is
// shown again.
#include <vector>

#include "platform/ObjectRef.h"
#include "platform/Scene.h"

namespace hg {

class Button;

class Pagenation : public Component {
 public:
  std::vector<ObjectRef<SceneObject>> pages;  // by page number
  std::vector<ObjectRef<Button>> buttons;     // one per page, or empty

  // Hides the page shown and shows page `index`. A number outside the pages is refused
  // (logged) and the page shown stays.
  void GoToPage(int index);
  void EnablePage(int index);
  void DisablePage(int index);
  // The page shown.
  int oldIndex() const { return oldIndex_; }
  int PageCount() const { return static_cast<int>(pages.size()); }

  // Page 0 shown, every other page hidden, tabs set to match, oldIndex 0.
  void ResetToFirstPage();

 protected:
  void OnDisable() override;

 private:
  void SetTab(int index, bool pressable);
  int oldIndex_ = 0;
};

}  // namespace hg
