/*
 * Holds the one game database: the catalogue and the player state that refers to it. The first
 * request for the instance creates it and reads the catalogue file. CatalogueLoader parses the
 * lists into temporaries, turns item ids into pointers, swaps the lists into the database and
 * checks the first-run player state against them, undoing the swap if that fails. Loading a save
 * then writes over the first-run state, so the catalogue has to come first. In the catalogue code
 * an empty optional means success and a string is the reason for a refusal.
 */
#include "persistence/DataBase.h"

#include <map>
#include <set>
#include <system_error>
#include <utility>

#include "ads/RewardType.h"
#include "persistence/DataAssetDir.h"
#include "persistence/GameFiles.h"
#include "persistence/Json.h"
#include "persistence/JsonText.h"
#include "persistence/SaveFile.h"
#include "platform/Device.h"
#include "platform/Log.h"

namespace hg {

namespace {
// A function-local static is built on first use, whatever the order in which other units
// initialise their globals. It starts out null, which is what makes Instance create the database.
std::unique_ptr<DataBase>& InstanceSlot() {
  static std::unique_ptr<DataBase> instance;
  return instance;
}

}  // namespace

// Reads the catalogue file into a DataBase, resolving the references between entries and
// checking the rules the game relies on. Every refusal is one line naming the file and entry.
class CatalogueLoader {
 public:
  CatalogueLoader(DataBase& db, std::string file) : db_(db), file_(std::move(file)) {}

  // Returns nothing on success, else the first problem found. The database is untouched until the
  // exchanges below, and the level table, the two URLs and the player state are assigned only
  // after the last check, so a refusal leaves the previous content in place.
  std::optional<std::string> Load(const Json& root) {
    if (!root.is_object()) return Error("the catalogue is not a JSON object");
    List<BunnyData> bunnies;
    List<BonfireData> bonfires;
    List<BackgroundData> backgrounds;
    List<ItemData> items;
    List<MailData> mails;
    BonfireLevelData levels;
    std::string instagram, store;

    if (auto e = ReadPlainArray(root, "BunnyDataArray", bunnies)) return e;
    if (auto e = ReadPlainArray(root, "bonfireDataArray", bonfires)) return e;
    if (auto e = ReadPlainArray(root, "backgroundDataArray", backgrounds)) return e;
    if (auto e = ReadPlainArray(root, "mailDataArray", mails)) return e;
    if (auto e = ReadItems(root, items)) return e;
    // Both URLs are optional: an absent or non-string value leaves the string empty and is not an
    // error.
    if (auto it = root.find("instagramURL"); it != root.end() && it->is_string()) instagram = it->get<std::string>();
    if (auto it = root.find("googleStoreURL"); it != root.end() && it->is_string()) store = it->get<std::string>();
    if (auto it = root.find("bonfireLevelData"); it != root.end()) FromJson(*it, levels);
    // An absent or empty table is built from the breakpoints. One that has entries but the wrong
    // number of them is refused below, not rebuilt.
    if (levels.maxExpArray.empty()) levels.CreateData();
    if (static_cast<int>(levels.maxExpArray.size()) != BonfireLevelData::LEVEL_COUNT)
      return Error("bonfireLevelData: maxExpArray has " + std::to_string(levels.maxExpArray.size()) +
                   " entries; the table needs " + std::to_string(BonfireLevelData::LEVEL_COUNT));
    for (std::size_t k = 0; k < levels.maxExpArray.size(); ++k)
      if (levels.maxExpArray[k] <= 0)
        return Error("bonfireLevelData: maxExpArray entry " + std::to_string(k) + " is not above 0");

    // Items are not in this group because ReadItems already refuses a repeated id while it fills
    // its map.
    if (auto e = UniqueIds(bunnies, "BunnyDataArray", [](const BunnyData& b) { return b.ID; })) return e;
    if (auto e = UniqueIds(bonfires, "bonfireDataArray", [](const BonfireData& b) { return b.id; })) return e;
    if (auto e = UniqueIds(backgrounds, "backgroundDataArray", [](const BackgroundData& b) { return b.id; })) return e;
    if (auto e = UniqueIds(mails, "mailDataArray", [](const MailData& m) { return m.id; })) return e;
    for (const auto& b : bunnies)
      if (b->size != BunnySize::M && b->size != BunnySize::L)
        return Error("BunnyDataArray entry " + std::to_string(b->ID) + ": size must be 0 (M) or 1 (L)");

    // Swap the new catalogue in, so the first-run state below resolves against it; put the old
    // one back if anything is refused.
    auto oldBunnies = std::exchange(db_.BunnyDataArray, std::move(bunnies));
    auto oldBonfires = std::exchange(db_.bonfireDataArray, std::move(bonfires));
    auto oldBackgrounds = std::exchange(db_.backgroundDataArray, std::move(backgrounds));
    auto oldItems = std::exchange(db_.itemDataArray, std::move(items));
    auto oldMails = std::exchange(db_.mailDataArray, std::move(mails));
    // Can run only once, since it moves the old lists out. The pointers between items survive
    // these moves: the lists hold shared pointers, so the items themselves stay where they are.
    auto restore = [&] {
      db_.BunnyDataArray = std::move(oldBunnies);
      db_.bonfireDataArray = std::move(oldBonfires);
      db_.backgroundDataArray = std::move(oldBackgrounds);
      db_.itemDataArray = std::move(oldItems);
      db_.mailDataArray = std::move(oldMails);
    };

    PlayerData firstRun;
    if (auto it = root.find("playerData"); it != root.end() && it->is_object()) {
      FromJson(*it, firstRun);
    } else {
      restore();
      return Error("playerData: the first-run player state is missing");
    }
    if (auto e = CheckFirstRun(firstRun)) {
      restore();
      return e;
    }
    db_.bonfireLevelData = std::move(levels);
    db_.instagramURL = std::move(instagram);
    db_.googleStoreURL = std::move(store);
    db_.playerData = std::move(firstRun);
    return std::nullopt;
  }

