/*
 * Writes the water count at Start and on OnUpdateWater; OnEnable and OnDisable pair up, so
 * repeated switching never leaves a second listener behind.
 */
#include "boosters/WaterInfoUI.h"

#include <string>

#include "core/GameEvent.h"
#include "persistence/DataBase.h"

namespace hg {

void WaterInfoUI::OnEnable() { GameEvent::Instance().OnUpdateWater.Add(this, &WaterInfoUI::UpdateText); }
void WaterInfoUI::Start() { UpdateText(); }
void WaterInfoUI::OnDisable() { GameEvent::Instance().OnUpdateWater.Remove(this, &WaterInfoUI::UpdateText); }

void WaterInfoUI::UpdateText() { Show(std::to_string(DataBase::Instance().playerData.Water())); }

}  // namespace hg
