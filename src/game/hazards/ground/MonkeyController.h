#pragma once
// A kid that climbs down from the trees: it leaves its items to its right,
// and leaves none at all while the character is the ape man, one of its own.
#include "game/hazards/ground/KidController.h"

class MonkeyController : public KidController {
 public:
  static constexpr const char* kSpared = "PlayerApeMan";

  void Shit() override;
};