 private:
  std::optional<std::string> Error(const std::string& what) const { return file_ + ": " + what; }

  // Appends one entry per array element, in file order. At the first bad element it returns with
  // the earlier ones already in out; Load passes a local list, which is then dropped.
  template <class T>
  std::optional<std::string> ReadPlainArray(const Json& root, const char* key, List<T>& out) {
    const auto it = root.find(key);
    if (it == root.end()) return std::nullopt;  // an empty catalogue of this kind
    if (!it->is_array()) return Error(std::string(key) + " is not an array");
    for (std::size_t i = 0; i < it->size(); ++i) {
      const Json& e = (*it)[i];
      if (!e.is_object()) return Error(std::string(key) + " entry #" + std::to_string(i) + " is not an object");
      auto entry = std::make_shared<T>();
      FromJson(e, *entry);
      out.push_back(std::move(entry));
    }
    return std::nullopt;
  }

  // Reports the first id that turns up a second time. The lookups return the first match, so a
  // later entry with the same id could never be reached by it.
  template <class T, class IdOf>
  std::optional<std::string> UniqueIds(const List<T>& list, const char* key, IdOf idOf) {
    std::set<int> seen;
    for (const auto& e : list)
      if (!seen.insert(idOf(*e)).second)
        return Error(std::string(key) + " entry " + std::to_string(idOf(*e)) + ": duplicate id");
    return std::nullopt;
  }

  // Creates the entry as its concrete kind, so FromJson works on the full type before the caller
  // keeps it as a plain ItemData.
  template <class T>
  static std::shared_ptr<T> Make(const Json& e) {
    auto d = std::make_shared<T>();
    FromJson(e, *d);
    return d;
  }

  // Works from the raw JSON, so an entry can be named in a message before it has been built. Id 12
  // of kind SlotItemData gives "itemDataArray entry 12 (SlotItemData)"; without an integer id the
  // position is used instead, counted from 0, as in "#3".
  std::string ItemName(const Json& e, std::size_t i) const {
    std::string name = "itemDataArray entry ";
    if (auto id = e.find("id"); id != e.end() && id->is_number_integer())
      name += std::to_string(id->get<int>());
    else
      name += "#" + std::to_string(i);
    if (auto t = e.find("$type"); t != e.end() && t->is_string()) name += " (" + t->get<std::string>() + ")";
    return name;
  }

