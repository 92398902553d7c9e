#pragma once
// The second level's course lies lower and under a violet sky: the main
// camera is moved down to it and the clouds camera clears to that colour.
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

class Level2Corrector : public wl::Component {
 public:
  wl::Handle<wl::GameObject> player;
  std::string currentScene;

  void Start() override;
};
