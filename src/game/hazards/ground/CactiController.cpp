/*
 * Starts a throw when the character's collider hits the cactus, then steps it to its end from
 * FixedUpdate. The colliding and collided flags carry the throw's progress between the two
 * helpers, so both must start false.
 */
#include "game/hazards/ground/CactiController.h"

#include "game/hazards/ground/ThrowOff.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"

void CactiController::Start() {
  player.Reset(PlayerChooser::ChoosePlayer(engine()));
  playerController.Reset(player ? player->GetComponent<PlayerController>() : nullptr);
  playerCollider.Reset(player ? player->GetComponent<wl::Collider>() : nullptr);
  colliding = false;
  collided = false;
}

void CactiController::FixedUpdate() {
  if (playerController) ground::ThrowOffStep(*playerController, colliding, collided, "Cacti");
}

void CactiController::OnCollisionEnter(const wl::Collision& c) {
  // The character's own collider, not its puff or anything else it carries.
  if (!playerCollider || c.collider != playerCollider.get() || !playerController) return;
  // Only colliding is handed over here; collided is left to ThrowOffStep.
  ground::ThrowOff(*playerController, transform().position().x, colliding);
}
