/*
 * Holds process-wide settings and counts the logins of the current day. Awake fills in the
 * achievement sound, the package name and the login count, which other code reads through the
 * static members.
 */
#include "game/progress/Global.h"

#include <cstdio>

#include "engine/Engine.h"
#include "engine/Platform.h"
#include "game/progress/StoredKeys.h"

bool Global::SoundEnabled = true;
bool Global::AdsInitialized = false;
wl::Handle<wl::AudioSource> Global::AchievementSound;
std::string Global::PackageName;
int Global::TodayLoginTimes = 0;

namespace {
const bool kResetRegistered = [] {
  wl::RegisterStaticReset([] {
    // Repeats the initial values above; the two lists have to change together.
    Global::SoundEnabled = true;
    Global::AdsInitialized = false;
    Global::AchievementSound.Reset();
    Global::PackageName.clear();
    Global::TodayLoginTimes = 0;
  });
  return true;
}();
}  // namespace

void Global::Awake() {
  (void)kResetRegistered;
  wl::GameObject* holder = engine().Find("AchievementSound");
  // Falls back to inactive objects; if neither search finds a holder, the handle is null and
  // CardClick plays nothing.
  if (!holder) holder = engine().FindIncludingInactive("AchievementSound");
  AchievementSound.Reset(holder ? holder->GetComponent<wl::AudioSource>() : nullptr);
  PackageName = engine().Get<wl::Platform>().build().PackageName();
  TodayLoginTimes = GetTodayLoginTimes();
}

// Counts as well as reads: each call adds a login, so a stored 2 for today becomes 3, and a new
// day starts at 1.
int Global::GetTodayLoginTimes() {
  auto& platform = engine().Get<wl::Platform>();
  wl::Store& store = platform.store();
  const std::string today = FormatDate(platform.device().Today());
  // Plain text equality on purpose: a changed clock or time zone simply starts a new day.
  if (store.HasKey(StoredKeys::PreviousLoginDate) && store.GetString(StoredKeys::PreviousLoginDate) == today) {
    const int times = store.GetInt(StoredKeys::TodayLoginTimes) + 1;
    store.SetInt(StoredKeys::TodayLoginTimes, times);
    return times;
  }
  store.SetString(StoredKeys::PreviousLoginDate, today);
  store.SetInt(StoredKeys::TodayLoginTimes, 1);
  return 1;
}

std::string Global::FormatDate(const wl::LocalDate& d) {
  char buf[32];
  // Zero padding gives each date one spelling, which the text comparison above depends on.
  std::snprintf(buf, sizeof buf, "%04d:%02d:%02d", d.year, d.month, d.day);
  return buf;
}
