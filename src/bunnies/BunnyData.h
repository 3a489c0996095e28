#pragma once
// A bunny kind of the catalogue (the catalogue's BunnyDataArray, in collection order).
#include <string>
#include <vector>

namespace hg {

// BunnyData's Size: a bunny fits only garden slots of its own size.
enum class BunnySize : int {
  M = 0,
  L = 1,
};

class BunnyData {
 public:
  using Size = BunnySize;

  int ID = 0;
  int index = 0;  // the number shown for the kind
  std::string nameKor, nameEng, nameJpn;
  int rarity = 0;
  BunnySize size = BunnySize::M;
  std::string model;                            // garden figure (figure key)
  std::vector<std::string> thumbnailTextures;   // one picture per motion
  std::vector<std::string> motionSlotTextures;  // one icon per motion
  std::string thumbListTexture;                 // small picture for lists and announcements

  // The name in the language of the settings.
  const std::string& _name() const;

  template <class V>
  void Fields(V& v) {
    v("ID", ID);
    v("index", index);
    v("nameKor", nameKor);
    v("nameEng", nameEng);
    v("nameJpn", nameJpn);
    v("rarity", rarity);
    v("size", size);
    v("model", model);
    v("thumbnailTextures", thumbnailTextures);
    v("motionSlotTextures", motionSlotTextures);
    v("thumbListTexture", thumbListTexture);
  }
};

}  // namespace hg
