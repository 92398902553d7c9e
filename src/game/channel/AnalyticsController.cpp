/*
 * Keeps one reporter for the process, opens the analytics session and turns run-wide counters into
 * events. The counters are static, so other code can write them without holding the instance; at
 * quit each check compares its counter and sends at most one event. Every event takes its
 * parameters from the shared map filled in Start.
 */
#include "game/channel/AnalyticsController.h"

#include "engine/Analytics.h"
#include "engine/Json.h"
#include "engine/Platform.h"
#include "game/channel/Channels.h"
#include "game/progress/Global.h"

void AnalyticsController::Start() {
  (void)resetRegistered_;
  // A later copy must return before the lines below, or it would zero the counts gathered so far
  // and start the service again.
  if (TheFirstObject) {
    if (TheFirstObject.get() != &gameObject()) engine().Destroy(gameObject());
    return;
  }
  TheFirstObject.Reset(&gameObject());
  engine().KeepOnLoad(gameObject());
  dic["IntValue"] = 1;
  GamePlayed = false;
  DeadTimes = 0;
  DistanceGreaterThan30 = false;
  auto& analytics = engine().Get<wl::AnalyticsService>();
  analytics.Start(engine().Get<wl::Platform>().build().AnalyticsAppId(),
                  channel::AnalyticsChannelName(Global::PackageName));
  analytics.SetAccount(analytics.deviceId());
}

void AnalyticsController::Send(wl::Engine& engine, const char* event) {
  wl::OrderedJson params = wl::OrderedJson::object();
  // The map is read at send time, so an event sent before the first Start has run carries no
  // parameters.
  for (const auto& [name, value] : dic) params[name] = value;
  engine.Get<wl::AnalyticsService>().Event(event, params);
}

void AnalyticsController::WatchedAds(wl::Engine& engine) { Send(engine, kWatchedAds); }

void AnalyticsController::CheckExitWithoutPlayed() {
  if (!GamePlayed) Send(engine(), kExitWithoutPlayed);
}

void AnalyticsController::CheckDeadTimes() {
  // Two deaths send nothing; three or seven send the same single event, without the count.
  if (DeadTimes >= 3) Send(engine(), kDeadTimes);
}

void AnalyticsController::CheckDistance() {
  if (DistanceGreaterThan30) Send(engine(), kDistance);
}

void AnalyticsController::OnApplicationQuit() {
  // Only the kept instance reports; a copy that has not yet removed itself stays quiet.
  if (TheFirstObject.get() != &gameObject()) return;
  // The checks come before EndSession so that their events still belong to the session.
  CheckExitWithoutPlayed();
  CheckDeadTimes();
  CheckDistance();
  engine().Get<wl::AnalyticsService>().EndSession();
}

const wl::MethodTable& AnalyticsController::methods() const {
  static const auto table = wl::MethodTable::Of<AnalyticsController>({
      {"CheckExitWithoutPlayed", &AnalyticsController::CheckExitWithoutPlayed},
      {"CheckDeadTimes", &AnalyticsController::CheckDeadTimes},
      {"CheckDistance", &AnalyticsController::CheckDistance},
  });
  return table;
}
