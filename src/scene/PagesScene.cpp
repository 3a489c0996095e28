/*
 * Builds the game's screen furniture as trees of scene objects and wires their components
 * together: input and effects, counters, garden spots, pages, tab bar and panels. A press on a tab
 * reaches an invisible button, which raises a GameEvent member with the page number, while the
 * tab's look is read back from that button's interactable flag. Order matters throughout: an index
 * ties each tab to its page, and the order among siblings decides what covers what. The managers
 * are made last, because they receive the pagers and panels built before them.
 */
#include "scene/PagesScene.h"

#include <string>
#include <vector>

#include "boosters/CarrotInfoUI.h"
#include "boosters/HartInfoUI.h"
#include "boosters/NeedHartUI.h"
#include "boosters/StarInfoUI.h"
#include "boosters/WaterInfoUI.h"
#include "core/ErrorUI.h"
#include "core/GameEvent.h"
#include "core/InputModule.h"
#include "core/PageManager.h"
#include "core/Pagenation.h"
#include "core/UIManager.h"
#include "fx/BounceAnimation.h"
#include "fx/BurstFX.h"
#include "fx/CameraZoomController.h"
#include "fx/FXLibrary.h"
#include "fx/FXManager.h"
#include "persistence/Setting.h"
#include "platform/Physics.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UIRect.h"
#include "settings/ButtonSFX.h"

