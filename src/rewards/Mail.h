#pragma once
// One mail in the mailbox (the player state's mailList, oldest first).
#include <string>

namespace hg {

struct Mail {
  std::string textKor, textEng, textJpn;  // textKor is also the key into the mail catalogue
  int hart = 0;                           // into the over-heart pool
  int carrot = 0;
  int star = 0;
  int doubleSpeed = 0;
  bool isRead = false;
  std::string receiptDateTimeString;  // date text of the arrival

  template <class V>
  void Fields(V& v) {
    v("textKor", textKor);
    v("textEng", textEng);
    v("textJpn", textJpn);
    v("hart", hart);
    v("carrot", carrot);
    v("star", star);
    v("doubleSpeed", doubleSpeed);
    v("isRead", isRead);
    v("receiptDateTimeString", receiptDateTimeString);
  }
};

}  // namespace hg
