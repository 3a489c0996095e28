#include "persistence/Json.h"

namespace hg::json_detail {

void WarnBadValue(const char* key, const Json& value) {
  LogWarning(std::string("save: key \"") + key + "\" holds a " + value.type_name() +
             " where another kind of value belongs; kept the current value");
}

void AppendQuoted(std::string& out, const std::string& text) {
  // Plain printable ASCII goes straight in; anything else takes the JSON library's escaping
  // (control characters, quotes, invalid UTF-8 replaced), so both writers agree byte for byte.
  bool plain = true;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x7F || c == '"' || c == '\\') {
      plain = false;
      break;
    }
  }
  if (plain) {
    out.push_back('"');
    out.append(text);
    out.push_back('"');
    return;
  }
  out.append(Json(text).dump(-1, ' ', false, Json::error_handler_t::replace));
}

void AppendDouble(std::string& out, double value) { out.append(Json(value).dump()); }

}  // namespace hg::json_detail
