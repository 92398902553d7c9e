/*
 * Keeps the glare on the character's first child, found once in Start and followed in each fixed
 * step, until the animation raises Disable.
 */
#include "game/hazards/ground/BlinderController.h"

#include "engine/Engine.h"
#include "game/player/PlayerChooser.h"

void BlinderController::Start() {
  wl::GameObject* player = PlayerChooser::ChoosePlayer(engine());
  view_.Reset(player && player->transform().childCount() > 0 ? player->GetChild(0) : nullptr);
  CoverTheView();
}

// Moves the glare as soon as it is shown, not one fixed step later; before Start has found the
// view this does nothing.
void BlinderController::OnEnable() { CoverTheView(); }

void BlinderController::FixedUpdate() { CoverTheView(); }

void BlinderController::CoverTheView() {
  if (view_) transform().SetPosition(view_->transform().position());
}

void BlinderController::Disable() { gameObject().SetActive(false); }

const wl::MethodTable& BlinderController::methods() const {
  static const auto table = wl::MethodTable::Of<BlinderController>({
      {"Disable", &BlinderController::Disable},
  });
  return table;
}
