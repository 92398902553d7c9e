/*
 * Turns parsed JSON values into strings, floats, flags and vectors, or throws. A JSON value does
 * not know its own place, so callers pass the path along with it, growing it with Join and At as
 * they descend. The typed reads check the kind before converting and never coerce. Object belongs
 * before the member lookups, which do not check for themselves that they were given an object.
 */
#pragma once
// Checked reads for the clip and controller files. Every failure throws a
// ContentError naming the file and the field path ("tracks[2].keys[0].time"),
// because the person who fixes it is looking at the JSON, not at the code.
#include <cmath>
#include <limits>
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/ContentError.h"
#include "engine/Math.h"

namespace wl::anim {

using Json = nlohmann::ordered_json;

class Reader {
 public:
  explicit Reader(const std::string& file) : file_(file) {}

  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw ContentError(file_, where, what);
  }

  // The library keeps signed, unsigned and floating-point numbers as separate types; all of them
  // land in the default case.
  static std::string Kind(const Json& j) {
    switch (j.type()) {
      case Json::value_t::null: return "null";
      case Json::value_t::boolean: return "a boolean";
      case Json::value_t::string: return "a string";
      case Json::value_t::array: return "a list";
      case Json::value_t::object: return "an object";
      case Json::value_t::discarded: return "nothing";
      default: return "a number";
    }
  }

  // An empty `where` is the root of the document, so a top-level member is "length" rather than
  // ".length".
  static std::string Join(const std::string& where, std::string_view member) {
    return where.empty() ? std::string(member) : where + "." + std::string(member);
  }
  static std::string At(const std::string& where, size_t i) { return where + "[" + std::to_string(i) + "]"; }

  void Object(const Json& j, const std::string& where) const {
    if (!j.is_object()) Fail(where, "expected an object, got " + Kind(j));
  }

  /// Refuses members outside `allowed`: a misspelt "lenght" must not pass silently.
  void OnlyMembers(const Json& j, const std::string& where, std::initializer_list<std::string_view> allowed) const {
    // Needs an object: key() on a list's iterator throws the library's own exception, without file
    // or path.
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool known = false;
      for (std::string_view a : allowed) known = known || it.key() == a;
      if (!known) Fail(Join(where, it.key()), "unknown member");
    }
  }

  // Null means absent. A member written as null is still found, so Require accepts it and the
  // typed read after it complains.
  const Json* Find(const Json& obj, std::string_view name) const {
    auto it = obj.find(std::string(name));
    return it == obj.end() ? nullptr : &*it;
  }

  const Json& Require(const Json& obj, const std::string& where, std::string_view name) const {
    const Json* j = Find(obj, name);
    if (!j) Fail(Join(where, name), "missing");
    return *j;
  }

  float Number(const Json& j, const std::string& where) const {
    if (!j.is_number()) Fail(where, "expected a number, got " + Kind(j));
    // Read as a double so the range is checked before narrowing: 1e39 is refused, while 1e-50
    // passes and becomes 0.
    const double v = j.get<double>();
    // Clips keep floats: a double beyond a float's range would become infinite there.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
      Fail(where, "expected a finite number");
    return static_cast<float>(v);
  }

  bool Bool(const Json& j, const std::string& where) const {
    if (!j.is_boolean()) Fail(where, "expected true or false, got " + Kind(j));
    return j.get<bool>();
  }

  std::string String(const Json& j, const std::string& where) const {
    if (!j.is_string()) Fail(where, "expected a string, got " + Kind(j));
    return j.get<std::string>();
  }

  std::string Name(const Json& j, const std::string& where) const {
    std::string s = String(j, where);
    if (s.empty()) Fail(where, "must not be empty");
    return s;
  }

  Vec2 Vector(const Json& j, const std::string& where) const {
    // The size test comes before the indexing. [1, "a"] fails here as "a list of 2".
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
      Fail(where, "expected [x, y], got " + (j.is_array() ? "a list of " + std::to_string(j.size()) : Kind(j)));
    return {Number(j[0], where), Number(j[1], where)};
  }

  const Json& List(const Json& j, const std::string& where) const {
    if (!j.is_array()) Fail(where, "expected a list, got " + Kind(j));
    return j;
  }

 private:
  // Only a reference: the string given to the constructor must outlive the reader.
  const std::string& file_;
};

}  // namespace wl::anim
