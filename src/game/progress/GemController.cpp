#include "game/progress/GemController.h"

#include "engine/Engine.h"

int GemController::Number = 0;
bool GemController::Showed = false;

namespace {
const bool kResetRegistered = [] {
  wl::RegisterStaticReset([] {
    GemController::Number = 0;
    GemController::Showed = false;
  });
  return true;
}();
}  // namespace
