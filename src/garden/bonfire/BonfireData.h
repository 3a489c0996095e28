#pragma once
// Bonfire looks of the catalogue and the bonfire's experience table.
#include <array>
#include <string>
#include <vector>

namespace hg {

class BonfireData {
 public:
  int id = 0;
  int level = 0;        // bonfire level at which this look is unlocked
  int motionIndex = 0;  // the model's "motionIndex" animation parameter
  std::string numberStr;
  std::string nameKor, nameEng, nameJpn;
  std::string colorKor, colorEng, colorJpn;
  std::string characterTexture;  // portrait
  std::string model;             // garden figure (figure key)

  const std::string& _name() const;
  const std::string& _colorStr() const;

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("level", level);
    v("motionIndex", motionIndex);
    v("numberStr", numberStr);
    v("nameKor", nameKor);
    v("nameEng", nameEng);
    v("nameJpn", nameJpn);
    v("colorKor", colorKor);
    v("colorEng", colorEng);
    v("colorJpn", colorJpn);
    v("characterTexture", characterTexture);
    v("model", model);
  }
};

// The experience table: maxExpArray[k] is the experience from level k to level k + 1.
class BonfireLevelData {
 public:
  static constexpr int LEVEL_COUNT = 999;

  struct LevelData {
    int level = 0;
    int maxExp = 0;
  };
  // Breakpoint (L, E): the levels from the previous breakpoint's level (or 0) up to L - 1 need E.
  static constexpr std::array<LevelData, 10> levelDatas{{{10, 5},
                                                         {30, 10},
                                                         {100, 25},
                                                         {200, 40},
                                                         {500, 70},
                                                         {600, 100},
                                                         {800, 150},
                                                         {900, 200},
                                                         {950, 300},
                                                         {999, 500}}};

  std::vector<int> maxExpArray;

  const std::vector<int>& MaxExpArray() const { return maxExpArray; }
  // Fills maxExpArray from the breakpoints (an authoring step; the catalogue ships the result).
  void CreateData();

  template <class V>
  void Fields(V& v) {
    v("maxExpArray", maxExpArray);
  }
};

}  // namespace hg
