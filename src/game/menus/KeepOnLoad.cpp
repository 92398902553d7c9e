/*
 * One static handle decides which object survives: the first Start claims it, later ones compare
 * themselves with it.
 */
#include "game/menus/KeepOnLoad.h"

#include "engine/Engine.h"

wl::Handle<wl::GameObject> KeepOnLoad::TheKeptObject;

namespace {
const bool kResetRegistered = [] {
  wl::RegisterStaticReset([] { KeepOnLoad::TheKeptObject.Reset(); });
  return true;
}();
}  // namespace

void KeepOnLoad::Start() {
  (void)kResetRegistered;
  // After a static reset the next object to start claims the place.
  if (!TheKeptObject) {
    TheKeptObject.Reset(&gameObject());
    engine().KeepOnLoad(gameObject());
  } else if (TheKeptObject.get() != &gameObject()) {
    engine().Destroy(gameObject());
  }
}
