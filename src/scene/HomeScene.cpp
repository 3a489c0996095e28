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

// The counter row along the top edge.
constexpr float kCounterTop = 44;
constexpr float kCounterLeft = 28;
constexpr Vec2 kCounterSize{238, 96};
constexpr float kCounterGap = 24;
constexpr float kCounterIcon = 66;
constexpr float kCounterFont = 40;

// The tab bar along the bottom edge.
constexpr float kTabBarHeight = 150;
constexpr float kTabIcon = 66;
constexpr float kTabFont = 28;

constexpr Color kInk{92, 64, 52, 255};

struct CounterSpec {
  const char* name;
  const char* emoji;
  Color badge;  // the round backing of the icon
};

struct TabSpec {
  const char* name;
  const char* emoji;
  const char* kor;
  const char* eng;
  const char* jpn;
};

SceneObject& Sprite(SceneObject& parent, const char* name, Vec2 position, const std::string& picture, Vec2 size,
                    const char* layer, int order, Color tint = {}) {
  SceneObject& o = parent.CreateChild(name);
  o.GetTransform().position = position;
  SpriteRenderer& s = o.AddComponent<SpriteRenderer>(picture, size, layer, order);
  s.color = tint;
  return o;
}

UIRect& Control(SceneObject& o) { return o.AddComponent<UIRect>(); }

PanelStyle PillStyle() {
  PanelStyle s;
  s.radius = kCounterSize.y / 2;
  s.top = {255, 253, 248, 240};
  s.bottom = {255, 243, 226, 240};
  s.borderWidth = 3;
  s.border = {255, 255, 255, 200};
  s.shadowBlur = 14;
  s.shadowOffset = {0, 6};
  s.shadow = {70, 60, 90, 60};
  return s;
}

std::string CounterText(const char* name, const PlayerData& player) {
  const std::string n = name;
  if (n == "HartCounter") return std::to_string(player.Hart()) + "/" + std::to_string(player.MaxHart());
  if (n == "CarrotCounter") return std::to_string(player.Carrot());
  if (n == "WaterCounter") return std::to_string(player.Water());
  return std::to_string(player.Star());
}

}  // namespace

