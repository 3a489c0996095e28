#include "scene/HomeScene.h"

#include <string>

#include "board/Inventory.h"
#include "core/DelayJobHandler.h"
#include "core/GameManager.h"
#include "core/Timer.h"
#include "persistence/DataBase.h"
#include "persistence/Setting.h"
#include "platform/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"
#include "scene/BoardScene.h"
#include "scene/PagesScene.h"
#include "scene/SpawnerScene.h"
#include "settings/AudioManager.h"

namespace hg {
namespace {

// ---- layout: world units (1 unit = 100 logical px, +y up) and logical screen px ----

// The garden fills the top of the screen, from the top edge down to screen y 880.
constexpr Vec2 kGardenCentre{0.0f, 5.2f};
constexpr Vec2 kGardenSize{10.8f, 8.8f};

// The merge board: 6 columns x 5 rows, cell centres 1.7 units apart, row 0 at the bottom.
constexpr int kColumns = 6;
constexpr int kRows = 5;
constexpr float kCellPitch = 1.7f;
constexpr float kCellSize = 1.58f;
constexpr Vec2 kBoardCentre{0.0f, -3.5f};  // screen y 1310
constexpr Vec2 kTraySize{10.56f, 8.96f};
// Cell (0, 0) relative to the board's centre.
constexpr Vec2 kSlotOffset{-kCellPitch * (kColumns - 1) / 2.0f, -kCellPitch * (kRows - 1) / 2.0f};
constexpr Color kCellLight{238, 246, 216, 255};
constexpr Color kCellDark{216, 236, 192, 255};

// Where the bonfire and the garden flower will stand (flying icons end there).
constexpr Vec2 kBonfireSpot{-3.0f, 2.6f};
constexpr Vec2 kFlowerSpot{3.2f, 2.4f};

SceneObject& Sprite(SceneObject& parent, const char* name, Vec2 position, const std::string& picture, Vec2 size,
                    const char* layer, int order, Color tint = {}) {
  SceneObject& o = parent.CreateChild(name);
  o.GetTransform().position = position;
  SpriteRenderer& s = o.AddComponent<SpriteRenderer>(picture, size, layer, order);
  s.color = tint;
  return o;
}

UIRect& Control(SceneObject& o) { return o.AddComponent<UIRect>(); }

}  // namespace

void BuildHomeScene(Scene& scene, const HomeSceneOptions& options) {
  RegisterHomeFigures();
  Camera& camera = Camera::Main();
  camera.orthographicSize = 9.6f;
  camera.position = {0, 0};

  SceneObject& root = scene.Root();

  // The scene root first: creating it reads the save file and the settings.
  GameManager& game = root.CreateChild("GameManager").AddComponent<GameManager>();
  // Sounds by name; it answers the sound slots before the scene root starts the music.
  root.CreateChild("AudioManager").AddComponent<AudioManager>();
  root.CreateChild("EventSystem").AddComponent<UISystem>();
  root.CreateChild("DelayJobHandler").AddComponent<DelayJobHandler>();
  BuildEffectsAndInput(root);

  // ---- the home page: garden over the board ----
  SceneObject& home = root.CreateChild("HomePage");
  SceneObject& garden = Sprite(home, "Garden", kGardenCentre, "home_garden", kGardenSize, "Background", 0);
  BuildGardenSpots(garden, kBonfireSpot, kFlowerSpot);

  // The merge board: the live board's cells (pictures, hit areas, items) on the tray.
  BoardLayout boardLayout;
  boardLayout.position = kBoardCentre;
  boardLayout.slotOffset = kSlotOffset;
  boardLayout.tileSize = kCellSize;
  boardLayout.cellPicture = "home_cell";
  boardLayout.lightTint = kCellLight;
  boardLayout.darkTint = kCellDark;
  SceneObject& board = BuildBoard(home, boardLayout).Owner();
  Sprite(board, "Tray", {0, 0}, "home_board_tray", kTraySize, "Background", 1);
  // The spawner fills the board in real time; it asks for the board, so it comes after it.
  BuildSpawner(home, *board.GetComponent<Inventory>());

  // ---- the counters, the pages and the tab bar, the panels ----
  SceneObject& hud = root.CreateChild("HUD");
  Control(hud).Stretch();
  const CounterRow counterRow = BuildCounters(hud);
  BuildPages(root, hud, home);

  // ---- where flying icons end: markers in the world, over the counters ----
  SceneObject& targets = home.CreateChild("Targets");
  auto marker = [&](const char* name, Vec2 world) -> SceneObject& {
    SceneObject& m = targets.CreateChild(name);
    m.GetTransform().position = world;
    return m;
  };
  game.hartTarget = marker("HartTarget", camera.ScreenToWorld(counterRow.hartIcon));
  game.carrotTarget = marker("CarrotTarget", camera.ScreenToWorld(counterRow.carrotIcon));
  game.waterTarget = marker("WaterTarget", camera.ScreenToWorld(counterRow.waterIcon));
  game.starTarget = marker("StarTarget", camera.ScreenToWorld(counterRow.starIcon));
  game.firewoodTarget = marker("FirewoodTarget", kBonfireSpot);
  game.flowerTarget = marker("FlowerTarget", kFlowerSpot);

  // The clock last: its start-up catch-up comes after every time listener has attached.
  root.CreateChild("Timer").AddComponent<Timer>().speed = options.clockSpeed;
}

}  // namespace hg
