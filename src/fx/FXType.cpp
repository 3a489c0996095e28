/*
 * Maps each FXType to the name its pool is registered and looked up under.
 */
#include "fx/FXType.h"

#include <array>

namespace hg {

std::string_view FXTypeName(FXType type) {
  // Indexed by enum value, so the order must follow FXType: FX_Marge1 is 3 and stands fourth.
  static constexpr std::array<std::string_view, kFXTypeCount> kNames = {
      "FX_Touch1",         "FX_Touch2",         "FX_ItemSpawn",   "FX_Marge1",     "FX_Marge2",
      "FX_RandomMerge1_0", "FX_RandomMerge1_1", "FX_RandomMerge1_2", "FX_ItemTrailEnd", "FX_Empty",
      "FX_MargeTween",     "FX_Sprite",         "FX_CarrotTween", "FX_HartTween",  "FX_StarTween",
      "FX_WaterTween",     "FX_RandomBoxTween",
  };
  const auto i = static_cast<std::int32_t>(type);
  if (i < 0 || i >= kFXTypeCount) return {};
  return kNames[static_cast<std::size_t>(i)];
}

}  // namespace hg
