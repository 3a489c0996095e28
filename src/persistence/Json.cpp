#include "persistence/Json.h"

namespace hg::json_detail {

void WarnBadValue(const char* key, const Json& value) {
  LogWarning(std::string("save: key \"") + key + "\" holds a " + value.type_name() +
             " where another kind of value belongs; kept the current value");
}

}  // namespace hg::json_detail
