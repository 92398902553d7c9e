/*
 * Walks the giant by shifting one leg a little in each fixed step while the character is in range.
 * The animation calls MoveLeftLeg and MoveRightLeg in turn, and these flip the flags that choose
 * the leg. Stamp contact is sampled first in each step, then used by the range test, which also
 * wakes the animator or destroys the giant.
 */
#include "game/hazards/ground/GiantController.h"

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "game/hazards/airborne/AirborneHazard.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"

namespace {
wl::Body* BodyOf(const wl::Handle<wl::GameObject>& o) { return o ? o->GetComponent<wl::Body>() : nullptr; }
}  // namespace

void GiantController::Start() {
  player.Reset(PlayerChooser::ChoosePlayer(engine()));
  playerTransform = player;
  playerController.Reset(player ? player->GetComponent<PlayerController>() : nullptr);
  leftLegTransform = leftLeg;
  rightLegTransform = rightLeg;
  leftShockBody.Reset(BodyOf(leftShock));
  rightShockBody.Reset(BodyOf(rightShock));
  onCollidePlayer = false;
  // The left leg leads, so there is a leg to move before the animation has raised its first event.
  onLeftLegMove = true;
  onRightLegMove = false;
  animator.Reset(gameObject().GetComponent<wl::Animator>());
  if (animator) animator->SetEnabled(false);
}

void GiantController::FixedUpdate() {
  // Must come before the range test, which would otherwise judge the kill by the previous step's
  // contact.
  CheckPlayerCollide();
  CheckPlayerInRange();
}

void GiantController::CheckPlayerCollide() {
  // A hidden stamp area has no body in the world, so it touches nothing.
  onCollidePlayer = (leftShockBody && leftShockBody->IsTouchingLayers(whatIsCollider)) ||
                    (rightShockBody && rightShockBody->IsTouchingLayers(whatIsCollider));
}

void GiantController::CheckPlayerInRange() {
  if (!playerTransform || !leftLegTransform) return;
  // Range is measured from the left leg, not from this object, whose own position is never moved
  // here. A left leg at x 5 and a character at 15.5 give -10.5, so the giant is destroyed.
  switch (airborne::CheckRange(airborne::Dx(*leftLegTransform, *playerTransform), kBehind, kWake)) {
    case airborne::Range::Behind:
      engine().Destroy(gameObject());
      break;
    case airborne::Range::Near: {
      if (animator && !animator->enabled()) animator->SetEnabled(true);
      wl::Handle<wl::GameObject>& leg = onLeftLegMove ? leftLegTransform : rightLegTransform;
      if (leg) {
        const wl::Vec2 p = leg->transform().position();
        // The stride is per step and not scaled by time: 100 fixed steps move the leg one unit
        // left, and a changed step rate changes the speed.
        leg->transform().SetPosition({p.x - kStride, p.y});
      }
      // Contact counts only in this case, so a stamp area touching the character while the giant
      // is far off does not kill.
      if (onCollidePlayer && playerController) playerController->Dead("Giant");
      break;
    }
    case airborne::Range::Far:
      break;
  }
}

// Playing the state and switching the flags belong together; if they differed, the leg lifted by
// the animation would not be the one that slides.
void GiantController::MoveLeftLeg() {
  if (animator) animator->Play("GiantMoveLeftLeg");
  onLeftLegMove = true;
  onRightLegMove = false;
  if (giantSound) giantSound->Play();
}

void GiantController::MoveRightLeg() {
  if (animator) animator->Play("GiantMoveRightLeg");
  onLeftLegMove = false;
  onRightLegMove = true;
  if (giantSound) giantSound->Play();
}

void GiantController::Describe(wl::Fields& f) {
  f.Object("leftLeg", leftLeg);
  f.Object("rightLeg", rightLeg);
  f.Object("leftShock", leftShock);
  f.Object("rightShock", rightShock);
  f.Mask("whatIsCollider", whatIsCollider);
  f.Ref("giantSound", giantSound);
}

const wl::MethodTable& GiantController::methods() const {
  static const auto table = wl::MethodTable::Of<GiantController>({
      {"MoveLeftLeg", &GiantController::MoveLeftLeg},
      {"MoveRightLeg", &GiantController::MoveRightLeg},
  });
  return table;
}
