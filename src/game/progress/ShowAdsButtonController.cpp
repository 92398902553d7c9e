/*
 * Passes a click on to AdsController as a rewarded video request, along with the message object;
 * the method table is what makes the click handler reachable by name.
 */
#include "game/progress/ShowAdsButtonController.h"

#include "engine/Fields.h"
#include "game/channel/AdsController.h"

void ShowAdsButtonController::OnShowAdsButtonClick() {
  AdsController::RequestRewardedVideo(engine(), showAdsFailed.get());
}

void ShowAdsButtonController::Describe(wl::Fields& f) { f.Object("showAdsFailed", showAdsFailed); }

const wl::MethodTable& ShowAdsButtonController::methods() const {
  static const auto table = wl::MethodTable::Of<ShowAdsButtonController>({
      {"OnShowAdsButtonClick", &ShowAdsButtonController::OnShowAdsButtonClick},
  });
  return table;
}
