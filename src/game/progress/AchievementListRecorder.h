#pragma once
// The achievement cards found so far, stored as compact JSON under
// "AchievementListRecorder". The member order is part of the stored text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"
#include "engine/Store.h"

struct AchievementListRecorder {
  /// Names of the cards found, in the order found (also the order of the list's buttons).
  std::vector<std::string> cardsName;
  /// Parallel to cardsName: the card's reward has not been taken yet.
  std::vector<bool> cardsClickable;
  /// How many entries of cardsClickable are true; drives the new-card mark.
  int newCardNumber = 0;

  /// What a first launch starts from: the two placeholder cards, both new.
  static AchievementListRecorder Initial();

  std::string ToJson() const;
  /// Nothing for empty text or text that is not such a record (not JSON, a
  /// member missing or of the wrong kind, or the two lists of unequal length,
  /// which the card list could not show); `error` then says why.
  static std::optional<AchievementListRecorder> FromJson(std::string_view text, std::string* error = nullptr);

  /// The record stored under "AchievementListRecorder"; nothing when there is
  /// none, as on a first launch. A stored value that cannot be read is never
  /// lost: it is copied to "AchievementListRecorder.unreadable" (or
  /// ".unreadable-2", "-3", ... when that is taken), `log` says so once, and
  /// the result is nothing, as for an absent record, so the caller goes on
  /// from Initial() and stores it.
  static std::optional<AchievementListRecorder> Load(wl::Store& store, const wl::LogSink& log);

  /// Finds a card: unless it is in the record already, the placeholders go
  /// (DisableTwoTestCards), the card is appended as clickable and counted as
  /// new, the record is stored and Global::AchievementSound plays.
  void EnableCard(const std::string& name, wl::Store& store);
  /// While the record still holds the two placeholders: uncounts the
  /// clickable ones and clears both lists. The caller stores.
  void DisableTwoTestCards();
  bool Has(std::string_view name) const;

  /// The process-wide record. Loaded from the store the first time a run asks
  /// for it (a first launch starts from Initial() and stores it), so a scene
  /// entered straight after launch finds the same record the start screen would.
  static AchievementListRecorder& Process(wl::Store& store, const wl::LogSink& log);
  /// Replaces the process-wide record (the start screen's list reloads it on every visit).
  static void SetProcess(AchievementListRecorder r);

  friend bool operator==(const AchievementListRecorder&, const AchievementListRecorder&) = default;
};

WL_JSON_RECORD(AchievementListRecorder, cardsName, cardsClickable, newCardNumber)
