/*
 * Gives the plane one upward push per activation of this object. A touch by the plane switches the
 * capsule off, and the next activation switches it on again.
 */
#include "game/player/AirController.h"

#include "engine/Fields.h"
#include "game/plane/PlaneController.h"

void AirController::Awake() {
  planeController = plane ? plane->GetComponent<PlaneController>() : nullptr;
  capsuleCollider = gameObject().GetComponent<wl::CapsuleCollider>();
}

void AirController::OnEnable() {
  if (capsuleCollider && !capsuleCollider->enabled()) capsuleCollider->SetEnabled(true);
}

void AirController::Start() { gameObject().SetActive(false); }

void AirController::OnTriggerEnter(wl::Collider& other) {
  // Other objects leave the capsule on, so the push is still there for the plane.
  if (!other.gameObject().CompareTag("Plane")) return;
  if (planeController) planeController->PushUp();
  // One puff, one push: a second touch of the same puff does nothing.
  if (capsuleCollider) capsuleCollider->SetEnabled(false);
}

void AirController::Describe(wl::Fields& f) { f.Object("plane", plane); }
