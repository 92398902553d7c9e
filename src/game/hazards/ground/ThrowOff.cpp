/*
 * Carries a throw through two flags owned by the hazard: `colliding` from contact until lift-off,
 * then `collided` until landing.
 */
#include "game/hazards/ground/ThrowOff.h"

#include "game/player/PlayerController.h"

namespace ground {

void ThrowOff(PlayerController& player, float hazardX, bool& colliding) {
  player.canMove = false;
  if (player.body) {
    player.body->SetVelocity({0, 0});
    const float away = player.transform().position().x - hazardX > 0 ? kThrowSpeedX : -kThrowSpeedX;
    player.body->SetVelocity({away, kThrowSpeedY});
  }
  colliding = true;
}

void ThrowOffStep(PlayerController& player, bool& colliding, bool& collided, std::string_view killer) {
  if (colliding) {
    // Still on the ground: the throw has not lifted it yet.
    if (player.onGround) return;
    // The flags move on before Dead(), so one throw kills only once.
    colliding = false;
    collided = true;
    player.Dead(killer);
  } else if (collided) {
    if (!player.onGround) return;
    collided = false;
    // Stops the slide but keeps the vertical speed.
    if (player.body) player.body->SetVelocity({0, player.body->velocity().y});
  }
}

}  // namespace ground
