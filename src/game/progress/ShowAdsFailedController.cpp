#include "game/progress/ShowAdsFailedController.h"

#include "engine/Object.h"

void ShowAdsFailedController::DisableShowAdsFailed() { gameObject().SetActive(false); }

bool ShowAdsFailedController::Invoke(std::string_view method, std::string_view) {
  if (method == "DisableShowAdsFailed") return DisableShowAdsFailed(), true;
  return false;
}
