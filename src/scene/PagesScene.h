#pragma once
// The game's pages and the things that sit over every page: the effect pools and the
// pointer input, the resource counters, the main pager with its four pages and the tab bar,
// the inner pagers of the collection and the shop, the panels and their managers.
#include "platform/Math.h"
#include "platform/Scene.h"

namespace hg {

class GameManager;
class HartInfoUI;
class CarrotInfoUI;
class WaterInfoUI;
class StarInfoUI;
class Pagenation;

// The effect manager with its pools, the pointer input with its drag trail, and the camera
// fitting. Built early: components that take the effect manager when they start find it.
void BuildEffectsAndInput(SceneObject& root);

struct CounterRow {
  HartInfoUI* hart = nullptr;
  CarrotInfoUI* carrot = nullptr;
  WaterInfoUI* water = nullptr;
  StarInfoUI* star = nullptr;
  // The centres of the counters' icons on the screen (where flying icons land).
  Vec2 hartIcon, carrotIcon, waterIcon, starIcon;
};

// The four counters on rounded pills along the top edge ("HartCounter", "CarrotCounter",
// "WaterCounter", "StarCounter"), redrawn on their events.
CounterRow BuildCounters(SceneObject& hud);

// The garden's furniture in front of its picture: the bonfire, the flower and the row of
// bunny slots (simple figures until their own parts of the game arrive). Positions are
// world positions.
void BuildGardenSpots(SceneObject& garden, Vec2 bonfire, Vec2 flower);

// The main pager over `homePage` and three framed pages (collection, random-box board,
// shop), the tab bar along the bottom ("TabBar" with "HomeTab"...), the error panel, the
// need-heart notice, and the page and panel managers.
Pagenation& BuildPages(SceneObject& root, SceneObject& hud, SceneObject& homePage);

}  // namespace hg
