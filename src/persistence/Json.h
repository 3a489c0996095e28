#pragma once
// Turning stored records into ordered JSON and back, by the keys each record declares in its
// Fields member (persistence/Fields.h).
//
// Writing: keys in declaration order; ints, floats and bools as JSON numbers and booleans,
// enumerations as their integer values, nested records as objects, lists as arrays. A float
// is written in its shortest form that reads back to the same float ("0.1", not
// "0.10000000149011612"). Entries of a polymorphic list start with "$type", the kind's name.
//
// Reading (the load rule): every key present replaces its field; a missing key keeps the
// field's current value; unknown keys are ignored; a stored list replaces the whole list (its
// entries start from the record's defaults); a nested record is overwritten by the same rule.
// A value of the wrong JSON kind is ignored with a log line, so a hand-edited document never
// crashes the game.
#include <charconv>
#include <concepts>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "persistence/Fields.h"
#include "platform/Log.h"

namespace hg {

using Json = nlohmann::ordered_json;

namespace json_detail {

inline double FloatToNumber(float f) {
  if (!std::isfinite(f)) return 0.0;
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, f);
  double d = 0;
  std::from_chars(buf, r.ptr, d);
  return d;
}

template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<std::shared_ptr<T>>> : std::true_type {
  using Element = T;
};
template <class T>
struct IsPlainVector : std::false_type {};
template <class T>
struct IsPlainVector<std::vector<T>> : std::bool_constant<!IsList<std::vector<T>>::value> {
  using Element = T;
};

template <class T>
concept CreatableForID = requires(int id) {
  { T::CreateStoredForID(id) } -> std::convertible_to<std::shared_ptr<T>>;
};

template <class T>
Json WriteValue(const T& value);

struct Writer {
  Json::object_t* out;
  template <class F>
  void operator()(const char* key, const F& field) {
    // Fields are unique per record, so append without the keyed search.
    out->emplace_back(key, WriteValue(field));
  }
};

template <class T>
Json WriteRecord(const T& record) {
  Json j = Json::object();
  auto& obj = j.get_ref<Json::object_t&>();
  if constexpr (PolymorphicRecord<T>) obj.emplace_back("$type", record.StoredType());
  Writer w{&obj};
  const_cast<T&>(record).Fields(w);  // the writer only reads
  return j;
}

template <class T>
Json WriteValue(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return Json(value);
  } else if constexpr (std::is_same_v<T, float>) {
    return Json(FloatToNumber(value));
  } else if constexpr (std::is_same_v<T, double>) {
    return Json(std::isfinite(value) ? value : 0.0);
  } else if constexpr (std::is_integral_v<T>) {
    return Json(static_cast<std::int64_t>(value));
  } else if constexpr (std::is_enum_v<T>) {
    return Json(static_cast<std::int64_t>(value));
  } else if constexpr (std::is_same_v<T, std::string>) {
    return Json(value);
  } else if constexpr (IsList<T>::value) {
    Json arr = Json::array();
    auto& a = arr.get_ref<Json::array_t&>();
    a.reserve(value.size());
    for (const auto& e : value) {
      if (e)
        a.push_back(WriteRecord(*e));
      else
        a.push_back(Json::object());
    }
    return arr;
  } else if constexpr (IsPlainVector<T>::value) {
    Json arr = Json::array();
    for (const auto& e : value) arr.push_back(WriteValue(e));
    return arr;
  } else {
    static_assert(StoredRecord<T>, "a stored field must be a number, flag, text, enum, record or list");
    return WriteRecord(value);
  }
}

void WarnBadValue(const char* key, const Json& value);

template <class T>
bool ReadValue(const Json& j, T& out);

struct Reader {
  const Json* in;
  template <class F>
  void operator()(const char* key, F& field) {
    const auto it = in->find(key);
    if (it == in->end()) return;
    if (!ReadValue(*it, field)) WarnBadValue(key, *it);
  }
};

template <class T>
void ReadRecord(const Json& j, T& record) {
  Reader r{&j};
  record.Fields(r);
}

template <class T>
std::shared_ptr<T> MakeEntry(const Json& e) {
  if constexpr (PolymorphicRecord<T>) {
    std::string type;
    if (auto t = e.find("$type"); t != e.end() && t->is_string()) type = t->template get<std::string>();
    std::shared_ptr<T> made = T::CreateStored(type);
    if constexpr (CreatableForID<T>) {
      if (!made) {
        if (auto id = e.find("itemDataID"); id != e.end() && id->is_number_integer())
          made = T::CreateStoredForID(id->template get<int>());
      }
    }
    if (!made) LogWarning("save: list entry of unknown kind \"" + type + "\" skipped");
    return made;
  } else {
    return std::make_shared<T>();
  }
}

