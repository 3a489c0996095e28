/*
 * Walks the scene to print it as an indented tree and to find the objects showing under a given
 * name path. Both take rectangles from ScreenRectOf, but the tree keeps inactive objects and those
 * without a rectangle, while the search drops them.
 */
#include "app/SceneQueries.h"

#include <cmath>
#include <optional>

#include "platform/Scene.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenRect.h"

namespace hg {
namespace {

// Escaping keeps a label with line feeds on one output line.
void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  out += '"';
}

// Writes the parent before its children. A destroyed object hides its whole branch.
void AppendObject(std::string& out, const SceneObject& object, int depth) {
  if (object.IsDestroyed()) return;
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
  out += object.Name();
  out += object.ActiveInHierarchy() ? " active" : " inactive";
  if (const std::optional<Rect> r = ScreenRectOf(object)) {
    out += ' ' + std::to_string(std::lround(r->x)) + ' ' + std::to_string(std::lround(r->y)) + ' ' +
           std::to_string(std::lround(r->w)) + ' ' + std::to_string(std::lround(r->h));
  } else {
    out += " -";
  }
  if (const Label* label = object.GetComponent<Label>()) {
    out += ' ';
    AppendQuoted(out, label->text);
  }
  out += '\n';
  for (const SceneObject* child : object.Children()) AppendObject(out, *child, depth + 1);
}

}  // namespace

// "Slot_0" does not match "Board/MySlot_0", since a 'y' precedes it. The equal-length test comes
// first, or the index below would wrap around. A suffix starting with '/' brings its own boundary.
bool PathEndsWith(std::string_view path, std::string_view suffix) {
  if (suffix.empty() || suffix.size() > path.size()) return false;
  if (path.substr(path.size() - suffix.size()) != suffix) return false;
  return suffix.size() == path.size() || path[path.size() - suffix.size() - 1] == '/' || suffix.front() == '/';
}

std::vector<VisibleMatch> FindVisible(Scene& scene, std::string_view name) {
  std::vector<VisibleMatch> matches;
  for (SceneObject* object : scene.FindAllByPath(name)) {
    if (!object || object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
    std::string path = object->Path();
    if (!PathEndsWith(path, name)) continue;
    const std::optional<Rect> rect = ScreenRectOf(*object);
    if (!rect || rect->w <= 0 || rect->h <= 0) continue;
    matches.push_back({object, std::move(path), *rect});
  }
  return matches;
}

// The root itself is not printed; its children start at depth 0.
std::string SceneTreeText(Scene& scene) {
  std::string out;
  for (const SceneObject* child : scene.Root().Children()) AppendObject(out, *child, 0);
  return out;
}

}  // namespace hg
