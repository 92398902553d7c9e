/*
 * Gives one point and a sound when the character or the plane touches it, then destroys itself.
 * The score is kept by TutorPlayerController, which takes the points even when the plane did the
 * collecting.
 */
#include "game/tutorial/TutorCoinController.h"

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/Physics.h"
#include "game/tutorial/TutorPlayerController.h"

void TutorCoinController::OnTriggerEnter(wl::Collider& other) {
  if (!other.gameObject().CompareTag("Player") && !other.gameObject().CompareTag("Plane")) return;
  if (gameObject().destroyRequested()) return;  // the plane and the character in the same step
  if (coinSound) coinSound->Play();
  if (tutorPlayerController) tutorPlayerController->UpdateScore(1);
  engine().Destroy(gameObject());
}

void TutorCoinController::Describe(wl::Fields& f) {
  f.Ref("coinSound", coinSound);
  f.Ref("tutorPlayerController", tutorPlayerController);
}
