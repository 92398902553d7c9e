#include "game/hazards/ground/BlinderController.h"

#include "engine/Object.h"

void BlinderController::Disable() { gameObject().SetActive(false); }

const wl::MethodTable& BlinderController::methods() const {
  static const auto table = wl::MethodTable::Of<BlinderController>({
      {"Disable", &BlinderController::Disable},
  });
  return table;
}
