/*
 * On the day's first login, makes an already found card clickable again and saves the record.
 * Global::TodayLoginTimes must be counted before Start reads it.
 */
#include "game/progress/TenGemsPerDayCardController.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/UI.h"
#include "game/progress/AchievementListRecorder.h"
#include "game/progress/Global.h"
#include "game/progress/StoredKeys.h"

void TenGemsPerDayCardController::Start() {
  if (Global::TodayLoginTimes != 1) return;
  wl::Store& store = engine().Get<wl::Platform>().store();
  AchievementListRecorder& record =
      AchievementListRecorder::Process(store, [this](const std::string& m) { engine().Log(m); });
  const auto it = std::find(record.cardsName.begin(), record.cardsName.end(), "TenGemsPerDayCard");
  if (it == record.cardsName.end()) return;
  if (auto* b = gameObject().GetComponent<wl::Button>()) b->interactable = true;
  // cardsName and cardsClickable run in parallel: one index serves both.
  const size_t i = static_cast<size_t>(it - record.cardsName.begin());
  // Counted as new only when it turns clickable, so a card still waiting is not counted twice.
  if (!record.cardsClickable[i]) {
    record.cardsClickable[i] = true;
    ++record.newCardNumber;
  }
  store.SetString(StoredKeys::AchievementListRecorder, record.ToJson());
}
