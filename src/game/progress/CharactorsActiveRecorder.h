#pragma once
// The characters unlocked so far, stored as compact JSON under "CharactorsActive".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"

struct CharactorsActiveRecorder {
  /// Names of the unlocked characters, in the order of unlocking.
  std::vector<std::string> charactorsName;

  /// What a first launch starts from: only the green hat boy.
  static CharactorsActiveRecorder Initial();

  std::string ToJson() const;
  /// Nothing for empty text or text that is not such a record.
  static std::optional<CharactorsActiveRecorder> FromJson(std::string_view text);

  friend bool operator==(const CharactorsActiveRecorder&, const CharactorsActiveRecorder&) = default;
};

WL_JSON_RECORD(CharactorsActiveRecorder, charactorsName)
