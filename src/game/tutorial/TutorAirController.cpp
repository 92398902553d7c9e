/*
 * Frees the plane from the hang that TutorPlaneController puts it in, by undoing each part of it:
 * wind, idle flag and gravity.
 */
#include "game/tutorial/TutorAirController.h"

#include "engine/Fields.h"
#include "game/tutorial/TutorPlaneController.h"
#include "game/tutorial/TutorPlayerController.h"

void TutorAirController::Start() {
  // The puff starts hidden, but the rest of Start still runs, so the handles are ready when it is
  // shown.
  gameObject().SetActive(false);
  if (tutorPlane) {
    tutorPlaneController = tutorPlane->GetComponent<TutorPlaneController>();
    tutorPlaneBody = tutorPlane->GetComponent<wl::Body>();
  }
  capsuleCollider = gameObject().GetComponent<wl::CapsuleCollider>();
}

void TutorAirController::OnTriggerEnter(wl::Collider& other) {
  if (!other.gameObject().CompareTag("Plane")) return;
  if (tutorPlaneController) {
    tutorPlaneController->windforce = 1;
    tutorPlaneController->onForcedIdleState = false;
    tutorPlaneController->EnableGravity();
  }
  // Added to the current speed: a plane hanging at 0 rises at 1.5.
  if (tutorPlaneBody) tutorPlaneBody->SetVelocity(tutorPlaneBody->velocity() + wl::Vec2{0, kLift});
  if (tutorPlayerController) tutorPlayerController->canMove = false;
  // With the collider off, the same puff cannot lift the plane again.
  if (capsuleCollider) capsuleCollider->SetEnabled(false);
}

void TutorAirController::Describe(wl::Fields& f) {
  f.Object("tutorPlane", tutorPlane);
  f.Ref("tutorPlayerController", tutorPlayerController);
}
