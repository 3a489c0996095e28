#pragma once
// A mail text of the catalogue, in three languages.
#include <string>

namespace hg {

struct MailData {
  int id = 0;
  std::string textKor, textEng, textJpn;

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("textKor", textKor);
    v("textEng", textEng);
    v("textJpn", textJpn);
  }
};

}  // namespace hg
