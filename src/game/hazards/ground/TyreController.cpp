/*
 * Runs the tyre one fixed step at a time: a circle probe refreshes three contact flags, then the
 * horizontal distance to the character decides whether the tyre hides, rolls or is left alone. The
 * probe goes first so that the kill, the plane strike and the rumble act on this step's contacts.
 */
#include "game/hazards/ground/TyreController.h"

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "game/hazards/ground/GroundHazard.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"

void TyreController::Start() {
  physics_ = &engine().Get<wl::Physics>();
  body.Reset(gameObject().GetComponent<wl::Body>());
  // Hanging still until the character comes near.
  if (body && body->simulated()) body->SetSimulated(false);
  colliderCheckRadius = 0.46f;
  collidedPlayer = false;
  collidedPlane = false;
  firstCollidePlane = true;
  onGround = false;
  player.Reset(PlayerChooser::ChoosePlayer(engine()));
  playerController.Reset(player ? player->GetComponent<PlayerController>() : nullptr);
  planeBody.Reset(plane ? plane->GetComponent<wl::Body>() : nullptr);
}

void TyreController::FixedUpdate() {
  CheckCollide();
  CheckPlayerInRange();
}

void TyreController::CheckCollide() {
  // Without a probe point the flags stay false from Start on: the tyre still rolls but touches
  // nothing.
  if (!colliderCheck || !physics_) return;
  // The three questions share one walk of the broad phase.
  const uint32_t masks[] = {whatIsCollider, whatIsCollider2, whatIsGround};
  // Bit i answers masks[i], so the tests below must follow the array's order: 5 (binary 101) means
  // character and ground, but not plane.
  const uint32_t hit = physics_->OverlapCircleMasks(colliderCheck->transform().position(), colliderCheckRadius, masks, 3);
  collidedPlayer = (hit & 1u) != 0;
  collidedPlane = (hit & 2u) != 0;
  onGround = (hit & 4u) != 0;
}

void TyreController::CheckPlayerInRange() {
  if (!player) return;
  switch (ground::CheckRange(ground::Dx(transform(), player->transform()), kBehind, kWake)) {
    case ground::Range::Behind:
      // Hidden, not removed: a hidden tyre runs no further steps.
      gameObject().SetActive(false);
      break;
    case ground::Range::Near:
      if (body && !body->simulated()) body->SetSimulated(true);
      if (collidedPlayer && playerController) playerController->Dead("Tyre");
      // Contact can last many steps; the latch lets only the first one count, turning a vertical
      // velocity of 1 into -1.
      if (collidedPlane && firstCollidePlane) {
        firstCollidePlane = false;
        if (planeBody) planeBody->SetVelocity(planeBody->velocity() + wl::Vec2{0, -kPlaneKnock});
      }
      if (onGround && tyreSound && !tyreSound->isPlaying()) tyreSound->Play();
      // Only the horizontal part is overwritten, so falling carries on undisturbed.
      if (body) body->SetVelocity({-kRollSpeed, body->velocity().y});
      break;
    case ground::Range::Far: break;
  }
}

void TyreController::Describe(wl::Fields& f) {
  f.Object("plane", plane);
  f.Ref("tyreSound", tyreSound);
  f.Object("colliderCheck", colliderCheck);
  f.Mask("whatIsCollider", whatIsCollider);
  f.Mask("whatIsCollider2", whatIsCollider2);
  f.Mask("whatIsGround", whatIsGround);
}
