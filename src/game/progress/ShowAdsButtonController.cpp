#include "game/progress/ShowAdsButtonController.h"

#include "engine/Fields.h"
#include "game/channel/AdsController.h"

void ShowAdsButtonController::OnShowAdsButtonClick() {
  AdsController::RequestRewardedVideo(engine(), showAdsFailed.get());
}

void ShowAdsButtonController::Describe(wl::Fields& f) { f.Object("showAdsFailed", showAdsFailed); }

bool ShowAdsButtonController::Invoke(std::string_view method, std::string_view) {
  if (method == "OnShowAdsButtonClick") return OnShowAdsButtonClick(), true;
  return false;
}
