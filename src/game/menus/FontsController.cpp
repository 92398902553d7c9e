#include "game/menus/FontsController.h"

#include "engine/Engine.h"
#include "engine/UI.h"

void FontsController::Start() {
  fontTransform = &transform();
  // Its place within its parent, so a parent that moves (the ribbon's own
  // wobble) carries the trembling text along.
  originalPosition = fontTransform->localPosition();
  unit_ = gameObject().GetComponent<wl::RectTransform>() ? kCanvasPixelsPerUnit : 1;
}

void FontsController::FixedUpdate() {
  if (!fontTransform) return;
  wl::Random& random = this->random();
  const float a = random.Range(-kReach, kReach);
  const float b = random.Range(-kReach, kReach);
  fontTransform->SetLocalPosition({originalPosition.x + a * unit_, originalPosition.y + b * unit_});
}
