/*
 * Writes the star count from the player state at Start and on each OnUpdateStar, listening from
 * Awake until OnDestroy.
 */
#include "boosters/StarInfoUI.h"

#include <string>

#include "core/GameEvent.h"
#include "persistence/DataBase.h"

namespace hg {

void StarInfoUI::Awake() { GameEvent::Instance().OnUpdateStar.Add(this, &StarInfoUI::UpdateText); }
void StarInfoUI::Start() { UpdateText(); }
void StarInfoUI::OnDestroy() { GameEvent::Instance().OnUpdateStar.Remove(this, &StarInfoUI::UpdateText); }

void StarInfoUI::UpdateText() { Show(std::to_string(DataBase::Instance().playerData.Star())); }

}  // namespace hg
