/*
 * Throws the character on contact and gives control back after the landing. The trigger starts a
 * two-stage wait that FixedUpdate() carries on: `colliding` until the character has left the
 * ground, then `collided` until it is back on it.
 */
#include "game/hazards/airborne/WaveController.h"

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "game/hazards/airborne/AirborneHazard.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"

void WaveController::Start() {
  player.Reset(PlayerChooser::ChoosePlayer(engine()));
  playerController.Reset(player ? player->GetComponent<PlayerController>() : nullptr);
  colliding = false;
  collided = false;
}

void WaveController::OnTriggerEnter(wl::Collider& other) {
  if (!airborne::IsTagged(other, "Player") || !playerController) return;
  if (hitSound) hitSound->Play();
  // Control stays off until the landing, so the flight follows the throw alone.
  playerController->canMove = false;
  if (wl::Body* body = playerController->body.get()) {
    body->SetVelocity({0, 0});
    body->SetVelocity(kThrow);
  }
  colliding = true;
}

void WaveController::FixedUpdate() {
  if (!playerController) return;
  // The character is usually still on the ground when hit. Testing for the landing straight away
  // would hand back control before the throw had lifted it, so leaving the ground has to be seen
  // first.
  if (colliding) {
    if (!playerController->onGround) {
      colliding = false;
      collided = true;
    }
  } else if (collided && playerController->onGround) {
    collided = false;
    if (wl::Body* body = playerController->body.get()) body->SetVelocity({0, 0});
    playerController->canMove = true;
  }
}

void WaveController::Describe(wl::Fields& f) { f.Ref("hitSound", hitSound); }
