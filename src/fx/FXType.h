#pragma once
// The kinds of pooled effect. A pool is found by the name of its kind, so the names below
// are part of the contract between the callers and the scene's pools.
#include <cstdint>
#include <string_view>

namespace hg {

enum class FXType : std::int32_t {
  FX_Touch1 = 0,
  FX_Touch2 = 1,
  FX_ItemSpawn = 2,
  FX_Marge1 = 3,
  FX_Marge2 = 4,
  FX_RandomMerge1_0 = 5,
  FX_RandomMerge1_1 = 6,
  FX_RandomMerge1_2 = 7,
  FX_ItemTrailEnd = 8,
  FX_Empty = 9,
  FX_MargeTween = 10,
  FX_Sprite = 11,
  FX_CarrotTween = 12,
  FX_HartTween = 13,
  FX_StarTween = 14,
  FX_WaterTween = 15,
  FX_RandomBoxTween = 16,
};

inline constexpr int kFXTypeCount = 17;

// "FX_Touch1", "FX_MargeTween"...; an out-of-range value gives "".
std::string_view FXTypeName(FXType type);

}  // namespace hg
