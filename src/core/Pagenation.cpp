/*
 * Switches pages by hiding one and showing another, while oldIndex_ remembers which is shown. Page
 * and tab change together in EnablePage and DisablePage, so a tab cannot be pressed while its page
 * is up.
 */
#include "core/Pagenation.h"

#include <string>

#include "platform/Log.h"
#include "platform/ui/Button.h"

namespace hg {

void Pagenation::SetTab(int index, bool pressable) {
  if (buttons.empty() || index < 0 || index >= static_cast<int>(buttons.size())) return;
  if (Button* b = buttons[static_cast<std::size_t>(index)].Get()) b->interactable = pressable;
}

void Pagenation::EnablePage(int index) {
  if (index < 0 || index >= PageCount()) return;
  if (SceneObject* page = pages[static_cast<std::size_t>(index)].Get()) page->SetActive(true);
  SetTab(index, false);
}

void Pagenation::DisablePage(int index) {
  if (index < 0 || index >= PageCount()) return;
  if (SceneObject* page = pages[static_cast<std::size_t>(index)].Get()) page->SetActive(false);
  SetTab(index, true);
}

void Pagenation::GoToPage(int index) {
  if (index < 0 || index >= PageCount()) {
    LogWarning(Owner().Name() + ": no page " + std::to_string(index));
    return;
  }
  // Hiding comes first so that asking for the page already shown ends with it shown; the other
  // order would leave it hidden.
  DisablePage(oldIndex_);
  EnablePage(index);
  oldIndex_ = index;
}

void Pagenation::ResetToFirstPage() {
  // Hides every page, not just oldIndex_, so the result holds whatever was active before.
  for (int i = 0; i < PageCount(); ++i) DisablePage(i);
  EnablePage(0);
  oldIndex_ = 0;
}

void Pagenation::OnDisable() {
  // Not while the scene is taken down: the pages go with it.
  if (Owner().IsDestroyed()) return;
  ResetToFirstPage();
}

}  // namespace hg
