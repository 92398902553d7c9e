/*
 * Each fixed step first sets the car's speed and engine sound from its distance to the character,
 * then probes a box at the bumper for a touch. `firstCollide` carries over between steps, so a
 * touch lasting many steps counts once. Without a character the range test does nothing, though
 * the probe still runs.
 */
#include "game/hazards/ground/LittleCarController.h"

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/Sequence.h"
#include "game/hazards/ground/GroundHazard.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"

void LittleCarController::Start() {
  physics_ = &engine().Get<wl::Physics>();
  colliderCheckSize = {0.1f, 0.2f};
  collided = false;
  player.Reset(PlayerChooser::ChoosePlayer(engine()));
  playerController.Reset(player ? player->GetComponent<PlayerController>() : nullptr);
  playerTransform = player;
  body.Reset(gameObject().GetComponent<wl::Body>());
  carTransform.Reset(&gameObject());
  firstCollide = true;
}

void LittleCarController::FixedUpdate() {
  CheckPlayerInRange();
  // Removed by the range check: it takes effect after this step.
  CheckCollide();
}

void LittleCarController::CheckPlayerInRange() {
  if (!playerTransform) return;
  const float dx = ground::Dx(transform(), playerTransform->transform());
  switch (ground::CheckRange(dx, kBehind, kWake)) {
    case ground::Range::Behind:
      engine().Destroy(gameObject());
      break;
    case ground::Range::Near:
      // Past the character the hum is not cut off, only no longer restarted: at dx = 3 it starts
      // again when it ends, at dx = -2 it doesn't.
      if (dx > kEngineUntil && littleCarSound && !littleCarSound->isPlaying()) littleCarSound->Play();
      // Set anew on each near step, so any vertical speed is wiped too.
      if (body) body->SetVelocity({-kDriveSpeed, 0});
      break;
    case ground::Range::Far: break;
  }
}

void LittleCarController::CheckCollide() {
  if (!colliderCheck || !physics_) return;
  collided = physics_->AnyOverlapBox(colliderCheck->transform().position(), colliderCheckSize, 0, whatIsCollider);
  if (!collided) {
    // Only a step with the probe clear arms the next hit.
    firstCollide = true;
    return;
  }
  if (!firstCollide) return;
  Shock();
  if (playerController) playerController->Dead("LittleCar");
  firstCollide = false;
  if (collideSound) collideSound->Play();
}

void LittleCarController::Shock() {
  if (!shock) return;
  shock->SetActive(true);
  StartSequence().Wait(kShockSeconds).Then([this] {
    // The flash object may be gone once the wait ends, so the handle is tested again.
    if (shock) shock->SetActive(false);
  });
}

void LittleCarController::Describe(wl::Fields& f) {
  f.Object("colliderCheck", colliderCheck);
  f.Mask("whatIsCollider", whatIsCollider);
  f.Ref("littleCarSound", littleCarSound);
  f.Ref("collideSound", collideSound);
  f.Object("shock", shock);
}
