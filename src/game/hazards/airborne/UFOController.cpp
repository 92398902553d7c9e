/*
 * Drives a UFO, its separate beam and a marker from one fixed step, together with two methods that
 * the table offers by name. Lasing() fires the beam and schedules Phase(), which moves the UFO to
 * its next place or removes it. `onCollidePlayer` and `onPlayerCaptured` link the two sides: the
 * step sets them from the beam's contact, and Phase() refuses to jump while the contact lasts.
 */
#include "game/hazards/airborne/UFOController.h"

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/Sequence.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"

void UFOController::Start() {
  ufoTransform.Reset(&gameObject());
  animator.Reset(gameObject().GetComponent<wl::Animator>());
  if (animator && animator->enabled()) animator->SetEnabled(false);
  player.Reset(PlayerChooser::ChoosePlayer(engine()));
  playerTransform = player;
  playerController.Reset(player ? player->GetComponent<PlayerController>() : nullptr);
  // The character's first child is its main camera.
  if (player && player->GetChild(0)) mainCamera_.Reset(player->GetChild(0)->GetComponent<wl::Camera>());
  laserTransform = laser;
  laserBody.Reset(laser ? laser->GetComponent<wl::Body>() : nullptr);
  if (laser) laser->SetActive(false);
  if (marker) marker->SetActive(false);
  alive = false;
  onPlayerCaptured = false;
  appearNumber = kAppearances;
  onCollidePlayer = false;
}

// The order matters: a beam that has reached the ground is switched off before the contact test,
// so it takes nobody in that step, and the marker comes last, so it follows a jump made during the
// same step.
void UFOController::FixedUpdate() {
  CheckPlayerInRange();
  CheckCollidePlayer();
  // The disabled animator marks a UFO that has not started yet, so this runs once and the waking
  // sound plays a single time.
  if (alive && animator && !animator->enabled()) {
    animator->SetEnabled(true);
    if (ufoSound) ufoSound->Play();
  }
  UpdateMarker();
}

void UFOController::CheckPlayerInRange() {
  if (playerTransform && !alive &&
      transform().position().x <= playerTransform->transform().position().x)
    alive = true;
  if (laser && laser->activeSelf() && laser->transform().position().y <= laserDisappearPositionY)
    laser->SetActive(false);  // it has reached the ground
}

void UFOController::CheckCollidePlayer() {
  onCollidePlayer = laserBody && laser && laser->activeInHierarchy() && laserBody->IsTouchingLayers(whatIsPlayer);
  if (onCollidePlayer) {
    // After the delivery the character may still overlap the beam for some steps; this return
    // keeps Dead() from being called again.
    if (onPlayerCaptured || !playerController) return;
    // Again on every step of the pull: the character stays helpless and glued to the beam.
    playerController->DisableBlowButton();
    playerController->DisableJumpButton();
    playerController->DisableGravity();
    playerController->ForceIdle();
    playerController->transform().SetPosition(laser->transform().position());
    // With the UFO at height 5, a beam below 4.22 keeps rising at 4 units a second; at 4.22 or
    // above it stops and the character dies.
    if (laser->transform().position().y < transform().position().y - kLaserBelow) {
      laserBody->SetVelocity({0, kRiseSpeed});
      return;
    }
    laserBody->SetVelocity({0, 0});
    playerController->Dead();
    onPlayerCaptured = true;
  } else if (onPlayerCaptured) {
    // The reborn character has been moved out of the beam.
    Phase();
    onPlayerCaptured = false;
  }
}

void UFOController::Lasing() {
  if (!laser) return;
  if (!laser->activeSelf()) laser->SetActive(true);
  // The beam is a single object, so firing again brings it back under the UFO even if the last
  // shot is still falling.
  laser->transform().SetPosition(transform().position() - wl::Vec2{0, kLaserBelow});
  if (animator) animator->Play("UFOLase");
  if (laserBody) laserBody->SetVelocity({0, -kFallSpeed});
  StartSequence().Wait(kPhaseDelay).Then([this] { Phase(); });
}

void UFOController::Phase() {
  // A timer from Lasing() that ends during the pull is dropped here. After a delivery,
  // CheckCollidePlayer() makes the jump instead, once the contact has ended.
  if (onCollidePlayer) return;  // the beam still holds the character
  // Jumps after a timer and after a delivery draw on the same count. From 5, five calls bring it
  // to 0 and the sixth removes the UFO.
  if (appearNumber > 0) {
    --appearNumber;
  } else {
    engine().Destroy(gameObject());
    // The beam goes with its UFO; left behind it would hang in the sky for good.
    if (laser) laser->SetActive(false);
  }
  const float px = playerTransform ? playerTransform->transform().position().x : transform().position().x;
  wl::Random& r = random();
  const float a = r.Range(0.f, kJumpAheadMax);
  const float b = r.Range(appearHeightMin, appearHeightMax);
  transform().SetPosition({px + a, b});
  if (animator) animator->Play("UFOAppear");
  if (ufoSound) ufoSound->Play();
}

void UFOController::UpdateMarker() {
  if (!marker) return;
  bool show = false;
  if (alive && mainCamera_) {
    // With the camera at height 0 and a half height of 5, the top is 5: the marker shows from a
    // UFO height of 4.7 and sits at 4.45.
    const float top = mainCamera_->transform().position().y + mainCamera_->halfHeight();
    show = transform().position().y >= top - kMarkerFrom;
    if (show) marker->transform().SetPosition({transform().position().x, top - kMarkerBelowTop});
  }
  if (marker->activeSelf() != show) marker->SetActive(show);
}

void UFOController::Describe(wl::Fields& f) {
  f.Ref("ufoSound", ufoSound);
  f.Object("laser", laser);
  f.Float("laserDisappearPositionY", laserDisappearPositionY);
  f.Mask("whatIsPlayer", whatIsPlayer);
  f.Float("appearHeightMin", appearHeightMin);
  f.Float("appearHeightMax", appearHeightMax);
  f.Object("marker", marker);
}

const wl::MethodTable& UFOController::methods() const {
  static const auto table = wl::MethodTable::Of<UFOController>({
      {"Lasing", &UFOController::Lasing},
      {"Phase", &UFOController::Phase},
  });
  return table;
}