namespace hg {
namespace {

// ---- layout (logical screen px, origin top left) ----

constexpr float kCounterTop = 44;
// The row is symmetric on the 1080 px wide screen: 28 + 4 * 238 + 3 * 24 = 1052, which leaves 28
// on the right. Changing the size or the gap alone breaks that.
constexpr float kCounterLeft = 28;
constexpr Vec2 kCounterSize{238, 96};
constexpr float kCounterGap = 24;
constexpr float kCounterIcon = 66;
constexpr float kCounterFont = 40;

constexpr float kTabBarHeight = 150;
constexpr float kTabIcon = 66;
constexpr float kTabFont = 28;

// The framed pages sit between the counter row and the tab bar.
constexpr float kPageTop = 176;
constexpr float kPageSide = 28;
// Comes to 176, the same as kPageTop, so a card keeps equal distances from the top and the bottom
// of the screen.
constexpr float kPageBottom = kTabBarHeight + 26;
constexpr float kTitleHeight = 112;
constexpr float kInnerTabHeight = 84;

constexpr Color kInk{92, 64, 52, 255};
constexpr Color kSoftInk{150, 118, 100, 255};
constexpr Color kCream{255, 251, 244, 255};
constexpr Color kSand{250, 236, 218, 255};
constexpr Color kSelected{255, 222, 196, 255};

// The language is chosen at the moment of the call and the label keeps only the resulting text.
// The settings must therefore be ready first; BuildHomeScene creates GameManager before it calls
// any builder here.
std::string Text(const char* kor, const char* eng, const char* jpn) {
  return Setting::Instance().Pick(std::string(kor), std::string(eng), std::string(jpn));
}

// Adds a component and does not look for an existing one, so call it once per object. Code that
// wants to adjust a rect later fetches it with GetComponent, as InnerPager does.
UIRect& Control(SceneObject& o) { return o.AddComponent<UIRect>(); }

Label& AddLabel(SceneObject& o, const std::string& text, float size, Color color) {
  Label& l = o.AddComponent<Label>(text, size, color);
  // The three languages share one rect although their texts differ in length.
  l.autoShrink = true;
  return l;
}

PanelStyle PillStyle() {
  PanelStyle s;
  // Half the height of 96 gives fully round ends. A panel of another height that borrows this
  // style must set its own radius: the notice, 120 high, uses 60 and the OK button, 104 high, uses
  // 52.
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

PanelStyle CardStyle() {
  // Starts from the panel's default style, so whatever is not set below, such as the shadow,
  // follows that default.
  PanelStyle s = Panel::DefaultStyle();
  s.radius = 44;
  s.top = {255, 252, 246, 255};
  s.bottom = {252, 240, 226, 255};
  s.borderWidth = 4;
  s.border = {240, 214, 186, 255};
  return s;
}

// The look of a tab follows its button: the tab of the page shown (not pressable) sits on
// a warm highlight with a slightly larger icon; the others are plain. The button itself is
// an invisible layer over the tab, so its own "not pressable" shading never greys the tab.
class TabLook : public Component {
 public:
  // TabRow fills these references after adding the component; Refresh copes with each of them
  // being empty.
  ObjectRef<Button> button;
  ObjectRef<Panel> highlight;
  ObjectRef<SceneObject> icon;
  Color selected = kSelected;

 protected:
  // The flag is polled, so code that changes interactable on a button needs no knowledge of this
  // class.
  void LateUpdate(float) override { Refresh(); }
  void Start() override { Refresh(); }

 private:
  void Refresh() {
    const Button* b = button.Get();
    // A missing button counts as a tab that is not shown.
    const bool shown = b && !b->interactable;
    if (Panel* p = highlight.Get()) {
      // Alpha 0 makes the highlight vanish while its panel stays active and in place.
      const Color c = shown ? selected : Color{selected.r, selected.g, selected.b, 0};
      p->style.top = p->style.bottom = c;
    }
    if (SceneObject* i = icon.Get()) {
      // Written as an absolute scale, so repeating it each frame does not make the icon grow.
      const float s = shown ? 1.12f : 1.0f;
      i->GetTransform().scale = {s, s};
    }
  }
};

// Holds bare pointers without copying the text; the callers here pass string literals, which live
// for the whole run.
struct TabSpec {
  const char* name;
  const char* emoji;
  const char* kor;
  const char* eng;
  const char* jpn;
};

// A row of tabs across `parent`, each with an invisible button on top; returns the buttons.
std::vector<Button*> TabRow(SceneObject& parent, const std::vector<TabSpec>& specs, float iconSize, float fontSize,
                            Vec2 inset, Color selected) {
  std::vector<Button*> buttons;
  const float n = static_cast<float>(specs.size());
  for (std::size_t i = 0; i < specs.size(); ++i) {
    const TabSpec& desc = specs[i];
    SceneObject& tab = parent.CreateChild(desc.name);
    UIRect& r = Control(tab);
    // Each tab takes an equal share of the parent's width through its anchors: with four tabs, tab
    // 1 spans 0.25 to 0.5.
    r.anchorMin = {static_cast<float>(i) / n, 0};
    r.anchorMax = {static_cast<float>(i + 1) / n, 1};
    // With the anchors apart, the size is relative to the span between them, so a negative value
    // shrinks the tab. In the main bar a share of 270 by 150 px becomes 250 by 126.
    r.sizeDelta = {-inset.x, -inset.y};
    r.anchoredPosition = {0, 0};
    Panel& highlight = tab.AddComponent<Panel>(Panel::Fill(selected, selected, 30));
    SceneObject& icon = tab.CreateChild("Icon");
    SceneObject& text = tab.CreateChild("Text");
    // The font size also selects the layout: above zero puts the icon over the name, zero asks for
    // small tabs whose text size is fixed at 30.
    if (fontSize > 0) {
      Control(icon).Place({0.5f, 0}, {0, 10}, {iconSize, iconSize}, {0.5f, 0});
      Control(text).Place({0.5f, 1}, {0, -6}, {240, fontSize + 12}, {0.5f, 1});
      AddLabel(text, Text(desc.kor, desc.eng, desc.jpn), fontSize, kInk);
    } else {
      // Small tabs: icon and name side by side.
      Control(icon).Place({0, 0.5f}, {22 + iconSize / 2, 0}, {iconSize, iconSize});
      // The icon ends at 22 + iconSize, so the text starts 8 px to its right: with a 50 px icon,
      // 72 and then 80.
      Control(text).Stretch(30 + iconSize, 0, 12, 0);
      Label& l = AddLabel(text, Text(desc.kor, desc.eng, desc.jpn), 30, kInk);
      l.alignment = TextAlign::Left;
    }
    icon.AddComponent<Image>(desc.emoji);
    // Created after the icon and the text so that it lies over both and the whole tab can be
    // pressed.
    SceneObject& hit = tab.CreateChild("Button");
    Control(hit).Stretch();
    Button& button = hit.AddComponent<Button>();
    hit.AddComponent<ButtonSFX>();
    auto& look = tab.AddComponent<TabLook>();
    look.button = button;
    look.highlight = highlight;
    look.icon = icon;
    look.selected = selected;
    // The pointers refer to components that belong to the tab objects; the vector owns nothing and
    // keeps the order of the specs.
    buttons.push_back(&button);
  }
  return buttons;
}

// Wires a pager to its pages and tab buttons; tab i raises `slot` with i.
void WirePager(Pagenation& pager, const std::vector<SceneObject*>& pages, const std::vector<Button*>& tabs,
               Event<int> GameEvent::*slot) {
  // Pages and tabs are matched by index alone, so both lists must have the same order and length.
  for (SceneObject* p : pages) pager.pages.emplace_back(p);
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    pager.buttons.emplace_back(tabs[i]);
    // The first tab starts not pressable because its page is the one left active below; TabLook
    // reads this flag to show it as selected.
    tabs[i]->interactable = i != 0;
    // A separate constant is captured by value, since the loop counter is gone by the time a press
    // runs the listener.
    const int page = static_cast<int>(i);
    // The listener only raises the event and switches nothing itself. The event object is looked
    // up at the time of the press, through the pointer to member.
    tabs[i]->onClick.AddListener(*tabs[i], [slot, page] { (GameEvent::Instance().*slot).Raise(page); });
  }
  // Leaves exactly one page active, so the pager starts in a consistent state before any event is
  // raised.
  for (std::size_t i = 0; i < pages.size(); ++i) pages[i]->SetActive(i == 0);
}

// The three texts serve two purposes: FramedPage shows them as the title, InnerPager as the hint
// line of an empty page.
struct PageSpec {
  const char* name;
  const char* emoji;
  const char* kor;
  const char* eng;
  const char* jpn;
};

// A framed page: the full-screen backdrop, a card between the counters and the tab bar, a
// title ribbon with its icon. Returns the card's content area (below the title).
SceneObject& FramedPage(SceneObject& parent, const PageSpec& desc, Color backTop, Color backBottom,
                        SceneObject** pageOut) {
  SceneObject& page = parent.CreateChild(desc.name);
  Control(page).Stretch();
  // Opaque or not, the backdrop belongs to the page object itself, so it comes and goes with the
  // page.
  page.AddComponent<Panel>(Panel::Fill(backTop, backBottom, 0));
  // Soft dots of light on the backdrop.
  for (int i = 0; i < 6; ++i) {
    SceneObject& dot = page.CreateChild("Glow");
    const float x = 120.0f + 170.0f * static_cast<float>(i);
    const float y = 260.0f + 230.0f * static_cast<float>((i * 7) % 6);
    Control(dot).Place({0, 0}, {x, y}, {150, 150});
    dot.AddComponent<Image>("shape:glow", Color{255, 255, 255, 70});
  }
  SceneObject& card = page.CreateChild("Card");
  // The arguments run left, top, right, bottom.
  Control(card).Stretch(kPageSide, kPageTop, kPageSide, kPageBottom);
  card.AddComponent<Panel>(CardStyle());

  SceneObject& ribbon = card.CreateChild("Title");
  // The negative offset lifts the ribbon 18 px over the card's upper edge, to y 158 on the screen.
  // The counters end at 140, so the two stay apart.
  Control(ribbon).Place({0.5f, 0}, {0, -18}, {560, kTitleHeight}, {0.5f, 0});
  PanelStyle rs;
  rs.radius = kTitleHeight / 2;
  rs.top = {255, 196, 150, 255};
  rs.bottom = {246, 160, 120, 255};
  rs.borderWidth = 4;
  rs.border = {255, 236, 214, 255};
  rs.shadowBlur = 14;
  rs.shadowOffset = {0, 6};
  rs.shadow = {120, 70, 40, 70};
  ribbon.AddComponent<Panel>(rs);
  SceneObject& icon = ribbon.CreateChild("Icon");
  Control(icon).Place({0, 0.5f}, {62, 0}, {72, 72});
  icon.AddComponent<Image>(desc.emoji);
  SceneObject& title = ribbon.CreateChild("Text");
  Control(title).Stretch(104, 0, 40, 0);
  Label& l = AddLabel(title, Text(desc.kor, desc.eng, desc.jpn), 48, Color{255, 255, 255, 255});
  l.shadowOffset = {0, 3};
  l.shadowColor = {150, 70, 40, 110};

  SceneObject& content = card.CreateChild("Content");
  // The ribbon ends 94 px below the card's top and the content starts at 122, which leaves the
  // same 28 px as the other sides.
  Control(content).Stretch(28, kTitleHeight + 10, 28, 28);
  *pageOut = &page;
  // The caller fills the content area but must hand the whole page, given through pageOut, to the
  // pager; otherwise the backdrop and card would stay when the page is switched off.
  return content;
}

// The quiet look of a page that later parts of the game fill: a large soft icon and a line.
void EmptyState(SceneObject& parent, const char* emoji, const char* kor, const char* eng, const char* jpn) {
  SceneObject& badge = parent.CreateChild("Badge");
  Control(badge).Place({0.5f, 0.42f}, {0, 0}, {260, 260});
  // A radius of half the size, 130 of 260, turns the panel into a circle.
  badge.AddComponent<Panel>(Panel::Fill({255, 240, 224, 255}, {252, 226, 204, 255}, 130));
  SceneObject& icon = badge.CreateChild("Icon");
  Control(icon).Place({0.5f, 0.5f}, {0, 0}, {150, 150});
  icon.AddComponent<Image>(emoji);
  SceneObject& line = parent.CreateChild("Hint");
  // Shares the badge's anchor. The badge reaches 130 px below it and the line starts at 170, so 40
  // px lie between them.
  Control(line).Place({0.5f, 0.42f}, {0, 200}, {760, 60});
  AddLabel(line, Text(kor, eng, jpn), 36, kSoftInk);
}

// An inner pager with small tabs along the top of a card's content.
Pagenation& InnerPager(SceneObject& content, const char* name, const std::vector<TabSpec>& tabs,
                       const std::vector<PageSpec>& pages, Event<int> GameEvent::*slot) {
  SceneObject& holder = content.CreateChild(name);
  Control(holder).Stretch();
  auto& pager = holder.AddComponent<Pagenation>();
  SceneObject& row = holder.CreateChild("Tabs");
  // Sets the pivot and the position at the top; the block below then replaces the anchors and the
  // size, so the row is as wide as its holder and keeps a fixed height.
  Control(row).Place({0.5f, 0}, {0, 0}, {0, kInnerTabHeight}, {0.5f, 0});
  {
    UIRect* r = row.GetComponent<UIRect>();
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 0};
    r->sizeDelta = {0, kInnerTabHeight};
  }
  row.AddComponent<Panel>(Panel::Fill({250, 232, 212, 255}, {246, 224, 202, 255}, kInnerTabHeight / 2));
  // The zero font size picks the small side-by-side tabs.
  const std::vector<Button*> buttons = TabRow(row, tabs, 50, 0, {12, 14}, Color{255, 255, 255, 255});
  std::vector<SceneObject*> pageObjects;
  for (const PageSpec& desc : pages) {
    SceneObject& p = holder.CreateChild(desc.name);
    // The pages begin 100 px down, 16 px below the tab row, and share one area because only one is
    // active at a time.
    Control(p).Stretch(0, kInnerTabHeight + 16, 0, 0);
    EmptyState(p, desc.emoji, desc.kor, desc.eng, desc.jpn);
    pageObjects.push_back(&p);
  }
  // Done once all pages exist, since wiring also hides all but the first.
  WirePager(pager, pageObjects, buttons, slot);
  return pager;
}

SceneObject& Modal(SceneObject& hud, const char* name) {
  SceneObject& modal = hud.CreateChild(name);
  // Covers the whole screen, so nothing below can be pressed while it is active. It is returned
  // active: the caller fills it and must then hide it, as BuildPages does with the error panel.
  Control(modal).Stretch();
  modal.AddComponent<Panel>(Panel::Fill({60, 40, 40, 120}, {60, 40, 40, 140}, 0));  // takes presses
  return modal;
}

}  // namespace

