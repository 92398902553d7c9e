#pragma once
// Reading a stored record: an unreadable one is never destroyed. Its text is
// copied under a key of its own, the log says where, and the caller goes on
// as for an absent record.
#include <optional>
#include <string>

#include "engine/Store.h"

namespace stored_record {

/// Copies `text` under a key not yet taken, so no earlier copy is
/// overwritten; a text kept already is not copied again (a record that the
/// game does not replace at once is read, and found unreadable, at every
/// launch). Returns the key that holds it.
inline std::string KeepAside(wl::Store& store, const std::string& key, const std::string& text) {
  std::string aside = key + ".unreadable";
  for (int n = 2; store.HasKey(aside); ++n) {
    if (store.GetString(aside) == text && store.strings().count(aside)) return aside;
    aside = key + ".unreadable-" + std::to_string(n);
  }
  store.SetString(aside, text);
  return aside;
}

/// Loads the record `R` (with `R::FromJson(text, &why)`) stored under `key`.
/// `fresh` names what the game starts from instead ("a new card list").
template <class R>
std::optional<R> Load(wl::Store& store, const std::string& key, const wl::LogSink& log, const char* fresh) {
  if (!store.HasKey(key)) return std::nullopt;
  std::string text, why;
  if (store.ints().count(key)) {
    text = std::to_string(store.GetInt(key));
    why = "it holds a number, not the record's text";
  } else {
    text = store.GetString(key);
    if (text.empty()) return std::nullopt;
    if (auto r = R::FromJson(text, &why)) return r;
  }
  const std::string aside = KeepAside(store, key, text);
  if (log)
    log("Stored \"" + key + "\" in " + store.FilePath() + " cannot be read (" + why + "); kept its text under \"" +
        aside + "\" and started from " + fresh + ".");
  return std::nullopt;
}

}  // namespace stored_record
