#pragma once
// The game's effect pools: one per kind of effect, each with a procedural template (glows,
// rings, sparkles, dots, flying icons with trails). The scene calls this once on its
// FXManager.
namespace hg {

class FXManager;

// Adds a pool for every FXType to the manager; `amount` copies each are made at once.
void BuildEffectPools(FXManager& manager, int amount = 4);

// The sorting layer the effects draw on.
inline constexpr const char* kEffectLayer = "HUD Effect";

}  // namespace hg
