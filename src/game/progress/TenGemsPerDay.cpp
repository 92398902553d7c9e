/*
 * Removes a pickup whose card is already recorded, and otherwise records the card when the
 * character touches it.
 */
#include "game/progress/TenGemsPerDay.h"

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Platform.h"
#include "game/progress/AchievementListRecorder.h"

void TenGemsPerDay::Start() {
  wl::Store& store = engine().Get<wl::Platform>().store();
  if (AchievementListRecorder::Process(store, [this](const std::string& m) { engine().Log(m); }).Has("TenGemsPerDayCard"))
    engine().Destroy(gameObject());
}

void TenGemsPerDay::OnTriggerEnter(wl::Collider& other) {
  // Destruction is only requested by Destroy, so a second contact may still arrive; this test
  // keeps it from enabling the card twice.
  if (!other.gameObject().CompareTag("Player") || gameObject().destroyRequested()) return;
  wl::Store& store = engine().Get<wl::Platform>().store();
  AchievementListRecorder::Process(store, [this](const std::string& m) { engine().Log(m); })
      .EnableCard("TenGemsPerDayCard", store);
  engine().Destroy(gameObject());
}
