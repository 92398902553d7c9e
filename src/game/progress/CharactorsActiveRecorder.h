#pragma once
// The characters unlocked so far, stored as compact JSON under "CharactorsActive".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"
#include "engine/Store.h"

struct CharactorsActiveRecorder {
  /// Names of the unlocked characters, in the order of unlocking.
  std::vector<std::string> charactorsName;

  /// What a first launch starts from: only the green hat boy.
  static CharactorsActiveRecorder Initial();

  std::string ToJson() const;
  /// Nothing for empty text or text that is not such a record; `error` then says why.
  static std::optional<CharactorsActiveRecorder> FromJson(std::string_view text, std::string* error = nullptr);

  /// The record stored under "CharactorsActive"; nothing when there is none.
  /// A stored value that cannot be read is never lost: it is copied to
  /// "CharactorsActive.unreadable" (or ".unreadable-2", "-3", ... when that is
  /// taken), `log` says so once, and the result is nothing, as for an absent
  /// record, so the caller goes on from Initial() and stores it.
  static std::optional<CharactorsActiveRecorder> Load(wl::Store& store, const wl::LogSink& log);

  /// Unlocks a character: appended unless it is in already, then stored.
  void EnableCharactor(const std::string& name, wl::Store& store);
  bool Has(std::string_view name) const;

  /// The process-wide record, loaded the first time a run asks for it (a first
  /// launch starts from Initial() and stores it).
  static CharactorsActiveRecorder& Process(wl::Store& store, const wl::LogSink& log);
  static void SetProcess(CharactorsActiveRecorder r);

  friend bool operator==(const CharactorsActiveRecorder&, const CharactorsActiveRecorder&) = default;
};

WL_JSON_RECORD(CharactorsActiveRecorder, charactorsName)
