#pragma once
// The run's analytics counters. They live in memory only and are reported
// when the application quits, so nothing resets them when a level restarts.
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Handle.h"

class AnalyticsController : public wl::Component {
 public:
  /// The object of the first instance; later copies remove themselves.
  static inline wl::Handle<wl::GameObject> TheFirstObject;
  /// Parameters sent with every event ("IntValue" = 1 once the first instance has started).
  static inline std::map<std::string, int> dic;
  /// Some level has been entered during this run.
  static inline bool GamePlayed = false;
  /// Deaths of the character during this run, over all levels.
  static inline int DeadTimes = 0;
  /// The distance shown in a level has reached 30 during this run.
  static inline bool DistanceGreaterThan30 = false;

 private:
  static inline const bool resetRegistered_ = [] {
    wl::RegisterStaticReset([] {
      TheFirstObject.Reset();
      dic.clear();
      GamePlayed = false;
      DeadTimes = 0;
      DistanceGreaterThan30 = false;
    });
    return true;
  }();
};