// ---- effects and input ----

void BuildEffectsAndInput(SceneObject& root) {
  SceneObject& fxObject = root.CreateChild("FXManager");
  auto& fx = fxObject.AddComponent<FXManager>();
  BuildEffectPools(fx, 4);

  // The soft sparkle trail under a moving finger.
  SceneObject& trail = root.CreateChild("DragTrail");
  auto& trailFx = trail.AddComponent<TrailFX>();
  // Even dots glow and odd ones sparkle. The index is also the drawing order, so later dots lie
  // over earlier ones.
  for (int i = 0; i < TrailFX::kDots; ++i) {
    SceneObject& dot = trail.CreateChild("Dot");
    auto& s = dot.AddComponent<SpriteRenderer>(i % 2 == 0 ? "shape:glow" : "shape:sparkle", Vec2{0.5f, 0.5f},
                                               kEffectLayer, i);
    s.color = {255, 244, 210, 200};
    // The dots are children of the trail, so hiding the trail hides them all.
    trailFx.dots[static_cast<std::size_t>(i)] = &s;
  }
  // Starts hidden; InputModule receives the object below as its drag effect.
  trail.SetActive(false);

  auto& input = root.CreateChild("InputModule").AddComponent<InputModule>();
  // BuildBoard puts the cells' colliders on "Slot"; without that name the mask would no longer
  // include the board. A new kind of touchable object needs its layer listed here.
  input.targetLayer = LayerMask({"Slot", "Bunny", "Bonfire", "Flower", "Button"});
  input.dragFx = trail;

  root.CreateChild("CameraZoom").AddComponent<CameraZoomController>();
}

