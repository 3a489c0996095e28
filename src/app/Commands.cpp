// The harness's command table: every script command, its arguments and what it does.
// Adding a command is one entry here.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/SceneQueries.h"
#include "app/Script.h"
#include "board/BoardHarness.h"

namespace hg {
namespace {

// Replaces the file's content. An empty result means success, otherwise it is the error text, to
// which the caller adds its command name.
std::string WriteTextFile(const std::string& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return "cannot write " + file;
  out << text;
  // Output is buffered, so a full disk may show only when it is written out; the check has to
  // follow the flush.
  out.flush();
  if (!out) return "cannot write " + file;
  return {};
}

// Clicks only when exactly one visible thing has the name. No match or several matches end in an
// error and leave the pointer untouched, so a script cannot hit an arbitrary one of them.
std::string ClickCommand(CommandContext& c, const CommandArgs& a) {
  Scene* scene = c.host.CurrentScene();
  if (!scene) return "click: there is no scene";
  const std::string& name = a.Text(0);
  std::vector<VisibleMatch> matches = FindVisible(*scene, name);
  if (matches.empty()) return "click: no visible object or control named '" + name + "'";
  if (matches.size() > 1) {
    std::string list;
    // Names at most five paths: with 7 matches the message gives the count 7, five paths and then
    // ", ...".
    for (std::size_t i = 0; i < matches.size() && i < 5; ++i) list += (i ? ", " : "") + matches[i].path;
    if (matches.size() > 5) list += ", ...";
    return "click: " + std::to_string(matches.size()) + " visible objects match '" + name + "': " + list;
  }
  // The centre is taken once, before the press. App runs a frame for each pointer call, so the
  // object may have moved or gone by the release, which still goes to the same point.
  const Vec2 centre = matches[0].rect.Center();
  c.host.Pointer(PointerAction::Press, centre.x, centre.y);
  c.host.Pointer(PointerAction::Release, centre.x, centre.y);
  return {};
}

std::vector<Command> BuildCommands() {
  using K = ArgKind;
  // Each entry holds the name, the required argument kinds, the optional kinds, the usage text and
  // the handler. A handler returns an empty string on success or the error text. Required
  // arguments are read by index without a check; optional ones need Has first.
  std::vector<Command> t;
  t.push_back({"frames", {K::Count}, {}, "frames N", [](CommandContext& c, const CommandArgs& a) {
                 c.host.RunFrames(a.Whole(0));
                 return std::string();
               }});
  t.push_back({"wait", {K::Seconds}, {}, "wait S", [](CommandContext& c, const CommandArgs& a) {
                 c.host.RunFor(a.Number(0));
                 return std::string();
               }});
  t.push_back({"away", {K::AnySeconds}, {}, "away S", [](CommandContext& c, const CommandArgs& a) {
                 c.host.Away(a.Number(0));
                 return std::string();
               }});
  t.push_back({"restart", {}, {K::AnySeconds}, "restart [S]", [](CommandContext& c, const CommandArgs& a) {
                 // Without an argument the restart happens with no time passed.
                 c.host.Restart(a.Has(0) ? a.Number(0) : 0.0);
                 return std::string();
               }});
  auto pointer = [](PointerAction action) {
    // The action is captured by value because the handler is stored in the table and runs long
    // after this parameter is gone.
    return [action](CommandContext& c, const CommandArgs& a) {
      c.host.Pointer(action, static_cast<float>(a.Number(0)), static_cast<float>(a.Number(1)));
      return std::string();
    };
  };
  t.push_back({"press", {K::Coordinate, K::Coordinate}, {}, "press X Y", pointer(PointerAction::Press)});
  t.push_back({"move", {K::Coordinate, K::Coordinate}, {}, "move X Y", pointer(PointerAction::Move)});
  t.push_back({"release", {K::Coordinate, K::Coordinate}, {}, "release X Y", pointer(PointerAction::Release)});
  t.push_back({"tap", {K::Coordinate, K::Coordinate}, {}, "tap X Y", [](CommandContext& c, const CommandArgs& a) {
                 const auto x = static_cast<float>(a.Number(0)), y = static_cast<float>(a.Number(1));
                 c.host.Pointer(PointerAction::Press, x, y);
                 // A second host call, so in App the press and the release fall in two separate
                 // frames.
                 c.host.Pointer(PointerAction::Release, x, y);
                 return std::string();
               }});
  t.push_back({"click", {K::Name}, {}, "click NAME", ClickCommand});
  t.push_back({"tree", {}, {}, "tree", [](CommandContext& c, const CommandArgs&) {
                 // Without a scene this prints nothing and still succeeds, unlike click.
                 if (Scene* scene = c.host.CurrentScene()) c.out << SceneTreeText(*scene);
                 return std::string();
               }});
  t.push_back({"screenshot", {K::File}, {}, "screenshot FILE", [](CommandContext& c, const CommandArgs& a) {
                 const std::string failure = c.host.Screenshot(a.Text(0));
                 return failure.empty() ? failure : "screenshot: " + failure;
               }});
  t.push_back({"dump", {}, {K::File}, "dump [FILE]", [](CommandContext& c, const CommandArgs& a) {
                 std::string json = c.host.PlayerStateJson();
                 // Ends the text with exactly one added newline if it has none, so the next
                 // command's output starts on its own line.
                 if (json.empty() || json.back() != '\n') json += '\n';
                 if (!a.Has(0)) {
                   c.out << json;
                   return std::string();
                 }
                 const std::string failure = WriteTextFile(a.Text(0), json);
                 return failure.empty() ? failure : "dump: " + failure;
               }});
  t.push_back({"load", {K::File}, {}, "load FILE", [](CommandContext& c, const CommandArgs& a) {
                 std::ifstream in(a.Text(0), std::ios::binary);
                 if (!in) return "load: cannot read " + a.Text(0);
                 std::ostringstream text;
                 text << in.rdbuf();
                 // The text goes to the host unchecked; App refuses anything that is not a JSON
                 // object, an empty file included, before it touches the player state.
                 const std::string failure = c.host.LoadPlayerState(text.str());
                 return failure.empty() ? failure : "load: " + a.Text(0) + ": " + failure;
               }});
  // The merge board: cells in grid coordinates (x 0-5 from the left, y 0-4 from the bottom).
  auto cellCentre = [](const CommandArgs& a, std::size_t i, Vec2& out) {
    std::string error;
    // Reads the cell from arguments i and i + 1, so index 0 is the first pair and index 2 the
    // second.
    const auto centre = BoardCellScreenCentre(static_cast<int>(a.Whole(i)), static_cast<int>(a.Whole(i + 1)), error);
    // The out value is set only on success; callers go by the returned text, where empty means the
    // centre can be used.
    if (centre) out = *centre;
    return error;
  };
  t.push_back({"drag", {K::Count, K::Count, K::Count, K::Count}, {}, "drag CX CY CX2 CY2",
               [cellCentre](CommandContext& c, const CommandArgs& a) {
                 Vec2 from, to;
                 // Both cells are resolved before the press, so a bad target cell fails the
                 // command without leaving the pointer held down.
                 if (std::string e = cellCentre(a, 0, from); !e.empty()) return "drag: " + e;
                 if (std::string e = cellCentre(a, 2, to); !e.empty()) return "drag: " + e;
                 // The larger of the column and row distances: from (0, 0) to (3, 1) it is 3, and
                 // for a drag onto the same cell 0.
                 const long long steps = std::max(std::llabs(a.Whole(2) - a.Whole(0)), std::llabs(a.Whole(3) - a.Whole(1)));
                 c.host.Pointer(PointerAction::Press, from.x, from.y);
                 for (Vec2 p : BoardDragPath(from, to, static_cast<int>(steps))) c.host.Pointer(PointerAction::Move, p.x, p.y);
                 // Releases at the target's centre itself, whatever the last point of the path
                 // was.
                 c.host.Pointer(PointerAction::Release, to.x, to.y);
                 return std::string();
               }});
  t.push_back({"tapcell", {K::Count, K::Count}, {}, "tapcell CX CY", [cellCentre](CommandContext& c, const CommandArgs& a) {
                 Vec2 at;
                 if (std::string e = cellCentre(a, 0, at); !e.empty()) return "tapcell: " + e;
                 c.host.Pointer(PointerAction::Press, at.x, at.y);
                 c.host.Pointer(PointerAction::Release, at.x, at.y);
                 return std::string();
               }});
  t.push_back({"board", {}, {}, "board", [](CommandContext& c, const CommandArgs&) {
                 const std::string text = BoardText();
                 // Empty text stands for a missing board and is reported as an error, so a script
                 // stops here instead of going on with no output.
                 if (text.empty()) return std::string("board: there is no merge board");
                 c.out << text;
                 return std::string();
               }});
  return t;
}

}  // namespace

const std::vector<Command>& Commands() {
  // Built on the first call and kept until the program ends, so callers may hold references to its
  // entries.
  static const std::vector<Command> table = BuildCommands();
  return table;
}

}  // namespace hg
