#pragma once
// The nurse's puff: an AirController whose object is left as the scene has it
// before the first step.
#include "game/player/AirController.h"

class NurseAirController : public AirController {
 public:
  void Start() override {}
};
