#pragma once
// The advertising SDK's set-up, and the rewarded-video request that both video
// buttons (the start screen's offer, the rebirth offer) make.
//
// Only the SDK channels keep an AdsController: on creation it removes its own
// object in every other build, and in an SDK build once the SDK is up, so the
// SDK is initialised once per process and its reward handler stays
// registered for the process.
#include <string_view>

#include "engine/Component.h"
#include "engine/Engine.h"

class AdsController : public wl::Component {
 public:
  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;
  const wl::MethodTable& methods() const override;

  /// Initialises the SDK with the build's app key and registers the reward handler.
  void InitAds();

  /// Asks the build's channel for a rewarded video. When none can be shown,
  /// `noVideoMessage` is shown; in builds without a video channel the reward
  /// is granted at once. The reward of a video arrives later, on the main thread.
  static void RequestRewardedVideo(wl::Engine& engine, wl::GameObject* noVideoMessage);

  /// What the game writes to the debug log in builds without a video channel.
  static constexpr const char* kNoSdkNote = "尚未接入其他广告SDK";
};
