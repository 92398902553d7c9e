/*
 * Shakes one insect around its resting place on each fixed step and slows the plane's climb when
 * it enters the trigger.
 */
#include "game/hazards/airborne/SwarmController.h"

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/Random.h"
#include "game/hazards/airborne/AirborneHazard.h"

void SwarmController::Start() {
  swarmTransform.Reset(&gameObject());
  originalPosition = transform().localPosition();
  planeBody.Reset(plane ? plane->GetComponent<wl::Body>() : nullptr);
}

void SwarmController::FixedUpdate() {
  const float a = random().Range(-kJitter, kJitter);
  const float b = random().Range(-kJitter, kJitter);
  // Offsets start from the stored place, not the current one, so they never add up. Local
  // coordinates let the insect follow its moving parent.
  transform().SetLocalPosition({originalPosition.x + a, originalPosition.y + b});
}

void SwarmController::OnTriggerEnter(wl::Collider& other) {
  if (!airborne::IsTagged(other, "Plane") || !planeBody) return;
  planeBody->SetVelocity(planeBody->velocity() - kDrag);
}

void SwarmController::Describe(wl::Fields& f) { f.Object("plane", plane); }
