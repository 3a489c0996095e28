/*
 * Shows the player's hearts in one of two forms. UpdateUI picks the form, at Start and on each
 * OnUpdateHart, while Update only rewrites the minutes each frame. The hub outlives this
 * component, so OnDestroy must take the listener off again.
 */
#include "boosters/HartInfoUI.h"

#include <cmath>
#include <string>

#include "core/GameEvent.h"
#include "persistence/DataBase.h"
#include "platform/ui/Label.h"

namespace hg {

void HartInfoUI::Awake() { GameEvent::Instance().OnUpdateHart.Add(this, &HartInfoUI::UpdateUI); }
void HartInfoUI::Start() { UpdateUI(); }
void HartInfoUI::OnDestroy() { GameEvent::Instance().OnUpdateHart.Remove(this, &HartInfoUI::UpdateUI); }

// Times are in seconds: 1800 and 1750 leave 50 s, 0.83 minutes, shown as "1m". A non-finite or
// negative remainder gives "0m"; the finite check must precede the integer cast, which is
// undefined for infinity.
std::string HartInfoUI::RemainingMinutesText(float maxTime, float curTime) {
  const float left = (maxTime - curTime) / 60.0f;
  const double minutes = std::isfinite(left) ? std::ceil(static_cast<double>(left)) : 0.0;
  return std::to_string(static_cast<long long>(minutes < 0 ? 0 : minutes)) + "m";
}

void HartInfoUI::UpdateUI() {
  const PlayerData& p = DataBase::Instance().playerData;
  const bool infinity = p.IsInfinityHart();
  if (Label* l = text.Get()) l->Owner().SetActive(!infinity);
  if (SceneObject* img = infinityImage.Get()) img->SetActive(infinity);
  if (Label* c = infinityCountText.Get()) c->Owner().SetActive(infinity);
  if (infinity) {
    if (Label* c = infinityCountText.Get()) c->text = RemainingMinutesText(p.MaxInfinityHartTime(), p.CurInfinityHartTime());
    return;
  }
  Show(std::to_string(p.Hart()) + "/" + std::to_string(p.MaxHart()));
}

void HartInfoUI::Update(float) {
  Label* c = infinityCountText.Get();
  // UpdateUI deactivates this label's object while hearts are ordinary, so the countdown costs
  // nothing then.
  if (!c || !c->Owner().ActiveInHierarchy()) return;
  const PlayerData& p = DataBase::Instance().playerData;
  c->text = RemainingMinutesText(p.MaxInfinityHartTime(), p.CurInfinityHartTime());
}

}  // namespace hg
