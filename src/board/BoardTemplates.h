#pragma once
// The object templates of the merge board's items, by the names the catalogue's itemObject
// fields use, and the pictures of the board's cells. RegisterBoardTemplates() fills the
// template registry once at start (calling it again changes nothing).
//
// Every item object has the same shape:
//   <KindName>            the item object component (T)
//     Model               ItemModel + Animator, scaled 1:1
//       Picture           SpriteRenderer on "Item", the item's picture (set by the cell)
//       Shadow            a soft shadow under the picture
#include <string>

#include "platform/Scene.h"
#include "platform/Templates.h"

namespace hg {

class ItemObject;

// Builds the common item body under `parent` and returns its root; the caller adds its kind.
SceneObject& BuildItemBody(SceneObject& parent, const std::string& name);

// Registers a template that makes an item body carrying the object kind T.
template <class T>
void RegisterItemObjectTemplate(const std::string& name) {
  RegisterTemplate(name, [name](SceneObject& parent) -> SceneObject& {
    SceneObject& root = BuildItemBody(parent, name);
    root.AddComponent<T>();
    return root;
  });
}

// The merge items' four object kinds and the cell pictures "board:cell" and
// "board:cell_highlight".
void RegisterBoardTemplates();

}  // namespace hg
