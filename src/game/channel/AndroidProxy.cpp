/*
 * Claims the first proxy object for the process, stores the activity bridge for the one channel
 * that matches the package name, and forwards named messages to static game functions.
 */
#include "game/channel/AndroidProxy.h"

#include "engine/Bridge.h"
#include "engine/Platform.h"
#include "game/channel/AnalyticsController.h"
#include "game/channel/Channels.h"
#include "game/progress/GemController.h"
#include "game/progress/Global.h"

wl::ChannelBridge* AndroidProxy::CurrentActivity(wl::Engine& engine) { return &engine.Get<wl::ChannelBridge>(); }

void AndroidProxy::Awake() {
  (void)resetRegistered_;
  if (instance) {
    if (instance.get() != &gameObject()) engine().Destroy(gameObject());
    return;
  }
  instance.Reset(&gameObject());
  engine().KeepOnLoad(gameObject());
  // At most one of the two pointers is set; under any other package name both stay null, so users
  // must test them.
  if (Global::PackageName == channel::kM4399)
    joM4399 = CurrentActivity(engine());
  else if (Global::PackageName == channel::kMeizu)
    joMeizu = CurrentActivity(engine());
}

const wl::MethodTable& AndroidProxy::methods() const {
  // The lambdas adapt static functions that need the engine to the table's form and drop the text
  // argument.
  static const auto table = wl::MethodTable::Of<AndroidProxy>({
      {"Add3Gem", [](AndroidProxy& p, std::string_view) { GemController::Add3Gem(p.engine()); }},
      {"WatchedAds", [](AndroidProxy& p, std::string_view) { AnalyticsController::WatchedAds(p.engine()); }},
  });
  return table;
}
