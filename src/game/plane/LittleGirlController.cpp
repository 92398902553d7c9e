/*
 * Passes the arrival of an object tagged "Plane" up to the FinishHandler above it, ignoring other
 * colliders.
 */
#include "game/plane/LittleGirlController.h"

#include "engine/Physics.h"
#include "game/plane/FinishHandler.h"

void LittleGirlController::OnTriggerEnter(wl::Collider& other) {
  if (!other.gameObject().CompareTag("Plane")) return;
  if (auto* handler = gameObject().GetComponentInParent<FinishHandler>()) handler->littleGirlGetLetter = true;
}
