#pragma once
// Reading a stored record straight from JSON text, without building a document tree (the load
// path of the save file). The rule is the one of FromJson in persistence/Json.h, value for value:
// keys present replace their fields, missing keys keep them, unknown keys are skipped, lists are
// replaced whole, values of the wrong kind are ignored with a log line. An entry of a polymorphic
// list whose first key is not "$type" (or whose kind is unknown) is read through the tree reader,
// so both readers agree on every document (one exception: a record key given twice in one object
// is applied twice here, where the tree keeps only the last).
//
// The text is checked first (strict JSON, one object, valid UTF-8 — what the JSON library accepts),
// so a broken document changes nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "persistence/Json.h"

namespace hg {

namespace json_text {

// Strict check: the whole text is one JSON value (surrounded by white space) and it is an object.
bool IsJsonObject(std::string_view text);

class Cursor {
 public:
  explicit Cursor(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

  void SkipSpace() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
  }
  char Peek() {
    SkipSpace();
    return p_ < end_ ? *p_ : '\0';
  }
  bool Eat(char c) {
    if (Peek() != c) return false;
    ++p_;
    return true;
  }
  const char* Position() const { return p_; }
  // The text is known to be valid; these read one token of it.
  void ReadString(std::string& out);
  // A number token: its double value, and whether it was written as an integer (and that value).
  void ReadNumber(double& value, bool& integer, std::int64_t& asInt, bool& isUnsigned, std::uint64_t& asUnsigned);
  void SkipValue();
  // The kind of the value that starts here.
  Json::value_t PeekKind();

 private:
  const char* p_;
  const char* end_;
};

template <class T>
void ReadTextValue(Cursor& c, T& out, const char* key);

template <class T>
void ReadTextRecordBody(Cursor& c, T& record);  // after the '{'

enum class Scalar { Read, WrongKind, Rejected };

// Reads a number, flag or text into `out` when the value there is of a kind that fits it.
// WrongKind: nothing consumed. Rejected: a number was consumed but does not fit (warned when key).
template <class T>
Scalar ReadScalar(Cursor& c, T& out, const char* key) {
  const Json::value_t kind = c.PeekKind();
  if constexpr (std::is_same_v<T, bool>) {
    if (kind != Json::value_t::boolean) return Scalar::WrongKind;
    out = c.Peek() == 't';
    c.SkipValue();
    return Scalar::Read;
  } else if constexpr (std::is_floating_point_v<T> || std::is_integral_v<T> || std::is_enum_v<T>) {
    if (kind != Json::value_t::number_float) return Scalar::WrongKind;  // any number
    double d = 0;
    bool integer = false, isUnsigned = false;
    std::int64_t i = 0;
    std::uint64_t u = 0;
    c.ReadNumber(d, integer, i, isUnsigned, u);
    Json j;
    if (!integer)
      j = d;
    else if (isUnsigned)
      j = u;
    else
      j = i;
    if (json_detail::ReadValue(j, out)) return Scalar::Read;  // the tree reader's conversion
    if (key) json_detail::WarnBadValue(key, j);
    return Scalar::Rejected;
  } else {
    static_assert(std::is_same_v<T, std::string>);
    if (kind != Json::value_t::string) return Scalar::WrongKind;
    c.ReadString(out);
    return Scalar::Read;
  }
}

template <class T>
std::shared_ptr<T> ReadListEntry(Cursor& c) {
  // At '{' of an entry.
  if constexpr (PolymorphicRecord<T>) {
    const char* start = c.Position();
    Cursor probe = c;
    probe.Eat('{');
    std::shared_ptr<T> made;
    if (probe.Peek() == '"') {
      std::string key;
      probe.ReadString(key);
      probe.Eat(':');
      if (key == "$type" && probe.PeekKind() == Json::value_t::string) {
        std::string type;
        probe.ReadString(type);
        made = T::CreateStored(type);
      }
    }
    if (!made) {
      // Not in the usual form: let the tree reader decide, on this entry alone.
      c.SkipValue();
      const Json e = Json::parse(std::string_view(start, static_cast<std::size_t>(c.Position() - start)), nullptr, false);
      auto entry = json_detail::MakeEntry<T>(e);
      if (entry) json_detail::ReadRecord(e, *entry);
      return entry;
    }
    c.Eat('{');
    ReadTextRecordBody(c, *made);
    return made;
  } else {
    auto entry = std::make_shared<T>();
    c.Eat('{');
    ReadTextRecordBody(c, *entry);
    return entry;
  }
}

template <class T>
void ReadTextValue(Cursor& c, T& out, const char* key) {
  const Json::value_t kind = c.PeekKind();
  auto wrongKind = [&] {
    // The warning names the JSON kind as the tree reader's does.
    const char* start = c.Position();
    c.SkipValue();
    const Json v = Json::parse(std::string_view(start, static_cast<std::size_t>(c.Position() - start)), nullptr, false);
    json_detail::WarnBadValue(key, v);
  };
  if constexpr (json_detail::IsList<T>::value) {
    using E = typename json_detail::IsList<T>::Element;
    if (kind != Json::value_t::array) return wrongKind();
    T list;
    c.Eat('[');
    if (!c.Eat(']')) {
      do {
        if (c.PeekKind() != Json::value_t::object) {
          LogWarning("save: list entry that is not an object skipped");
          c.SkipValue();
          continue;
        }
        if (auto entry = ReadListEntry<E>(c)) list.push_back(std::move(entry));
      } while (c.Eat(','));
      c.Eat(']');
    }
    out = std::move(list);
  } else if constexpr (json_detail::IsPlainVector<T>::value) {
    using E = typename json_detail::IsPlainVector<T>::Element;
    if (kind != Json::value_t::array) return wrongKind();
    T list;
    c.Eat('[');
    if (!c.Eat(']')) {
      do {
        E v{};
        const Scalar r = ReadScalar(c, v, nullptr);
        if (r == Scalar::Read)
          list.push_back(std::move(v));
        else if (r == Scalar::WrongKind)
          c.SkipValue();
      } while (c.Eat(','));
      c.Eat(']');
    }
    out = std::move(list);
  } else if constexpr (StoredRecord<T>) {
    if (kind != Json::value_t::object) return wrongKind();
    c.Eat('{');
    ReadTextRecordBody(c, out);
  } else {
    if (ReadScalar(c, out, key) == Scalar::WrongKind) wrongKind();
  }
}

// Finds the field named `key` and reads the value into it; false when no field has that name.
struct FieldByName {
  Cursor& c;
  const std::string& key;
  bool found = false;
  template <class F>
  void operator()(const char* name, F& field) {
    if (found || key != name) return;
    found = true;
    ReadTextValue(c, field, name);
  }
};

template <class T>
void ReadTextRecordBody(Cursor& c, T& record) {
  if (c.Eat('}')) return;
  std::string key;
  do {
    c.ReadString(key);
    c.Eat(':');
    FieldByName f{c, key};
    record.Fields(f);
    if (!f.found) c.SkipValue();  // unknown keys (and "$type") are not fields
  } while (c.Eat(','));
  c.Eat('}');
}

}  // namespace json_text

// Overwrites the record from JSON text by the load rule. False (nothing changed) when the text is
// not one JSON object.
template <StoredRecord T>
bool FromJsonText(std::string_view text, T& record) {
  if (!json_text::IsJsonObject(text)) return false;
  json_text::Cursor c(text);
  c.Eat('{');
  json_text::ReadTextRecordBody(c, record);
  return true;
}

}  // namespace hg