// ---- counters ----

CounterRow BuildCounters(SceneObject& hud) {
  struct CounterDesc {
    const char* name;
    const char* emoji;
    Color badge;
  };
  // The order is fixed by the code below: the switch and the choice of icon position both go by
  // index.
  const CounterDesc specs[] = {
      {"HartCounter", "emoji:❤️", {255, 214, 224, 255}},
      {"CarrotCounter", "emoji:🥕", {255, 224, 192, 255}},
      {"WaterCounter", "emoji:💧", {206, 232, 255, 255}},
      {"StarCounter", "emoji:⭐", {255, 240, 178, 255}},
  };
  SceneObject& counters = hud.CreateChild("Counters");
  Control(counters).Stretch();
  CounterRow row;
  for (int i = 0; i < 4; ++i) {
    const CounterDesc& desc = specs[i];
    SceneObject& pill = counters.CreateChild(desc.name);
    // The top left corner of the pill: the first is at x 28, the second at 28 + 262 = 290.
    const Vec2 at{kCounterLeft + static_cast<float>(i) * (kCounterSize.x + kCounterGap), kCounterTop};
    Control(pill).Place({0, 0}, at, kCounterSize, {0, 0});
    pill.AddComponent<Panel>(PillStyle());
    Button& button = pill.AddComponent<Button>();
    button.pressedScale = 0.96f;
    pill.AddComponent<ButtonSFX>();

    SceneObject& badge = pill.CreateChild("Badge");
    const float badgeSize = kCounterSize.y - 16;
    // The badge is 80 px high and centred 48 px from the left, which leaves 8 px to the pill's
    // edge on the left, above and below.
    Control(badge).Place({0, 0.5f}, {kCounterSize.y / 2, 0}, {badgeSize, badgeSize});
    badge.AddComponent<Panel>(Panel::Fill(desc.badge, desc.badge, badgeSize / 2));
    // Sits on the badge, so a bounce moves the icon and leaves the number still.
    auto& bounce = badge.AddComponent<BounceAnimation>();
    bounce.maxScale = {1.3f, 1.3f};
    bounce.speed = 3;
    SceneObject& icon = badge.CreateChild("Icon");
    Control(icon).Place({0.5f, 0.5f}, {0, 0}, {kCounterIcon, kCounterIcon});
    icon.AddComponent<Image>(desc.emoji);

    SceneObject& text = pill.CreateChild("Text");
    Control(text).Stretch(kCounterSize.y - 4, 0, 12, 0);
    Label& label = AddLabel(text, "", kCounterFont, kInk);

    // Each case sets this to its own counter, so the wiring shared by all four is written once
    // after the switch.
    CounterUI* counter = nullptr;
    switch (i) {
      case 0: {
        auto& hart = pill.AddComponent<HartInfoUI>();
        // Only hearts have this second display. The symbol takes x 92 to 146 of the pill and the
        // count text 144 to 228, over the area of the normal number.
        SceneObject& infinity = pill.CreateChild("InfinityImage");
        Control(infinity).Stretch(kCounterSize.y - 4, 0, 92, 0);
        infinity.AddComponent<Image>("emoji:♾️");
        SceneObject& count = pill.CreateChild("InfinityCountText");
        Control(count).Place({1, 0.5f}, {-52, 0}, {84, 60});
        Label& countLabel = AddLabel(count, "", 32, Color{214, 84, 110, 255});
        hart.infinityImage = infinity;
        hart.infinityCountText = countLabel;
        // Both parts start hidden, so the pill first looks like the other three.
        infinity.SetActive(false);
        count.SetActive(false);
        row.hart = &hart;
        counter = &hart;
        break;
      }
      case 1: counter = row.carrot = &pill.AddComponent<CarrotInfoUI>(); break;
      case 2: counter = row.water = &pill.AddComponent<WaterInfoUI>(); break;
      // Index 3 is the stars. Having a default means that counter is set whatever the index,
      // before it is used below.
      default: counter = row.star = &pill.AddComponent<StarInfoUI>(); break;
    }
    counter->text = label;
    counter->bounce = bounce;
    counter->SetButton(button);
    // The centre of the badge in screen pixels, worked out from the constants: (76, 92) for
    // hearts, (338, 92) for carrots. BuildHomeScene turns it into the world point where flying
    // icons end, so moving the badge means changing this too.
    const Vec2 iconCentre{at.x + kCounterSize.y / 2, at.y + kCounterSize.y / 2};
    (i == 0 ? row.hartIcon : i == 1 ? row.carrotIcon : i == 2 ? row.waterIcon : row.starIcon) = iconCentre;
  }
  return row;
}

