/*
 * Holds the cat one unit to the left of the character, at the height difference measured once in
 * Start().
 */
#include "game/hazards/airborne/FlysController.h"

void FlysController::Start() {
  CatsController::Start();
  if (playerTransform) diffPosY = transform().position().y - playerTransform->transform().position().y;
}

void FlysController::FollowPlayer() {
  if (!playerTransform) return;
  const wl::Vec2 p = playerTransform->transform().position();
  transform().SetPosition({p.x - 1, p.y + diffPosY});
}
