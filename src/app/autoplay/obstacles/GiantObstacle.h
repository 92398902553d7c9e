#pragma once
// The giant: its two stamp areas, under the boots, kill only while a foot
// comes down. The character waits close before them while a foot is about to
// stamp and walks through between its legs at full speed just after one has,
// as the lifting boots show. It walks on against the course, so it is passed
// before the character stops, and once passed it is left behind.
#include "app/autoplay/AutoplayTuning.h"
#include "app/autoplay/Obstacle.h"
#include "engine/Handle.h"

namespace wl::app {

class GiantObstacle final : public Obstacle {
 public:
  GiantObstacle(GameObject& giant, GameObject& leftShock, GameObject& rightShock, const AutoplayTuning::Ground& t)
      : giant_(&giant), left_(&leftShock), right_(&rightShock), t_(t) {}

  bool Where(Span* out) const override;
  bool Top(float* y) const override;
  bool walkedThrough() const override { return true; }
  bool open() const override;
  float waitGap() const override { return t_.giantWait; }
  float closingSpeed() const override { return t_.giantSpeed; }
  float margin() const override { return t_.margin; }
  bool raised() const override { return true; }
  float minJumpSpeed() const override { return t_.minSpeed; }
  float JumpLead(float, float, float) const override { return 0; }
  bool hole() const override { return true; }
  // It walks onto a character that waits before it, and never turns back.
  bool comesForTheStanding() const override { return true; }
  float keepAheadOnce() const override { return t_.passedBy; }
  // Far enough past its left leg it is gone: the character runs on there
  // rather than blow with it walking at its back.
  bool Outrun(float x, float* beyond) const override;

 private:
  /// A stamp area's box as it stands, shown or not.
  bool Box(const Handle<GameObject>& shock, Rect* out) const;

  Handle<GameObject> giant_, left_, right_;
  const AutoplayTuning::Ground& t_;
};

}  // namespace wl::app
