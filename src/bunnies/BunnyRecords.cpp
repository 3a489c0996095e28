/*
 * Defines the record methods that reach into the catalogue or settings, or need the complete
 * RandomBox type.
 */
#include "bunnies/Bunny.h"
#include "bunnies/BunnyData.h"
#include "bunnies/RandomBox.h"
#include "bunnies/RandomBoxData.h"
#include "persistence/DataBase.h"
#include "persistence/Setting.h"

namespace hg {

Bunny::Bunny(const BunnyData& data) : id(data.ID), data_(&data) {}

const BunnyData* Bunny::Data() {
  // Resolved from the id, so a default-constructed record works once its id is filled in.
  data_ = DataBase::Instance().GetBunnyDataForID(id);
  return data_;
}

const std::string& BunnyData::_name() const { return Setting::Instance().Pick(nameKor, nameEng, nameJpn); }

std::shared_ptr<Item> RandomBoxData::CreateItem() const { return std::make_shared<RandomBox>(*this); }

}  // namespace hg
