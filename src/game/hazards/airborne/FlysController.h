#pragma once
// A flying cat: while carried it keeps the height difference to the
// character that it had where the level placed it.
#include "game/hazards/airborne/CatsController.h"

class FlysController : public CatsController {
 public:
  /// The cat's y minus the character's y, both as the level placed them.
  float diffPosY = 0;

  void Start() override;

 protected:
  void FollowPlayer() override;
};
