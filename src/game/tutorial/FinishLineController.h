#pragma once
// The tutorial's finish line on the right: reaching it arms the start line,
// so the walk of line 3 counts only there and back.
#include "engine/Component.h"
#include "engine/Handle.h"

class FinishLineController : public wl::Component {
 public:
  wl::Handle<wl::GameObject> startLine;  ///< scene

  void OnTriggerEnter(wl::Collider& other) override;
  void Describe(wl::Fields& f) override;
};
