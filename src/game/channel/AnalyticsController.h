#pragma once
// The run's analytics reporter. One instance lives for the whole process (the
// first one created; later copies remove their own object), and its counters
// live in memory only: they are reported when the application quits, so
// nothing resets them when a level restarts or the start screen returns.
#include <map>
#include <string>
#include <string_view>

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

  // Event names, as the analytics dashboard has always counted them.
  static constexpr const char* kWatchedAds = "广告完整观看次数";
  static constexpr const char* kExitWithoutPlayed = "退出而未进入任意关卡次数";
  static constexpr const char* kDeadTimes = "退出时死亡次数大于等于3的次数";
  static constexpr const char* kDistance = "退出时路程曾大于等于30的次数";

  void Start() override;
  void OnApplicationQuit() override;
  const wl::MethodTable& methods() const override;

  /// A rewarded video has paid out: counted at once, not at quit.
  static void WatchedAds(wl::Engine& engine);
  void CheckExitWithoutPlayed();
  void CheckDeadTimes();
  void CheckDistance();

 private:
  static void Send(wl::Engine& engine, const char* event);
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
