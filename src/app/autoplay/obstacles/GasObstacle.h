#pragma once
// The mushroom's gas: a cloud it puffs out and takes back in turn, too tall
// to jump. The mushroom swells before each puff, so the character waits
// before the cloud while it is out or coming, and walks through while the
// mushroom rests with the cloud in.
#include <string>

#include "app/autoplay/AutoplayTuning.h"
#include "app/autoplay/Obstacle.h"
#include "engine/Handle.h"

namespace wl {
class SpriteRenderer;
}

namespace wl::app {

class GasObstacle final : public Obstacle {
 public:
  /// `mushroom`: the one that puffs; `gas`: its cloud (a child, out only while puffed).
  GasObstacle(GameObject& mushroom, GameObject& gas, const AutoplayTuning::Ground& t);

  bool Where(Span* out) const override;
  float margin() const override { return t_.margin; }
  bool raised() const override { return false; }
  float minJumpSpeed() const override { return t_.minSpeed; }
  float JumpLead(float, float, float) const override { return 0; }
  bool hole() const override { return true; }
  bool walkedThrough() const override { return true; }
  bool open() const override;

 private:
  Handle<GameObject> mushroom_, gas_;
  Handle<SpriteRenderer> look_;
  std::string resting_;  ///< the mushroom's look between puffs
  float halfWidth_ = 1;  ///< the cloud at its widest
  const AutoplayTuning::Ground& t_;
};

}  // namespace wl::app
