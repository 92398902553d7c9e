/*
 * Steps the finish through three flags in FixedUpdate, idle until the character's onFinishLine is
 * set. The first such step shows the girl and fixes the heading, and a delayed sequence then opens
 * the flight, which moves the plane through its transform. The flight lasts until the girl's
 * trigger sets littleGirlGetLetter; that flag is tested before the others, and the plane's
 * hasAEvil then picks the ending.
 */
#include "game/plane/FinishHandler.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "game/plane/PlaneController.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"

void FinishHandler::Start() {
  player.Reset(PlayerChooser::ChoosePlayer(engine()));
  playerController.Reset(player ? player->GetComponent<PlayerController>() : nullptr);
  if (plane) {
    planeSpriteRenderer.Reset(plane->GetComponent<wl::SpriteRenderer>());
    planeTransform = plane;
    planeController.Reset(plane->GetComponent<PlaneController>());
  }
  if (littleGirl) {
    littleGirlTransform = littleGirl;
    // Read once: the heading and the flip test both use this copy, so a girl moved later would not
    // be followed.
    littleGirlPosition = littleGirl->transform().position();
    littleGirlAnimator.Reset(littleGirl->GetComponent<wl::Animator>());
  }
  letterAnimator.Reset(letter ? letter->GetComponent<wl::Animator>() : nullptr);
  evilLetterAnimator.Reset(evilLetter ? evilLetter->GetComponent<wl::Animator>() : nullptr);
  shoeBody.Reset(shoe ? shoe->GetComponent<wl::Body>() : nullptr);
  littleGirlAppeared = false;
  planeFlyToLittleGirl = false;
  littleGirlGetLetter = false;
}

void FinishHandler::FixedUpdate() {
  if (!playerController || !playerController->onFinishLine) return;

  if (littleGirlGetLetter) {
    // ReleaseACat() leaves hasAEvil set, so an evil cat let go on the way still counts here.
    if (planeController && planeController->hasAEvil) {
      if (evilLetterAnimator) evilLetterAnimator->SetEnabled(true);
      if (littleGirlAnimator) littleGirlAnimator->Play("LittleGirlAnger");
      StartShoe();
    } else {
      if (letterAnimator) letterAnimator->SetEnabled(true);
      StartFinishScreen();
    }
    // Hiding the plane also keeps the girl's trigger from firing a second time.
    if (plane) plane->SetActive(false);
    // littleGirlAppeared stays true, so later steps stop at the flight test and the appearance
    // does not start again.
    planeFlyToLittleGirl = false;
    littleGirlGetLetter = false;
    return;
  }

  if (!littleGirlAppeared) {
    StartAppearance();
    return;
  }
  if (!planeFlyToLittleGirl || !planeTransform) return;

  wl::Transform& t = planeTransform->transform();
  // A plane turned back by more than 90 degrees would otherwise be drawn upside down.
  if (littleGirlPosition.x < t.position().x && planeSpriteRenderer && !planeSpriteRenderer->flipY)
    planeSpriteRenderer->flipY = true;
  // At 0.03 a step, a girl 6 units away is reached in about 200 steps.
  // PlaneController::CheckFinish() has set gravity to 0, so the plane does not fall once physics
  // is back on.
  t.SetPosition(t.position() + direction * kFlightStep);
  // From here on the plane's collider must be able to meet the girl's trigger.
  if (t.position().y > kSimulateAboveY && planeController) planeController->EnablePhysicsSimulate();
}

void FinishHandler::StartAppearance() {
  const wl::Vec2 from = planeTransform ? planeTransform->transform().position() : wl::Vec2{};
  const wl::Vec2 to = littleGirlPosition - from;
  const float length = to.Length();
  // An offset of (3, 4) has length 5 and gives (0.6, 0.8), a nose angle of about 53 degrees. With
  // almost no distance the zero vector avoids a division by zero.
  direction = length > 0.00001f ? to / length : wl::Vec2{};
  // Set before the wait, so the steps during it neither start a second sequence nor move the
  // plane.
  littleGirlAppeared = true;
  if (littleGirl) littleGirl->SetActive(true);
  StartSequence().Wait(2).Then([this] {
    planeFlyToLittleGirl = true;
    // Set once: the flight keeps this heading and does not steer.
    if (planeTransform) planeTransform->transform().SetRotation(std::atan2(direction.y, direction.x) * wl::kRadToDeg);
  });
}

void FinishHandler::StartFinishScreen() {
  StartSequence().Wait(3).Then([this] {
    if (finishScreen) finishScreen->SetActive(true);
  });
}

void FinishHandler::StartShoe() {
  StartSequence().Wait(3).Then([this] {
    if (evilLetter) evilLetter->SetActive(false);
    if (shoe) shoe->SetActive(true);
    if (shoeBody) {
      // Thrown back against the course, at the character standing at the finish, spinning.
      shoeBody->AddForce({-80, 0});
      shoeBody->AddTorque(20);
    }
  });
}

void FinishHandler::Describe(wl::Fields& f) {
  f.Object("plane", plane);
  f.Object("littleGirl", littleGirl);
  f.Object("letter", letter);
  f.Object("evilLetter", evilLetter);
  f.Object("finishScreen", finishScreen);
  f.Object("shoe", shoe);
}
