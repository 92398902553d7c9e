/*
 * Swaps which of two trigger colliders is active: the character's arrival enables the start line's
 * and disables its own, so it fires once per arming.
 */
#include "game/tutorial/FinishLineController.h"

#include "engine/Fields.h"
#include "engine/Physics.h"

void FinishLineController::OnTriggerEnter(wl::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (startLine)
    if (auto* c = startLine->GetComponent<wl::Collider>()) c->SetEnabled(true);
  if (auto* own = gameObject().GetComponent<wl::Collider>()) own->SetEnabled(false);
}

void FinishLineController::Describe(wl::Fields& f) { f.Object("startLine", startLine); }
