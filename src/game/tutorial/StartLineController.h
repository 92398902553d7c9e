#pragma once
// The tutorial's start line: once armed by the finish line, the character's
// return to it completes line 3 of the script.
#include "engine/Component.h"
#include "engine/Handle.h"

class TutorWordsController;

class StartLineController : public wl::Component {
 public:
  wl::Handle<TutorWordsController> tutorWordsController;  ///< scene

  void OnTriggerEnter(wl::Collider& other) override;
  void Describe(wl::Fields& f) override;
};
