#pragma once
// A background of the catalogue (backgroundDataArray).
#include <string>
#include <vector>

namespace hg {

class BackgroundData {
 public:
  int id = 0;
  std::string nameKor, nameEng, nameJpn;
  int mainIndex = 0;
  int subIndex = 0;
  std::vector<std::string> backgroundTextures;       // garden picture per variation
  std::vector<std::string> backgroundThumLTextures;  // large thumbnail per variation
  std::vector<std::string> variationSlotTextures;    // slot icon per variation
  std::string slotIconTexture;
  std::string model;  // garden visual (figure key)

  const std::string& _name() const;

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("nameKor", nameKor);
    v("nameEng", nameEng);
    v("nameJpn", nameJpn);
    v("mainIndex", mainIndex);
    v("subIndex", subIndex);
    v("backgroundTextures", backgroundTextures);
    v("backgroundThumLTextures", backgroundThumLTextures);
    v("variationSlotTextures", variationSlotTextures);
    v("slotIconTexture", slotIconTexture);
    v("model", model);
  }
};

}  // namespace hg