  // Reads an int list of catalogue ids under key; an error when present but not such a list.
  std::optional<std::string> IdList(const Json& e, const char* key, const std::string& name, std::vector<int>& out,
                                    bool required) const {
    const auto it = e.find(key);
    if (it == e.end()) {
      if (required) return Error(name + ": " + key + " is missing");
      return std::nullopt;
    }
    if (!it->is_array()) return Error(name + ": " + key + " must be a list of item ids");
    for (const auto& v : *it) {
      if (!v.is_number_integer()) return Error(name + ": " + key + " must be a list of item ids");
      // Ids are only collected here. Whether they exist and are of the right kind is for the
      // caller to check, as that needs the map of items.
      out.push_back(v.get<int>());
    }
    return std::nullopt;
  }

  // Takes two passes because an entry may refer to one further down the file: all items must exist
  // before ids can become pointers. Those pointers do not own their target, so they are good only
  // while the item list keeps its entries. The chain comparison at the end has to wait until the
  // second pass has filled every chain.
  std::optional<std::string> ReadItems(const Json& root, List<ItemData>& items) {
    const auto it = root.find("itemDataArray");
    if (it == root.end()) return std::nullopt;
    if (!it->is_array()) return Error("itemDataArray is not an array");
    const Json& arr = *it;

    // First pass: the entries and their own values.
    std::map<int, const ItemData*> byId;
    for (std::size_t i = 0; i < arr.size(); ++i) {
      const Json& e = arr[i];
      if (!e.is_object()) return Error("itemDataArray entry #" + std::to_string(i) + " is not an object");
      const std::string name = ItemName(e, i);
      const auto t = e.find("$type");
      if (t == e.end() || !t->is_string()) return Error(name + ": \"$type\" is missing");
      const std::string type = t->get<std::string>();
      std::shared_ptr<ItemData> d;
      if (type == "MargeItemData") d = Make<MargeItemData>(e);
      else if (type == "ForestItemData") d = Make<ForestItemData>(e);
      else if (type == "PoketItemData") d = Make<PoketItemData>(e);
      else if (type == "SlotItemData") d = Make<SlotItemData>(e);
      else if (type == "MagicItemData") d = Make<MagicItemData>(e);
      else if (type == "FullItemData") d = Make<FullItemData>(e);
      else if (type == "RandomBoxData") d = Make<RandomBoxData>(e);
      else return Error(name + ": unknown kind \"" + type + "\"");
      // The map keeps a raw pointer, which still points at the same item after the shared pointer
      // is moved into the list below. emplace never replaces an entry, so a repeated id shows up
      // as a failed insert.
      if (!byId.emplace(d->id, d.get()).second) return Error(name + ": duplicate id");
      if (d->itemObject.empty()) return Error(name + ": itemObject (the object template) is missing");
      if (d->texture.empty()) return Error(name + ": texture (the picture) is missing");
      items.push_back(std::move(d));
    }

    auto find = [&](int id) -> const ItemData* {
      const auto f = byId.find(id);
      return f == byId.end() ? nullptr : f->second;
    };

    // Second pass: references by id.
    for (std::size_t i = 0; i < arr.size(); ++i) {
      const Json& e = arr[i];
      const std::string name = ItemName(e, i);
      // Element i of the array belongs to items[i], because the first pass adds exactly one item
      // per element and returns at the first one it cannot accept. Skipping an element there would
      // shift the pairs.
      ItemData* d = items[i].get();
      if (auto* m = dynamic_cast<MargeItemData*>(d)) {
        std::vector<int> ids;
        if (auto err = IdList(e, "levelDataArray", name, ids, true)) return err;
        if (ids.size() != 3)
          return Error(name + ": levelDataArray has " + std::to_string(ids.size()) + " levels; a chain needs 3");
        for (int id : ids) {
          // Casting null gives null, so link is null both for an unknown id and for an item of
          // another kind; the second find below tells the two apart for the message.
          const auto* link = dynamic_cast<const MargeItemData*>(find(id));
          if (!link) {
            if (!find(id)) return Error(name + ": levelDataArray names item " + std::to_string(id) + ", which does not exist");
            return Error(name + ": levelDataArray names item " + std::to_string(id) + ", which is not a merge item");
          }
          m->levelDataArray.push_back(link);
        }
        // The range tests come first, so the index is within the 3 links checked above. Example:
        // items 10, 11 and 12 with levels 0, 1 and 2 all list 10, 11, 12. If item 11 had level 2,
        // the link at position 2 would be item 12 and not itself, and the entry is refused.
        if (m->level < 0 || m->level > 2 || m->levelDataArray[static_cast<std::size_t>(m->level)] != m)
          return Error(name + ": its chain must list it at its own level " + std::to_string(m->level));
      } else if (auto* f = dynamic_cast<ForestItemData*>(d)) {
        const auto s = e.find("slotItemData");
        if (s == e.end() || !s->is_number_integer()) return Error(name + ": slotItemData (an item id) is missing");
        f->slotItemData = find(s->get<int>());
        if (!f->slotItemData)
          return Error(name + ": slotItemData names item " + std::to_string(s->get<int>()) + ", which does not exist");
        if (f->maxTouchCount <= 0) return Error(name + ": maxTouchCount must be above 0");
      } else if (auto* p = dynamic_cast<PoketItemData*>(d)) {
        std::vector<int> ids;
        if (auto err = IdList(e, "spawnItemDataArray", name, ids, true)) return err;
        if (ids.empty()) return Error(name + ": spawnItemDataArray is empty");
        for (int id : ids) {
          const auto* link = dynamic_cast<const MargeItemData*>(find(id));
          if (!link)
            return Error(name + ": spawnItemDataArray names item " + std::to_string(id) +
                         (find(id) ? ", which is not a merge item" : ", which does not exist"));
          p->spawnItemDataArray.push_back(link);
        }
        if (p->maxTouchCount <= 0) return Error(name + ": maxTouchCount must be above 0");
      } else if (auto* s = dynamic_cast<SlotItemData*>(d)) {
        const auto rows = e.find("slotArray");
        if (rows == e.end() || !rows->is_array()) return Error(name + ": slotArray is missing");
        for (std::size_t r = 0; r < rows->size(); ++r) {
          const Json& row = (*rows)[r];
          const std::string rowName = name + ": slotArray row " + std::to_string(r);
          if (!row.is_object()) return Error(rowName + " is not an object");
          SlotItemData::Slot slot;
          const auto item = row.find("itemData");
          if (item == row.end() || !item->is_number_integer()) return Error(rowName + ": itemData (an item id) is missing");
          slot.itemData = find(item->get<int>());
          if (!slot.itemData)
            return Error(rowName + ": itemData names item " + std::to_string(item->get<int>()) + ", which does not exist");
          // The weight may be written with a fraction, which is cut off toward zero: 2.9 becomes
          // 2, and -0.5 becomes 0 and so passes the check below. Without a number the row keeps
          // the default weight. A weight of 0 is accepted.
          if (auto w = row.find("weight"); w != row.end() && w->is_number()) slot.weight = static_cast<int>(w->get<double>());
          if (slot.weight < 0) return Error(rowName + ": weight is below 0");
          if (auto tx = row.find("texture"); tx != row.end() && tx->is_string()) slot.texture = tx->get<std::string>();
          s->slotArray.push_back(std::move(slot));
        }
        if (s->slotArray.size() < 3)
          return Error(name + ": slotArray has " + std::to_string(s->slotArray.size()) + " rows; it needs at least 3");
      } else if (auto* g = dynamic_cast<MagicItemData*>(d)) {
        if (g->spawnAmount < 5) return Error(name + ": spawnAmount must be at least 5");
      } else if (auto* b = dynamic_cast<RandomBoxData*>(d)) {
        // A missing key is let through to the emptiness check below, so it gets the same message
        // as an empty list.
        if (auto pa = e.find("probabilityArray"); pa != e.end()) {
          if (!pa->is_array()) return Error(name + ": probabilityArray is not an array");
          for (const auto& row : *pa) {
            RandomBoxData::Probability prob;
            FromJson(row, prob);
            b->probabilityArray.push_back(prob);
          }
        }
        if (b->probabilityArray.empty()) return Error(name + ": probabilityArray is empty");
      }
    }
    // Every member of a chain holds the same chain.
    for (const auto& d : items)
      if (const auto* m = dynamic_cast<const MargeItemData*>(d.get()))
        for (const auto* member : m->levelDataArray)
          if (member->levelDataArray != m->levelDataArray)
            return Error("itemDataArray entry " + std::to_string(m->id) + " (MargeItemData): its chain and the chain of item " +
                         std::to_string(member->id) + " differ");
    return std::nullopt;
  }

