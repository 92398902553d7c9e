/*
 * Moves the tutorial script on when the character enters, then disables its own collider.
 */
#include "game/tutorial/StartLineController.h"

#include "engine/Fields.h"
#include "engine/Physics.h"
#include "game/tutorial/TutorWordsController.h"

void StartLineController::OnTriggerEnter(wl::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (tutorWordsController) {
    // Set before the call, so OnWordsClick runs with line number 4 already in place.
    tutorWordsController->wordsNumber = 4;
    tutorWordsController->OnWordsClick();
  }
  if (auto* own = gameObject().GetComponent<wl::Collider>()) own->SetEnabled(false);
}

void StartLineController::Describe(wl::Fields& f) { f.Ref("tutorWordsController", tutorWordsController); }
