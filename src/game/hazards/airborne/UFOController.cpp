#include "game/hazards/airborne/UFOController.h"

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/Random.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"

void UFOController::Start() {
  ufoTransform.Reset(&gameObject());
  animator.Reset(gameObject().GetComponent<wl::Animator>());
  if (animator) animator->SetEnabled(false);
  player.Reset(PlayerChooser::ChoosePlayer(engine()));
  playerTransform = player;
  playerController.Reset(player ? player->GetComponent<PlayerController>() : nullptr);
  if (player) {
    if (wl::GameObject* cam = player->Find("MainCamera")) mainCamera_.Reset(cam->GetComponent<wl::Camera>());
  }
  laserBody.Reset(laser ? laser->GetComponent<wl::Body>() : nullptr);
  laserTransform = laser;
  if (laser) laser->SetActive(false);
  alive = false;
  onPlayerCaptured = false;
  appearNumber = kAppearances;
  onCollidePlayer = false;
  if (marker) marker->SetActive(false);
}

void UFOController::FixedUpdate() {
  CheckPlayerInRange();
  CheckCollidePlayer();
  if (alive && animator && !animator->enabled()) {
    animator->SetEnabled(true);
    if (ufoSound) ufoSound->Play();
  }
  ShowMarker();
}

void UFOController::CheckPlayerInRange() {
  if (playerTransform && !alive && transform().position().x <= playerTransform->transform().position().x) alive = true;
  if (laser && laser->activeSelf() && laser->transform().position().y <= laserDisappearPositionY)
    laser->SetActive(false);
}

void UFOController::Lasing() {
  if (!laser) return;
  if (!laser->activeSelf()) laser->SetActive(true);
  const wl::Vec2 p = transform().position();
  laser->transform().SetPosition({p.x, p.y - kBeamBelow});
  if (animator) animator->Play("UFOLase");
  if (laserBody) laserBody->SetVelocity({0, -kFallSpeed});
  StartSequence().Wait(kPhaseAfter).Then([this] { Phase(); });
}

void UFOController::CheckCollidePlayer() {
  // An inactive beam has left the physics world and touches nothing.
  onCollidePlayer = laserBody && laser && laser->activeInHierarchy() && laserBody->IsTouchingLayers(whatIsPlayer);
  if (!onCollidePlayer) {
    if (onPlayerCaptured) {
      Phase();
      onPlayerCaptured = false;
    }
    return;
  }
  if (onPlayerCaptured || !playerController) return;
  playerController->DisableBlowButton();
  playerController->DisableJumpButton();
  playerController->DisableGravity();
  playerController->ForceIdle();
  const wl::Vec2 beam = laser->transform().position();
  playerController->transform().SetPosition(beam);
  if (beam.y < transform().position().y - kBeamBelow) {
    if (laserBody) laserBody->SetVelocity({0, kPullSpeed});
    return;
  }
  if (laserBody) laserBody->SetVelocity({0, 0});
  playerController->Dead();
  onPlayerCaptured = true;
}

void UFOController::Phase() {
  if (onCollidePlayer) return;
  if (appearNumber > 0)
    --appearNumber;
  else
    engine().Destroy(gameObject());
  const float a = random().Range(0.f, kAheadMax);
  const float b = random().Range(0.f, kHeightMax);
  const float x = playerTransform ? playerTransform->transform().position().x : transform().position().x;
  transform().SetPosition({x + a, b});
  if (animator) animator->Play("UFOAppear");
  if (ufoSound) ufoSound->Play();
}

void UFOController::ShowMarker() {
  if (!marker || !mainCamera_) return;
  const float top = mainCamera_->transform().position().y + mainCamera_->orthographicSize;
  const wl::Vec2 p = transform().position();
  const bool above = alive && p.y > top;
  if (marker->activeSelf() != above) marker->SetActive(above);
  if (above) marker->transform().SetPosition({p.x, top - kMarkerBelowTop});
}

void UFOController::Describe(wl::Fields& f) {
  f.Ref("ufoSound", ufoSound);
  f.Object("laser", laser);
  f.Float("laserDisappearPositionY", laserDisappearPositionY);
  f.Mask("whatIsPlayer", whatIsPlayer);
  f.Object("marker", marker);
}

const wl::MethodTable& UFOController::methods() const {
  static const auto table = wl::MethodTable::Of<UFOController>({
      {"Lasing", &UFOController::Lasing},
      {"Phase", &UFOController::Phase},
  });
  return table;
}
