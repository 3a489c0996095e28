/*
 * Draws the carrot count at start and again on each carrot event while enabled, reading the player
 * data afresh every time instead of keeping a copy.
 */
#include "boosters/CarrotInfoUI.h"

#include <string>

#include "core/GameEvent.h"
#include "persistence/DataBase.h"

namespace hg {

void CarrotInfoUI::OnEnable() { GameEvent::Instance().OnUpdateCarrot.Add(this, &CarrotInfoUI::UpdateText); }
void CarrotInfoUI::Start() { UpdateText(); }
void CarrotInfoUI::OnDisable() { GameEvent::Instance().OnUpdateCarrot.Remove(this, &CarrotInfoUI::UpdateText); }

void CarrotInfoUI::UpdateText() { Show(std::to_string(DataBase::Instance().playerData.Carrot())); }

}  // namespace hg
