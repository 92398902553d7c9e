#include "game/channel/AdsController.h"

#include "engine/Ads.h"
#include "engine/Bridge.h"
#include "engine/Platform.h"
#include "game/channel/AnalyticsController.h"
#include "game/channel/AndroidProxy.h"
#include "game/channel/Channels.h"
#include "game/progress/GemController.h"
#include "game/progress/Global.h"

void AdsController::Awake() {
  if (channel::VideoSourceOf(Global::PackageName) != channel::VideoSource::kAdsSdk || Global::AdsInitialized) {
    engine().Destroy(gameObject());
    return;
  }
  engine().KeepOnLoad(gameObject());
  InitAds();
  Global::AdsInitialized = true;
}

void AdsController::InitAds() {
  wl::Engine& e = engine();
  auto& ads = e.Get<wl::RewardedVideos>();
  ads.Initialize(e.Get<wl::Platform>().build().AdsAppKey());
  // The handler outlives this component on purpose: it belongs to the SDK for
  // the whole process, as a registered callback does on the phone.
  ads.SetResultHandler([&e](bool finished, const std::string&) {
    if (!finished) return;
    GemController::Add3Gem(e);
    AnalyticsController::WatchedAds(e);
  });
}

// The SDK hears the application's lifecycle to pause and resume its own
// players; the desktop SDK only records the notices.
void AdsController::OnApplicationPause(bool paused) {
  if (auto* ads = engine().TryGet<wl::RewardedVideos>()) paused ? ads->OnPause() : ads->OnResume();
}

void AdsController::OnDestroy() {
  if (auto* ads = engine().TryGet<wl::RewardedVideos>()) ads->OnAppDestroy();
}

const wl::MethodTable& AdsController::methods() const {
  static const auto table = wl::MethodTable::Of<AdsController>({
      {"InitAds", &AdsController::InitAds},
  });
  return table;
}

void AdsController::RequestRewardedVideo(wl::Engine& e, wl::GameObject* noVideoMessage) {
  auto showMessage = [noVideoMessage] {
    if (noVideoMessage) noVideoMessage->SetActive(true);
  };
  switch (channel::VideoSourceOf(Global::PackageName)) {
    case channel::VideoSource::kAdsSdk: {
      auto& ads = e.Get<wl::RewardedVideos>();
      if (ads.IsReady())
        ads.Show();  // pays through the handler InitAds registered
      else
        showMessage();
      return;
    }
    case channel::VideoSource::kActivity: {
      wl::ChannelBridge* activity =
          Global::PackageName == channel::kM4399 ? AndroidProxy::joM4399 : AndroidProxy::joMeizu;
      // The activity pays through its "Add3Gem" message once the video has run to its end.
      if (activity && activity->CallString("CheckAds") == wl::ChannelBridge::kLoaded)
        activity->Call("ShowAds");
      else
        showMessage();
      return;
    }
    case channel::VideoSource::kNone:
      e.Get<wl::Platform>().device().DebugLog(kNoSdkNote);
      GemController::Add3Gem(e);
      AnalyticsController::WatchedAds(e);
      return;
  }
}