  // Must run after the new lists are in the database, because its lookups by id go there. Returns
  // the first broken rule; Load then puts the old lists back.
  std::optional<std::string> CheckFirstRun(PlayerData& pd) const {
    const std::string p = "playerData: ";
    if (pd.MaxHart() <= 0) return Error(p + "maxHart must be above 0");
    if (pd.bunnySlotDataArray.empty()) return Error(p + "bunnySlotDataArray needs one entry per garden slot");
    // Spare records are allowed, since a slot picks its record through bunnyObjectIndex and not by
    // position: with 6 slots, 6 or more records pass. The loop below makes sure that each index
    // falls inside the array.
    if (pd.bunnyObjectDataArray.size() < pd.bunnySlotDataArray.size())
      return Error(p + "bunnyObjectDataArray needs one entry per garden slot");
    for (std::size_t i = 0; i < pd.bunnySlotDataArray.size(); ++i) {
      const auto& s = *pd.bunnySlotDataArray[i];
      if (s.bunnyObjectIndex < 0 || s.bunnyObjectIndex >= static_cast<int>(pd.bunnyObjectDataArray.size()))
        return Error(p + "bunnySlotDataArray entry " + std::to_string(i) + ": bunnyObjectIndex " +
                     std::to_string(s.bunnyObjectIndex) + " is outside bunnyObjectDataArray");
    }
    for (std::size_t i = 0; i < pd.bunnyObjectDataArray.size(); ++i) {
      const int id = pd.bunnyObjectDataArray[i]->bunnyID;
      // Id 0, also the default of a new record, passes without a lookup; any other id must be in
      // the catalogue.
      if (id != 0 && !db_.GetBunnyDataForID(id))
        return Error(p + "bunnyObjectDataArray entry " + std::to_string(i) + ": bunny " + std::to_string(id) +
                     " does not exist");
    }
    for (const auto& b : pd.bunnyList)
      if (!db_.GetBunnyDataForID(b->id)) return Error(p + "bunnyList: bunny " + std::to_string(b->id) + " does not exist");
    if (pd.bonfire.level < 1) return Error(p + "bonfire: level must be at least 1");
    for (const auto& b : pd.bonfireDataList)
      if (!db_.GetBonfireDataForID(b->id))
        return Error(p + "bonfireDataList: bonfire " + std::to_string(b->id) + " does not exist");
    // Searches the player's own list and not the catalogue, as the shown look must be owned. Since
    // the loop above found each owned look in the catalogue, the shown one exists there too.
    if (!pd.GetBonfireDataForID(pd.bonfire.bonfireID))
      return Error(p + "bonfire: bonfireID " + std::to_string(pd.bonfire.bonfireID) + " is not in bonfireDataList");
    // The background list must match the catalogue one to one. The set catches ids listed twice
    // and then, in the second loop, catalogue entries that the player state leaves out. With 1, 2
    // and 3 in the catalogue, the list 1, 2 is refused for lacking 3, and 1, 2, 2, 3 for the
    // second 2. A background added to the catalogue therefore needs an entry in the first-run
    // state as well.
    std::set<int> listed;
    for (const auto& b : pd.backgroundList) {
      if (!db_.GetBackgroundDataForID(b->backgroundDataID))
        return Error(p + "backgroundList: background " + std::to_string(b->backgroundDataID) + " does not exist");
      if (!listed.insert(b->backgroundDataID).second)
        return Error(p + "backgroundList: background " + std::to_string(b->backgroundDataID) + " is listed twice");
    }
    for (const auto& d : db_.backgroundDataArray)
      if (!listed.count(d->id))
        return Error(p + "backgroundList: background " + std::to_string(d->id) + " of the catalogue is missing");
    if (!pd.GetBackgroundForDataID(pd.backgroundObjectData.backgroundDataID))
      return Error(p + "backgroundObjectData: background " + std::to_string(pd.backgroundObjectData.backgroundDataID) +
                   " is not in backgroundList");
    // The size must match exactly, so a new reward type needs a new entry in the catalogue file.
    // The 5 in the message is plain text and has to be changed along with the constant.
    if (pd.googleAdmobDataArray.size() != static_cast<std::size_t>(REWARD_TYPE_COUNT))
      return Error(p + "googleAdmobDataArray needs one entry per advert reward type (5)");
    if (pd.bonfireRewardArray.empty()) return Error(p + "bonfireRewardArray is empty");
    if (pd.dailyRewardArray.empty()) return Error(p + "dailyRewardArray is empty");
    if (pd.playTimeRewardArray.empty()) return Error(p + "playTimeRewardArray is empty");
    for (const auto& item : pd.itemList)
      if (!db_.GetItemDataForID(item->itemDataID))
        return Error(p + "itemList: item " + std::to_string(item->itemDataID) + " does not exist");
    // The cast gives null for an unknown item and for one of another kind, so a single message
    // covers both.
    for (const auto& box : pd.randomBoxList)
      if (!dynamic_cast<const RandomBoxData*>(db_.GetItemDataForID(box->itemDataID)))
        return Error(p + "randomBoxList: item " + std::to_string(box->itemDataID) + " is not a random box");
    return std::nullopt;
  }

