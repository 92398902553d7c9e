/*
 * Moves a cat through three states: walking towards the character, carried, and rising in mercy.
 * The flags captured and mercy select the state in FixedUpdate, contact with the character starts
 * the carrying, and CallDoMercy starts the final rise, which ends with the plane revived and the
 * cat destroyed.
 */
#include "game/hazards/airborne/CatsController.h"

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "game/hazards/airborne/AirborneHazard.h"
#include "game/plane/PlaneController.h"
#include "game/player/PlayerChooser.h"

void CatsController::Start() {
  player.Reset(PlayerChooser::ChoosePlayer(engine()));
  playerTransform = player;
  planeController.Reset(plane ? plane->GetComponent<PlaneController>() : nullptr);
  animator.Reset(gameObject().GetComponent<wl::Animator>());
  body.Reset(gameObject().GetComponent<wl::Body>());
  spriteRenderer.Reset(gameObject().GetComponent<wl::SpriteRenderer>());
  catTransform.Reset(&gameObject());
  catCollider.Reset(gameObject().GetComponent<wl::BoxCollider>());
  if (callMamaText) callMamaText->SetActive(false);
  captured = false;
  mercy = false;
}

void CatsController::FixedUpdate() {
  // A rising cat skips both branches: the range check would overwrite its upward velocity, or
  // destroy it before the plane is revived.
  if (mercy) return;
  if (captured)
    FollowPlayer();
  else
    CheckPlayerInRange();
}

void CatsController::CheckPlayerInRange() {
  if (!playerTransform) return;
  switch (airborne::CheckRange(airborne::Dx(gameObject(), *playerTransform), kBehind, kWake)) {
    case airborne::Range::Behind:
      engine().Destroy(gameObject());
      break;
    case airborne::Range::Near:
      if (body) body->SetVelocity({-kWalkSpeed, 0});
      break;
    case airborne::Range::Far:
      break;
  }
}

void CatsController::FollowPlayer() {
  if (!playerTransform) return;
  const wl::Vec2 p = playerTransform->transform().position();
  // Only x follows the character; the cat keeps its own height.
  transform().SetPosition({p.x - 1, transform().position().y});
}

void CatsController::OnTriggerEnter(wl::Collider& other) {
  if (airborne::IsTagged(other, "Player")) Capture();
}

void CatsController::Capture() {
  // The plane lets go of the cat it already has before this one is registered below, so the two do
  // not overlap.
  if (planeController && planeController->hasACat) planeController->ReleaseACat();
  captured = true;
  if (callMamaSound) callMamaSound->Play();
  if (spriteRenderer) spriteRenderer->flipX = false;
  // Carried, released or rising, this cat is never picked up again.
  if (catCollider) catCollider->SetEnabled(false);
  if (callMamaText) {
    callMamaText->SetActive(true);
    StartSequence().Wait(kCallMamaSeconds).Then([this] {
      // The bubble is destroyed, not hidden, so the handle is tested again after the wait.
      if (callMamaText) engine().Destroy(*callMamaText);
    });
  }
  if (planeController) planeController->CaptureACat();
}

void CatsController::CallDoMercy() {
  if (mercy) return;
  // Set before the wait starts, so a repeated call during the eight seconds cannot schedule a
  // second revival.
  mercy = true;
  captured = false;
  if (mercySound) mercySound->Play();
  if (mainMusic) mainMusic->Stop();
  if (animator && !animator->GetBool("mercy")) animator->SetBool("mercy", true);
  // Set once and not renewed: at 0.3 units per second for 8 seconds the cat climbs about 2.4 units
  // if nothing else changes its velocity, and the plane returns at that height.
  if (body) body->SetVelocity({0, kRiseSpeed});
  StartSequence().Wait(kMercySeconds).Then([this] {
    // A plane that vanished (a pit, a bomb) has been deactivated meanwhile.
    if (plane && !plane->activeSelf()) plane->SetActive(true);
    // No longer captured, so the plane ends the revival without a cat: each cat saves it once.
    if (planeController) planeController->ReviveWithCat(planeImage, transform().position());
    if (mainMusic) mainMusic->Play();
    // Comes last because the revival reads this cat's position and picture name.
    engine().Destroy(gameObject());
  });
}

void CatsController::Describe(wl::Fields& f) {
  f.Object("plane", plane);
  f.Ref("callMamaSound", callMamaSound);
  f.Ref("mercySound", mercySound);
  f.Object("callMamaText", callMamaText);
  f.Ref("mainMusic", mainMusic);
  f.String("planeImage", planeImage);
}

const wl::MethodTable& CatsController::methods() const {
  static const auto table = wl::MethodTable::Of<CatsController>({
      {"CallDoMercy", &CatsController::CallDoMercy},
  });
  return table;
}