// ---- the garden's furniture ----

void BuildGardenSpots(SceneObject& garden, Vec2 bonfire, Vec2 flower) {
  // Positions are relative to the spot object. The order numbers stack the parts of a spot from
  // the shadow upwards.
  auto sprite = [](SceneObject& parent, const char* name, Vec2 at, const std::string& picture, Vec2 size, int order,
                   Color tint = {}) -> SceneObject& {
    SceneObject& o = parent.CreateChild(name);
    o.GetTransform().position = at;
    o.AddComponent<SpriteRenderer>(picture, size, "Default", order).color = tint;
    return o;
  };
  // The bonfire: a ring of stones, logs and a small flame with its glow.
  SceneObject& fire = garden.CreateChild("BonfireSpot");
  // A world position is needed because the garden itself is centred at y 5.2; taken as a local
  // one, the spot would land that much too high. BuildHomeScene places the firewood target at the
  // same coordinates.
  fire.SetWorldPosition(bonfire);
  sprite(fire, "Shadow", {0, -0.62f}, "shape:flatcircle", {1.7f, 0.42f}, 5, {60, 100, 50, 70});
  sprite(fire, "Glow", {0, 0.15f}, "shape:glow", {2.4f, 2.4f}, 6, {255, 200, 120, 120});
  sprite(fire, "Logs", {0, -0.3f}, "emoji:🪵", {1.3f, 1.3f}, 7);
  sprite(fire, "Flame", {0, 0.35f}, "emoji:🔥", {1.2f, 1.2f}, 8);

  // The garden flower in its bed.
  SceneObject& bed = garden.CreateChild("FlowerSpot");
  // World coordinates again, equal to those of the flower target.
  bed.SetWorldPosition(flower);
  sprite(bed, "Shadow", {0, -0.55f}, "shape:flatcircle", {1.7f, 0.5f}, 5, {60, 100, 50, 70});
  sprite(bed, "Bed", {0, -0.45f}, "shape:circle", {1.5f, 0.5f}, 6, {176, 128, 96, 255});
  sprite(bed, "Flower", {0, 0.2f}, "emoji:🌷", {1.35f, 1.35f}, 7);

  // The bunny slots: soft patches of clover on the grass, one with its first bunny.
  SceneObject& slots = garden.CreateChild("BunnySlots");
  // Also world coordinates, in the gap between the bonfire and the flower.
  const Vec2 spots[] = {{-1.2f, 1.55f}, {0.2f, 1.95f}, {1.55f, 1.45f}};
  for (int i = 0; i < 3; ++i) {
    SceneObject& slot = slots.CreateChild("BunnySpot" + std::to_string(i));
    slot.SetWorldPosition(spots[i]);
    sprite(slot, "Patch", {0, -0.35f}, "shape:flatcircle", {1.3f, 0.42f}, 5, {134, 196, 108, 255});
    sprite(slot, "Shade", {0, -0.33f}, "shape:flatcircle", {0.9f, 0.24f}, 6, {60, 110, 50, 60});
    // Only the middle spot shows the bunny; the outer two get clover.
    if (i == 1) sprite(slot, "Bunny", {0, 0.15f}, "emoji:🐇", {1.1f, 1.1f}, 7);
    else sprite(slot, "Clover", {0, -0.15f}, "emoji:🍀", {0.5f, 0.5f}, 7, {255, 255, 255, 200});
  }
}