  // Borrowed: the database must outlive the loader. LoadCatalogue creates a loader for a single
  // call, which guarantees that.
  DataBase& db_;
  std::string file_;
};

// --- The instance ---

DataBase& DataBase::Instance() {
  auto& slot = InstanceSlot();
  if (!slot) {
    // The slot is filled before the catalogue is read, so a call to Instance made during the read
    // gets this same object and does not start a second load. If the read fails, the reason is
    // logged and kept in catalogueError_, and the instance is returned all the same; later calls
    // do not try again until ResetInstance.
    slot.reset(new DataBase());
    const auto file = DataAssetDir() / CATALOGUE_FILE_NAME;
    slot->catalogueError_ = slot->LoadCatalogue(file);
    if (slot->catalogueError_) LogError(*slot->catalogueError_);
  }
  return *slot;
}

// Destroys the database, so references from Instance and pointers from the lookups must not be
// used afterwards. The next Instance call builds a new one and reads the catalogue file again;
// unsaved player state is lost.
void DataBase::ResetInstance() { InstanceSlot().reset(); }

// Success replaces the whole catalogue and sets the player state to the file's first-run state, so
// a save has to be loaded after this call, not before. Pointers taken from earlier lookups should
// be fetched again.
std::optional<std::string> DataBase::LoadCatalogue(const std::filesystem::path& file) {
  std::string why;
  const auto text = ReadWholeFile(file, &why);
  if (!text) return file.string() + ": " + why;
  // The last argument turns exceptions off: malformed text comes back as a discarded value, which
  // the next line tests for.
  const Json root = Json::parse(*text, nullptr, false);
  if (root.is_discarded()) return file.string() + ": not valid JSON";
  return CatalogueLoader(*this, file.string()).Load(root);
}

// --- Lookups ---

namespace {
// Walks the list in catalogue order and skips empty entries; null means no match, so callers have
// to test the result. The pointer is borrowed and the list still owns the entry.
template <class T, class Pred>
const T* FindFirst(const List<T>& list, Pred pred) {
  for (const auto& e : list)
    if (e && pred(*e)) return e.get();
  return nullptr;
}
}  // namespace

const ItemData* DataBase::GetItemDataForID(int id) const {
  return FindFirst(itemDataArray, [id](const ItemData& d) { return d.id == id; });
}
const BackgroundData* DataBase::GetBackgroundDataForID(int id) const {
  return FindFirst(backgroundDataArray, [id](const BackgroundData& d) { return d.id == id; });
}
const BonfireData* DataBase::GetBonfireDataForID(int id) const {
  return FindFirst(bonfireDataArray, [id](const BonfireData& d) { return d.id == id; });
}
// The level must match exactly: with looks at levels 1 and 10, level 5 gives null. The loader does
// not require levels to be unique, so of two looks with the same level the earlier one is
// returned.
const BonfireData* DataBase::GetBonfireDataForLevel(int level) const {
  return FindFirst(bonfireDataArray, [level](const BonfireData& d) { return d.level == level; });
}
const BunnyData* DataBase::GetBunnyDataForID(int id) const {
  return FindFirst(BunnyDataArray, [id](const BunnyData& d) { return d.ID == id; });
}
// Matches the whole Korean text, so changing that text in the catalogue also changes what callers
// must pass in. Of several mails with the same text the first is returned.
const MailData* DataBase::GetMailDataForInfo(std::string_view textKor) const {
  return FindFirst(mailDataArray, [textKor](const MailData& d) { return d.textKor == textKor; });
}

// Keeps catalogue order and is empty when no bunny has this rarity. Entries are used without a
// null test, which relies on the loader adding only filled pointers.
std::vector<const BunnyData*> DataBase::GetAllBunnyDataForRare(int rare) const {
  std::vector<const BunnyData*> out;
  for (const auto& b : BunnyDataArray)
    if (b->rarity == rare) out.push_back(b.get());
  return out;
}

// --- The player state ---

std::filesystem::path DataBase::SavePath() const { return Device::Instance().DataDir() / SAVE_FILE_NAME; }

// This is the form that Save encodes and writes; GetPlayerData differs only in the indent
// argument.
std::string DataBase::GetPlayerDataCompact() const { return ToJsonText(playerData, -1); }

std::string DataBase::GetPlayerData() const { return ToJsonText(playerData, 4); }

// Reads straight into the live player state and not into a fresh record, so whatever it held
// before is the starting point.
bool DataBase::LoadPlayerData(std::string_view jsonString) {
  if (!FromJsonText(jsonString, playerData)) {
    LogError("player data: the document is not a JSON object; nothing loaded");
    return false;
  }
  return true;
}

// The compact JSON is encoded for the save file and then written in one atomic step. A failure is
// logged and reported as false; the state in memory stays as it is, so the call can be repeated.
bool DataBase::Save() {
  const auto path = SavePath();
  Log(path.string());
  std::string error;
  if (!WriteFileAtomically(path, EncodePlayerDataFile(GetPlayerDataCompact()), &error)) {
    LogError("save failed, the previous save is kept: " + error);
    return false;
  }
  return true;
}

// False means a save exists but could not be used. Having no save at all is a normal start and
// returns true with the player state unchanged, so true does not prove that anything was read.
bool DataBase::Load() {
  const auto path = SavePath();
  Log(path.string());
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return true;
  Log("데이터가 존재함");
  std::string why;
  std::optional<DecodedGameFile> decoded;
  if (auto bytes = ReadWholeFile(path, &why)) {
    decoded = DecodeGameFile(*bytes, &why, false);
    // A file that decodes well but holds another kind of data is treated like an unreadable one:
    // clearing decoded sends it down the same path, with its own reason in why.
    if (decoded && decoded->kind != GameFileKind::PlayerData) {
      why = "it holds settings, not a player state";
      decoded.reset();
    }
  }
  if (!decoded) {
    // Failures to read and to decode both arrive here. The file is moved away because the next
    // Save writes to this same path and would replace it; under its new name the old content is
    // kept. The player state has not been touched at this point.
    const auto aside = MoveAside(path);
    LogError(std::string(SAVE_FILE_NAME) + " is unreadable (" + why + "); " +
             (aside ? "moved aside to " + aside->filename().string() : std::string("could not move it aside")) +
             "; starting from the first-run state");
    return false;
  }
  FromJsonText(decoded->json, playerData);
  return true;
}

}  // namespace hg