void BuildHomeScene(Scene& scene, const HomeSceneOptions& options) {
  RegisterHomeFigures();
  Camera& camera = Camera::Main();
  camera.orthographicSize = 9.6f;
  camera.position = {0, 0};

  SceneObject& root = scene.Root();

  // The scene root first: creating it reads the save file and the settings.
  GameManager& game = root.CreateChild("GameManager").AddComponent<GameManager>();
  root.CreateChild("EventSystem").AddComponent<UISystem>();
  root.CreateChild("DelayJobHandler").AddComponent<DelayJobHandler>();
  const PlayerData& player = DataBase::Instance().playerData;
  const Setting& setting = Setting::Instance();

  // ---- the home page: garden over the board ----
  SceneObject& home = root.CreateChild("HomePage");
  SceneObject& garden = Sprite(home, "Garden", kGardenCentre, "home_garden", kGardenSize, "Background", 0);
  (void)garden;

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

  // ---- the counters ----
  SceneObject& hud = root.CreateChild("HUD");
  Control(hud).Stretch();
  SceneObject& counters = hud.CreateChild("Counters");
  Control(counters).Stretch();
  const CounterSpec counterSpecs[] = {
      {"HartCounter", "emoji:❤️", {255, 214, 224, 255}},
      {"CarrotCounter", "emoji:🥕", {255, 224, 192, 255}},
      {"WaterCounter", "emoji:💧", {206, 232, 255, 255}},
      {"StarCounter", "emoji:⭐", {255, 240, 178, 255}},
  };
  SceneObject* counterObjects[4] = {};
  for (int i = 0; i < 4; ++i) {
    const CounterSpec& spec = counterSpecs[i];
    SceneObject& pill = counters.CreateChild(spec.name);
    counterObjects[i] = &pill;
    Control(pill).Place({0, 0}, {kCounterLeft + i * (kCounterSize.x + kCounterGap), kCounterTop}, kCounterSize,
                        {0, 0});
    pill.AddComponent<Panel>(PillStyle());

    SceneObject& badge = pill.CreateChild("Badge");
    Control(badge).Place({0, 0.5f}, {kCounterSize.y / 2, 0}, {kCounterSize.y - 16, kCounterSize.y - 16});
    badge.AddComponent<Panel>(Panel::Fill(spec.badge, spec.badge, (kCounterSize.y - 16) / 2));
    SceneObject& icon = badge.CreateChild("Icon");
    Control(icon).Place({0.5f, 0.5f}, {0, 0}, {kCounterIcon, kCounterIcon});
    icon.AddComponent<Image>(spec.emoji);

    SceneObject& text = pill.CreateChild("Text");
    Control(text).Stretch(kCounterSize.y - 4, 0, 12, 0);
    Label& label = text.AddComponent<Label>(CounterText(spec.name, player), kCounterFont, kInk);
    label.autoShrink = true;
  }

  // ---- the tab bar ----
  SceneObject& tabBar = hud.CreateChild("TabBar");
  UIRect& barRect = Control(tabBar);
  barRect.anchorMin = {0, 1};
  barRect.anchorMax = {1, 1};
  barRect.pivot = {0.5f, 1};
  barRect.anchoredPosition = {0, 0};
  barRect.sizeDelta = {0, kTabBarHeight};
  PanelStyle barStyle;
  barStyle.radius = 44;
  barStyle.top = {255, 251, 244, 255};
  barStyle.bottom = {250, 236, 218, 255};
  barStyle.shadowBlur = 18;
  barStyle.shadowOffset = {0, -4};
  barStyle.shadow = {90, 60, 40, 60};
  tabBar.AddComponent<Panel>(barStyle);
  const TabSpec tabs[] = {
      {"HomeTab", "emoji:🏡", "홈", "Home", "ホーム"},
      {"CollectionTab", "emoji:📖", "도감", "Collection", "図鑑"},
      {"RandomBoxTab", "emoji:🎁", "랜덤박스", "Boxes", "ボックス"},
      {"ShopTab", "emoji:🛍️", "상점", "Shop", "ショップ"},
  };
  for (int i = 0; i < 4; ++i) {
    SceneObject& tab = tabBar.CreateChild(tabs[i].name);
    UIRect& r = Control(tab);
    r.anchorMin = {i / 4.0f, 0};
    r.anchorMax = {(i + 1) / 4.0f, 1};
    r.sizeDelta = {-20, -24};
    r.anchoredPosition = {0, 4};
    // The home page is the one shown: its tab sits on a soft highlight.
    const Color shade = i == 0 ? Color{255, 222, 196, 255} : Color{255, 255, 255, 0};
    tab.AddComponent<Panel>(Panel::Fill(shade, shade, 32));
    tab.AddComponent<Button>();
    SceneObject& icon = tab.CreateChild("Icon");
    Control(icon).Place({0.5f, 0}, {0, 12}, {kTabIcon, kTabIcon}, {0.5f, 0});
    icon.AddComponent<Image>(tabs[i].emoji);
    SceneObject& text = tab.CreateChild("Text");
    Control(text).Place({0.5f, 1}, {0, -8}, {240, 40}, {0.5f, 1});
    Label& label = text.AddComponent<Label>(setting.Pick(tabs[i].kor, tabs[i].eng, tabs[i].jpn), kTabFont, kInk);
    label.autoShrink = true;
  }

  // ---- where flying icons end: markers in the world, over the counters ----
  SceneObject& targets = home.CreateChild("Targets");
  auto marker = [&](const char* name, Vec2 world) -> SceneObject& {
    SceneObject& m = targets.CreateChild(name);
    m.GetTransform().position = world;
    return m;
  };
  auto overCounter = [&](int i) {
    const Rect r = counterObjects[i]->GetComponent<UIRect>()->ScreenRect();
    return camera.ScreenToWorld({r.x + r.h / 2, r.y + r.h / 2});
  };
  game.hartTarget = marker("HartTarget", overCounter(0));
  game.carrotTarget = marker("CarrotTarget", overCounter(1));
  game.waterTarget = marker("WaterTarget", overCounter(2));
  game.starTarget = marker("StarTarget", overCounter(3));
  game.firewoodTarget = marker("FirewoodTarget", kBonfireSpot);
  game.flowerTarget = marker("FlowerTarget", kFlowerSpot);

  // The clock last: its start-up catch-up comes after every time listener has attached.
  root.CreateChild("Timer").AddComponent<Timer>().speed = options.clockSpeed;
}

}  // namespace hg