// ---- pages ----

Pagenation& BuildPages(SceneObject& root, SceneObject& hud, SceneObject& homePage) {
  // The framed pages draw under the counters and the tab bar: first among the HUD's children.
  SceneObject& pagesHolder = hud.CreateChild("Pages");
  Control(pagesHolder).Stretch();
  // BuildHomeScene has already built the counters under the HUD, so a page added now would
  // otherwise cover them.
  pagesHolder.SetSiblingIndex(0);

  // Filled by FramedPage and needed again by the main pager below.
  SceneObject* collectionPage = nullptr;
  SceneObject& collection =
      FramedPage(pagesHolder, {"CollectionPage", "emoji:📖", "도감", "Collection", "図鑑"}, {214, 236, 250, 255},
                 {246, 232, 250, 255}, &collectionPage);
  // The tab list and the page list must keep the same order: the number raised by a tab is its
  // position.
  Pagenation& collectionPager = InnerPager(
      collection, "CollectionPager",
      {{"BonfireTab", "emoji:🔥", "모닥불", "Bonfires", "たき火"},
       {"BunnyTab", "emoji:🐰", "토끼", "Bunnies", "うさぎ"},
       {"BackgroundTab", "emoji:🏞️", "배경", "Backgrounds", "背景"}},
      {{"BonfirePage", "emoji:🔥", "모닥불을 모아 보세요", "Collect bonfire looks", "たき火を集めよう"},
       {"BunnyPage", "emoji:🐰", "토끼 친구들이 여기에 모여요", "Your bunny friends gather here",
        "うさぎの仲間がここに集まります"},
       {"BackgroundPage", "emoji:🏞️", "물을 모아 배경을 꾸며요", "Water brings new backgrounds",
        "水で背景をかざろう"}},
      &GameEvent::OnCollectionPagenation);

  SceneObject* randomBoxPage = nullptr;
  SceneObject& boxes = FramedPage(pagesHolder, {"RandomBoxPage", "emoji:🎁", "랜덤박스", "Random boxes", "ランダムボックス"},
                                  {250, 226, 236, 255}, {255, 240, 222, 255}, &randomBoxPage);
  // This page has no inner tabs, so its content is filled directly.
  EmptyState(boxes, "emoji:🎁", "상자 세 개를 합치면 새 토끼가 와요", "Merge three boxes to meet a new bunny",
             "箱を三つ合わせると新しいうさぎに会えます");

  SceneObject* shopPage = nullptr;
  SceneObject& shop = FramedPage(pagesHolder, {"ShopPage", "emoji:🛒", "상점", "Shop", "ショップ"}, {255, 238, 210, 255},
                                 {236, 246, 226, 255}, &shopPage);
  // Five tabs share 968 px: 193.6 each, 181.6 after the inset, and about 90 for the name beside
  // the icon. Longer names depend on the label's automatic shrinking.
  Pagenation& shopPager = InnerPager(
      shop, "ShopPager",
      {{"HartShopTab", "emoji:❤️", "하트", "Hearts", "ハート"},
       {"CarrotShopTab", "emoji:🥕", "당근", "Carrots", "にんじん"},
       {"BoxShopTab", "emoji:🎁", "상자", "Boxes", "ボックス"},
       {"AutoShopTab", "emoji:🤖", "자동", "Auto", "オート"},
       {"SpeedShopTab", "emoji:⚡", "부스터", "Boost", "ブースト"}},
      {{"HartShop", "emoji:❤️", "하트 상품이 곧 들어와요", "Heart goods are on their way", "ハートの商品がまもなく届きます"},
       {"CarrotShop", "emoji:🥕", "당근 상품이 곧 들어와요", "Carrot goods are on their way", "にんじんの商品がまもなく届きます"},
       {"BoxShop", "emoji:🎁", "상자 상품이 곧 들어와요", "Box goods are on their way", "ボックスの商品がまもなく届きます"},
       {"AutoShop", "emoji:🤖", "자동 합치기가 곧 들어와요", "Auto merge is on its way", "オートマージがまもなく届きます"},
       {"SpeedShop", "emoji:⚡", "부스터가 곧 들어와요", "Boosters are on their way", "ブースターがまもなく届きます"}},
      &GameEvent::OnShopPagenation);

  // ---- the tab bar ----
  SceneObject& tabBar = hud.CreateChild("TabBar");
  UIRect& barRect = Control(tabBar);
  // Screen y grows downwards, so anchors and pivot at y 1 hold the bar to the bottom edge at full
  // width.
  barRect.anchorMin = {0, 1};
  barRect.anchorMax = {1, 1};
  barRect.pivot = {0.5f, 1};
  barRect.anchoredPosition = {0, 0};
  barRect.sizeDelta = {0, kTabBarHeight};
  PanelStyle barStyle;
  barStyle.radius = 44;
  barStyle.top = kCream;
  barStyle.bottom = kSand;
  barStyle.shadowBlur = 18;
  // Negative y throws the shadow upwards, onto the page above the bar.
  barStyle.shadowOffset = {0, -4};
  barStyle.shadow = {90, 60, 40, 60};
  tabBar.AddComponent<Panel>(barStyle);
  const std::vector<Button*> tabs = TabRow(tabBar,
                                           {{"HomeTab", "emoji:🏡", "홈", "Home", "ホーム"},
                                            {"CollectionTab", "emoji:📖", "도감", "Collection", "図鑑"},
                                            {"RandomBoxTab", "emoji:🎁", "랜덤박스", "Boxes", "ボックス"},
                                            {"ShopTab", "emoji:🛒", "상점", "Shop", "ショップ"}},
                                           kTabIcon, kTabFont, {20, 24}, kSelected);

  // Placed under the root and outside the pages it switches, so it stays active whichever page is
  // shown.
  SceneObject& mainPagerObject = root.CreateChild("MainPager");
  auto& mainPager = mainPagerObject.AddComponent<Pagenation>();
  // The pages must follow the order of the tabs above. Page 0 is the world object with the garden
  // and board, the others are HUD objects; a pager handles both as plain scene objects.
  WirePager(mainPager, {&homePage, collectionPage, randomBoxPage, shopPage}, tabs, &GameEvent::OnMainPagenation);

  // ---- panels over everything ----
  SceneObject& notice = hud.CreateChild("NeedHartUI");
  Control(notice).Place({0.5f, 0}, {0, 760}, {640, 120});
  PanelStyle ns = PillStyle();
  ns.radius = 60;
  ns.top = {255, 240, 244, 250};
  ns.bottom = {255, 222, 230, 250};
  ns.border = {255, 190, 205, 255};
  notice.AddComponent<Panel>(ns);
  SceneObject& noticeIcon = notice.CreateChild("Icon");
  Control(noticeIcon).Place({0, 0.5f}, {70, 0}, {80, 80});
  noticeIcon.AddComponent<Image>("emoji:💔");
  SceneObject& noticeText = notice.CreateChild("Text");
  Control(noticeText).Stretch(124, 0, 36, 0);
  AddLabel(noticeText, Text("하트가 부족해요!", "You need a heart!", "ハートが足りません！"), 44, Color{190, 70, 96, 255});
  auto& needHart = notice.AddComponent<NeedHartUI>();
  // Hidden only after it is complete; UIManager gets its component at the end.
  notice.SetActive(false);

  // Created after the pages, the tab bar and the notice, so it covers them all.
  SceneObject& errorPanel = Modal(hud, "ErrorUI");
  SceneObject& card = errorPanel.CreateChild("Card");
  // The height of 560 is shared out from the top: icon 60 to 190, title 210 to 280, text 290 to
  // 350, button 408 to 512. A taller text needs these offsets moved together.
  Control(card).Place({0.5f, 0.5f}, {0, 0}, {820, 560});
  card.AddComponent<Panel>(CardStyle());
  SceneObject& errIcon = card.CreateChild("Icon");
  Control(errIcon).Place({0.5f, 0}, {0, 60}, {130, 130}, {0.5f, 0});
  errIcon.AddComponent<Image>("emoji:📡");
  SceneObject& errTitle = card.CreateChild("Title");
  Control(errTitle).Place({0.5f, 0}, {0, 210}, {720, 70}, {0.5f, 0});
  AddLabel(errTitle, Text("연결할 수 없어요", "Can't connect", "接続できません"), 50, kInk);
  SceneObject& errLine = card.CreateChild("Text");
  Control(errLine).Place({0.5f, 0}, {0, 290}, {720, 60}, {0.5f, 0});
  AddLabel(errLine, Text("네트워크 연결을 확인해 주세요.", "Please check your network connection.",
                         "ネットワーク接続を確認してください。"),
           34, kSoftInk);
  SceneObject& ok = card.CreateChild("CloseButton");
  Control(ok).Place({0.5f, 1}, {0, -48}, {300, 104}, {0.5f, 1});
  PanelStyle okStyle = PillStyle();
  okStyle.radius = 52;
  okStyle.top = {255, 196, 150, 255};
  okStyle.bottom = {246, 160, 120, 255};
  ok.AddComponent<Panel>(okStyle);
  SceneObject& okText = ok.CreateChild("Text");
  Control(okText).Stretch();
  AddLabel(okText, Text("확인", "OK", "OK"), 44, Color{255, 255, 255, 255});
  auto& error = errorPanel.AddComponent<ErrorUI>();
  // The component sits on the panel that contains this button, so it exists for as long as the
  // button can be pressed. It has to be added first because the listener refers to it.
  ok.AddComponent<Button>().onClick.AddListener(error, [&error] { error.HideUI(); });
  ok.AddComponent<ButtonSFX>();
  errorPanel.SetActive(false);

  // ---- the managers ----
  auto& pages = root.CreateChild("PageManager").AddComponent<PageManager>();
  // These references arrive after the component has been added, so PageManager cannot use them
  // while it is being constructed.
  pages.mainPage = mainPager;
  pages.collectionPage = collectionPager;
  pages.shopPage = shopPager;
  auto& ui = root.CreateChild("UIManager").AddComponent<UIManager>();
  // Both panels are inactive by now, so UIManager holds direct references and need not search for
  // them.
  ui.errorUI = error;
  ui.needHartUI = needHart;
  return mainPager;
}

}  // namespace hg
