#pragma once
// Keeps the first object that carries it alive across scene loads; a later
// copy (the same object in a reloaded scene) removes itself.
#include "engine/Component.h"
#include "engine/Handle.h"

class KeepOnLoad : public wl::Component {
 public:
  /// The object that survives scene loads; none at process start.
  static wl::Handle<wl::GameObject> TheKeptObject;

  void Start() override;
};
