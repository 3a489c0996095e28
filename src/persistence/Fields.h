#pragma once
// Stored records declare their keys once, in one member template:
//
//   template <class V> void Fields(V& v) { v("id", id); v("count", count); }
//
// The save file, the load rule, the cloud copy and the harness's dump/load all walk that one
// list (see persistence/Json.h). Keys come out in declaration order. Loading overwrites only
// the keys present; unknown keys are ignored; a stored list replaces the whole list.
//
// Lists of records are held as List<T> (shared pointers), so a scene component may keep a
// reference to one entry while the list grows or other entries leave it.
#include <memory>
#include <type_traits>
#include <vector>

namespace hg {

template <class T>
using List = std::vector<std::shared_ptr<T>>;

namespace fields_detail {
struct Probe {
  template <class F>
  void operator()(const char*, F&) {}
};
}  // namespace fields_detail

// A type that lists its stored keys.
template <class T>
concept StoredRecord = requires(T& t, fields_detail::Probe& p) { t.Fields(p); };

// A record stored together with the name of its concrete kind ("$type"), so a list of the
// base kind reads back with every entry of its own kind. The base provides:
//   virtual const char* StoredType() const;
//   static std::shared_ptr<Base> CreateStored(std::string_view type);   // nullptr: unknown
template <class T>
concept PolymorphicRecord = StoredRecord<T> && requires(const T& t) {
  { t.StoredType() };
  { T::CreateStored("") };
};

}  // namespace hg
