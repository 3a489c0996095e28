/*
 * Resolves catalogue entries and localized texts for garden records, and expands bonfire level
 * breakpoints into a per-level table.
 */
#include "garden/background/Background.h"
#include "garden/background/BackgroundData.h"
#include "garden/bonfire/BonfireData.h"
#include "persistence/DataBase.h"
#include "persistence/Setting.h"

namespace hg {

const BackgroundData* Background::Data() {
  // A failed lookup is not remembered, so the next call tries again.
  if (!data_) data_ = DataBase::Instance().GetBackgroundDataForID(backgroundDataID);
  return data_;
}

const std::string& BackgroundData::_name() const { return Setting::Instance().Pick(nameKor, nameEng, nameJpn); }

const std::string& BonfireData::_name() const { return Setting::Instance().Pick(nameKor, nameEng, nameJpn); }

const std::string& BonfireData::_colorStr() const {
  return Setting::Instance().Pick(colorKor, colorEng, colorJpn);
}

void BonfireLevelData::CreateData() {
  maxExpArray.assign(LEVEL_COUNT, 0);
  int from = 0;
  for (const auto& bp : levelDatas) {
    // Breakpoints at levels 3 and 5 fill levels 0-2 and 3-4; levels past the last stay 0.
    for (int level = from; level < bp.level && level < LEVEL_COUNT; ++level) maxExpArray[level] = bp.maxExp;
    from = bp.level;
  }
}

}  // namespace hg
