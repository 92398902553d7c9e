#pragma once
// The process-wide values several parts of the game read: the sound switch,
// whether the advertising SDK is up, the achievement sound, the build's package
// identifier and today's login count. Creating a Global counts one login.
#include <string>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Device.h"
#include "engine/Handle.h"

class Global : public wl::Component {
 public:
  /// The start screen's sound switch; never stored, so every launch starts with sound.
  static bool SoundEnabled;
  static bool AdsInitialized;
  /// The sound source of the scene object named "AchievementSound".
  static wl::Handle<wl::AudioSource> AchievementSound;
  /// The Android package identifier of this build; the channel follows from it.
  static std::string PackageName;
  /// Logins counted today, this one included.
  static int TodayLoginTimes;

  void Awake() override;

  /// Counts this login against the stored date and returns today's count.
  int GetTodayLoginTimes();

  /// "yyyy:MM:dd", as the last login's day is stored.
  static std::string FormatDate(const wl::LocalDate& d);
};
