#pragma once
// What the harness reads from the scene: the printed tree and the visible objects by name.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace hg {

class Scene;
class SceneObject;

struct VisibleMatch {
  SceneObject* object = nullptr;
  std::string path;
  Rect rect;  // logical screen rectangle
};

// Every active object with a screen rectangle whose name path ends with `name`
// (whole names only: "Board/Slot_0_0" and "Slot_0_0" match ".../Board/Slot_0_0").
std::vector<VisibleMatch> FindVisible(Scene& scene, std::string_view name);

// True when `path` ends with `suffix` on a name boundary.
bool PathEndsWith(std::string_view path, std::string_view suffix);

// One line per object under the root, indented two spaces per depth:
//   NAME active|inactive X Y W H ["label text"]     (or "-" for the rectangle when it has none)
std::string SceneTreeText(Scene& scene);

}  // namespace hg
