#pragma once
// JSON for plain records: compact text, members in the order the record
// declares them, e.g. {"cardsName":["A"],"cardsClickable":[true],"newCardNumber":1}.
//
//   struct Card { std::string name; bool clickable; };
//   WL_JSON_RECORD(Card, name, clickable)          // same namespace as Card
//   std::string text = wl::DumpRecord(card);
//   std::optional<Card> back = wl::ParseRecord<Card>(text, &error);
//
// nlohmann's own NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE only serves nlohmann::json,
// whose objects sort their members; WL_JSON_RECORD works with any basic_json,
// ordered_json included, so the declared order survives.
#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace wl {

using OrderedJson = nlohmann::ordered_json;

/// Whether the JSON `text` nests lists and objects deeper than `limit`,
/// found without parsing it: text refused on this never meets a parser,
/// printer, copy or destructor, several of which recurse once per level.
inline bool JsonNestsDeeperThan(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

/// Records are flat; ParseRecord refuses text nested deeper than this.
constexpr int kMaxRecordDepth = 32;

namespace json_detail {

/// What ParseRecord reports for a record that is JSON but not the right one.
struct RecordError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// nlohmann's messages start with "[json.exception.type_error.302] "; the tag
// helps no one reading a log.
inline std::string Plain(const char* what) {
  std::string_view s = what;
  if (!s.empty() && s.front() == '[') {
    size_t close = s.find("] ");
    if (close != std::string_view::npos) s.remove_prefix(close + 2);
  }
  return std::string(s);
}

template <class J, class T>
void ReadMember(const J& j, const char* name, T& out) {
  if (!j.is_object()) throw RecordError(std::string("expected an object, found ") + j.type_name());
  auto it = j.find(name);
  if (it == j.end()) throw RecordError(std::string("missing member \"") + name + "\"");
  try {
    it->get_to(out);
  } catch (const RecordError& e) {
    throw RecordError(std::string("in \"") + name + "\": " + e.what());
  } catch (const nlohmann::json::exception& e) {
    throw RecordError(std::string("member \"") + name + "\": " + Plain(e.what()));
  }
}

}  // namespace json_detail
}  // namespace wl

#define WL_JSON_DETAIL_TO(m) wl_json_j[#m] = wl_json_t.m;
#define WL_JSON_DETAIL_FROM(m) ::wl::json_detail::ReadMember(wl_json_j, #m, wl_json_t.m);

/// Defines to_json/from_json for the plain record `Type` and its listed
/// members, for every nlohmann basic_json. Use it in `Type`'s namespace. Reading
/// requires every member; extra members are ignored.
#define WL_JSON_RECORD(Type, ...)                                                                          \
  template <class WlJson, std::enable_if_t<::nlohmann::detail::is_basic_json<WlJson>::value, int> = 0>    \
  inline void to_json(WlJson& wl_json_j, const Type& wl_json_t) {                                         \
    wl_json_j = WlJson::object();                                                                        \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(WL_JSON_DETAIL_TO, __VA_ARGS__))                             \
  }                                                                                                        \
  template <class WlJson, std::enable_if_t<::nlohmann::detail::is_basic_json<WlJson>::value, int> = 0>    \
  inline void from_json(const WlJson& wl_json_j, Type& wl_json_t) {                                       \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(WL_JSON_DETAIL_FROM, __VA_ARGS__))                           \
  }

namespace wl {

/// Reads a record from JSON text. Never throws: on text that is not JSON,
/// nests deeper than kMaxRecordDepth, lacks a member, or has one of the
/// wrong type, returns nullopt and, when `error` is given, says why.
template <class T>
std::optional<T> ParseRecord(std::string_view text, std::string* error = nullptr) {
  auto fail = [&](std::string why) -> std::optional<T> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (JsonNestsDeeperThan(text, kMaxRecordDepth))
    return fail("it nests deeper than " + std::to_string(kMaxRecordDepth) + " levels");
  try {
    OrderedJson j = OrderedJson::parse(text.begin(), text.end());
    T value{};
    j.get_to(value);
    if (error) error->clear();
    return value;
  } catch (const json_detail::RecordError& e) {
    return fail(e.what());
  } catch (const nlohmann::json::parse_error& e) {
    return fail("not JSON: " + json_detail::Plain(e.what()));
  } catch (const std::exception& e) {
    return fail(json_detail::Plain(e.what()));
  }
}

/// The record as compact JSON, members in declared order. Text that is not
/// UTF-8 is written with U+FFFD in its place rather than throwing.
template <class T>
std::string DumpRecord(const T& value) {
  OrderedJson j = value;
  return j.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace wl
