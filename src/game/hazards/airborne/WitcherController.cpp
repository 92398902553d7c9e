/*
 * Patrols to random points around the starting x while awake, and throws the character away on
 * contact, taking a gem if there is one. Hit() switches control off and sets `colliding`;
 * FixedUpdate() then waits for the character to leave the ground and land before switching it on
 * again. Patrol and wait share the same step, and both run only while `alive` is set.
 */
#include "game/hazards/airborne/WitcherController.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/Physics.h"
#include "game/hazards/airborne/AirborneHazard.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"
#include "game/progress/GemController.h"
#include "game/progress/GemInGameController.h"

void WitcherController::Start() {
  player.Reset(PlayerChooser::ChoosePlayer(engine()));
  playerController.Reset(player ? player->GetComponent<PlayerController>() : nullptr);
  playerTransform = player;
  witcherTransform.Reset(&gameObject());
  originalPositionX = transform().position().x;
  colliding = false;
  collided = false;
  alive = false;
  // Needs `originalPositionX` from above, since each target is drawn around it.
  GetRandomTargetPositionX();
}

// Targets are measured from the starting x, not the current one, so the patrol never wanders off.
// A target equal to the current x leaves the facing as it is.
void WitcherController::GetRandomTargetPositionX() {
  targetPositionX = originalPositionX + random().Range(-kPatrolHalfWidth, kPatrolHalfWidth);
  // Drawn facing left; mirrored while she rides to the right.
  const float x = transform().position().x;
  const wl::Vec2 s = transform().localScale();
  if (targetPositionX < x) transform().SetLocalScale({1, s.y});
  else if (targetPositionX > x) transform().SetLocalScale({-1, s.y});
}

void WitcherController::CheckPlayerInRange() {
  if (!playerTransform) return;
  switch (airborne::CheckRange(airborne::Dx(gameObject(), *playerTransform), kBehind, kWake)) {
    case airborne::Range::Behind: alive = false; break;
    case airborne::Range::Near: alive = true; break;
    case airborne::Range::Far: break;
  }
}

void WitcherController::FixedUpdate() {
  CheckPlayerInRange();
  if (!alive) return;

  const wl::Vec2 p = transform().position();
  if (p.x != targetPositionX) {
    const float step = kSpeed * engine().time().fixedDeltaTime;
    // The clamp makes her land exactly on the target, which the comparison above relies on. From
    // 4.9 towards 5 with a step of 0.2, the smaller of 5.1 and 5 is taken; the next step then
    // finds the two equal and draws a new target.
    const float x = targetPositionX > p.x ? std::min(p.x + step, targetPositionX) : std::max(p.x - step, targetPositionX);
    transform().SetPosition({x, p.y});
  } else {
    GetRandomTargetPositionX();
  }

  if (!playerController) return;
  // A second hit in the air sets `colliding` again while `collided` may still be set; this branch
  // goes first, so the wait simply starts over.
  if (colliding) {
    if (!playerController->onGround) {
      colliding = false;
      collided = true;
    }
  } else if (collided && playerController->onGround) {
    collided = false;
    playerController->canMove = true;
  }
}

void WitcherController::OnCollisionEnter(const wl::Collision& c) {
  if (player && c.gameObject == player.get()) Hit();
}

void WitcherController::Hit() {
  // A dead character is left alone, so it loses neither control nor a gem here.
  if (!playerController || playerController->onDeadState) return;
  if (witcherSound) witcherSound->Play();
  playerController->canMove = false;
  if (wl::Body* body = playerController->body.get()) {
    body->SetVelocity({0, 0});
    // Away from her, on whichever side the character came from.
    const bool fromLeft = playerController->transform().position().x - transform().position().x <= 0;
    body->SetVelocity({fromLeft ? -kThrowX : kThrowX, kThrowY});
  }
  colliding = true;
  // The count stops at 0, and a hit without gems stores nothing. The number is lowered before
  // Store() and the text update run.
  if (GemController::Number > 0) {
    GemController::Number -= 1;
    GemController::Showed = false;
    GemController::Store(engine());
    if (gemInGameController) gemInGameController->UpdateNumberText();
  }
}

void WitcherController::Describe(wl::Fields& f) {
  f.Ref("gemInGameController", gemInGameController);
  f.Ref("witcherSound", witcherSound);
}
