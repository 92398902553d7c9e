/*
 * Deactivates its own object when called by name; the object is not destroyed, so it can be shown
 * again.
 */
#include "game/progress/ShowAdsFailedController.h"

#include "engine/Object.h"

void ShowAdsFailedController::DisableShowAdsFailed() { gameObject().SetActive(false); }

const wl::MethodTable& ShowAdsFailedController::methods() const {
  static const auto table = wl::MethodTable::Of<ShowAdsFailedController>({
      {"DisableShowAdsFailed", &ShowAdsFailedController::DisableShowAdsFailed},
  });
  return table;
}