template <class T>
bool ReadValue(const Json& j, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    // A number the field cannot hold (1e39 in a float) is a value of the wrong kind.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) return false;
    out = static_cast<T>(d);
    return true;
  } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    using I = std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>;
    using Int = typename I::type;
    double d;
    if (j.is_number_integer() || j.is_number_unsigned()) {
      d = j.is_number_unsigned() ? static_cast<double>(j.get<std::uint64_t>())
                                 : static_cast<double>(j.get<std::int64_t>());
    } else if (j.is_number_float()) {
      d = j.get<double>();
      if (!std::isfinite(d)) return false;
    } else {
      return false;
    }
    const double lo = static_cast<double>(std::numeric_limits<Int>::min());
    const double hi = static_cast<double>(std::numeric_limits<Int>::max());
    d = std::trunc(d);
    if (d < lo) d = lo;
    if (d > hi) d = hi;
    out = static_cast<T>(static_cast<Int>(d));
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
  } else if constexpr (IsList<T>::value) {
    using E = typename IsList<T>::Element;
    if (!j.is_array()) return false;
    T list;
    list.reserve(j.size());
    for (const auto& e : j) {
      if (!e.is_object()) {
        LogWarning("save: list entry that is not an object skipped");
        continue;
      }
      auto entry = MakeEntry<E>(e);
      if (!entry) continue;
      ReadRecord(e, *entry);
      list.push_back(std::move(entry));
    }
    out = std::move(list);
    return true;
  } else if constexpr (IsPlainVector<T>::value) {
    using E = typename IsPlainVector<T>::Element;
    if (!j.is_array()) return false;
    T list;
    for (const auto& e : j) {
      E v{};
      if (ReadValue(e, v)) list.push_back(std::move(v));
    }
    out = std::move(list);
    return true;
  } else {
    static_assert(StoredRecord<T>);
    if (!j.is_object()) return false;
    ReadRecord(j, out);
    return true;
  }
}


// --- Writing text directly (the save path: no document tree is built) ---
// The text is the same as ToJson(record).dump(indent) with UTF-8 kept and bad bytes replaced.

void AppendQuoted(std::string& out, const std::string& text);
void AppendDouble(std::string& out, double value);

inline void NewLine(std::string& out, int indent, int depth) {
  if (indent < 0) return;
  out.push_back('\n');
  out.append(static_cast<std::size_t>(indent) * static_cast<std::size_t>(depth), ' ');
}

template <class T>
void WriteText(const T& value, std::string& out, int indent, int depth);

struct TextObject {
  std::string& out;
  int indent;
  int depth;
  bool empty = true;

  void Key(const char* key) {
    if (!empty) out.push_back(',');
    empty = false;
    NewLine(out, indent, depth + 1);
    out.push_back('"');
    out.append(key);  // keys are plain ASCII names
    out.append(indent >= 0 ? "\": " : "\":");
  }
  template <class F>
  void operator()(const char* key, const F& field) {
    Key(key);
    WriteText(field, out, indent, depth + 1);
  }
  void Close() {
    if (!empty) NewLine(out, indent, depth);
    out.push_back('}');
  }
};

template <class T>
void WriteRecordText(const T& record, std::string& out, int indent, int depth) {
  out.push_back('{');
  TextObject obj{out, indent, depth};
  if constexpr (PolymorphicRecord<T>) {
    obj.Key("$type");
    AppendQuoted(out, record.StoredType());
  }
  const_cast<T&>(record).Fields(obj);  // the writer only reads
  obj.Close();
}

template <class List>
void WriteArrayText(const List& list, std::string& out, int indent, int depth, auto&& writeOne) {
  out.push_back('[');
  bool empty = true;
  for (const auto& e : list) {
    if (!empty) out.push_back(',');
    empty = false;
    NewLine(out, indent, depth + 1);
    writeOne(e);
  }
  if (!empty) NewLine(out, indent, depth);
  out.push_back(']');
}

template <class T>
void WriteText(const T& value, std::string& out, int indent, int depth) {
  if constexpr (std::is_same_v<T, bool>) {
    out.append(value ? "true" : "false");
  } else if constexpr (std::is_same_v<T, float>) {
    AppendDouble(out, FloatToNumber(value));
  } else if constexpr (std::is_same_v<T, double>) {
    AppendDouble(out, std::isfinite(value) ? value : 0.0);
  } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<std::int64_t>(value));
    out.append(buf, r.ptr);
  } else if constexpr (std::is_same_v<T, std::string>) {
    AppendQuoted(out, value);
  } else if constexpr (IsList<T>::value) {
    WriteArrayText(value, out, indent, depth, [&](const auto& e) {
      if (e)
        WriteRecordText(*e, out, indent, depth + 1);
      else
        out.append("{}");
    });
  } else if constexpr (IsPlainVector<T>::value) {
    WriteArrayText(value, out, indent, depth, [&](const auto& e) { WriteText(e, out, indent, depth + 1); });
  } else {
    WriteRecordText(value, out, indent, depth);
  }
}

}  // namespace json_detail

// The record as JSON text: compact (indent < 0) or indented by `indent` spaces per level.
// Same text as ToJson(record).dump(indent), written without building a document.
template <StoredRecord T>
std::string ToJsonText(const T& record, int indent = -1) {
  std::string out;
  out.reserve(4096);
  json_detail::WriteRecordText(record, out, indent, 0);
  return out;
}

// The record as an ordered JSON object.
template <StoredRecord T>
Json ToJson(const T& record) {
  return json_detail::WriteRecord(record);
}

// Overwrites the record from a JSON object by the load rule. Anything but an object changes nothing.
template <StoredRecord T>
void FromJson(const Json& j, T& record) {
  if (j.is_object()) json_detail::ReadRecord(j, record);
}

}  // namespace hg
