#pragma once
// Frames the main camera. The camera stays the character's first child, so its
// horizontal follow is exact; what this adds is its height. The view is framed
// on the ground the character last stood on, not on the character itself:
// an ordinary jump leaves the screen still, a real change of ground level
// (onto a block, down from one) is caught up smoothly, a fall into a pit is
// not followed (the character dies in it and comes back elsewhere), and a
// character carried, bounced or thrown higher than its own jump is followed
// up closely. During the finish flight the view eases towards the plane, so
// the player watches it come to the girl instead of a still screen.
//
// Everything else the prefab or a level puts into the camera's local position
// (the level's offset among them) stays: each step removes what this added
// last and adds the new amount, so those offsets are kept whatever order the
// components start in.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

class FinishHandler;
class PlayerController;

class CameraFollow : public wl::Component {
 public:
  /// Seconds the view takes (roughly) to settle on a new ground level.
  static constexpr float kSettleTime = 0.35f;
  /// Seconds it lags behind a character thrown above its own jump.
  static constexpr float kRiseTime = 0.08f;
  /// How far above the top of an ordinary jump the view starts to follow.
  static constexpr float kJumpMargin = 0.35f;
  /// Units a second upwards below which a character on its ground stands there.
  static constexpr float kStandingRise = 0.5f;
  /// Seconds the view takes to ease towards the plane at the finish.
  static constexpr float kFinishTime = 0.9f;
  /// During the finish flight the plane is kept this far inside the view's edges.
  static constexpr float kFinishInsetX = 4.0f, kFinishInsetY = 1.5f;

  void Start() override;
  void FixedUpdate() override;
  void Update(float unscaledDt) override;

  /// The character height the view is framed on: the camera stands where the
  /// prefab puts it above a character standing at this height.
  float framedY() const { return framedY_; }
  /// Where the camera is moved to, beyond its local position, right now.
  wl::Vec2 added() const { return added_; }
  /// The highest an ordinary jump of this character lifts it, in world units.
  float OrdinaryJumpHeight() const;

 private:
  void Place();
  float FinishTargetShift(float cameraBaseX, float& targetY) const;

  wl::Handle<PlayerController> player_;
  wl::Handle<FinishHandler> finish_;
  bool framed_ = false;
  bool wasDead_ = false;
  float groundY_ = 0;  ///< the character's height where it last stood
  float framedY_ = 0, framedVelocity_ = 0;
  float shiftX_ = 0, shiftVelocity_ = 0;
  wl::Vec2 added_{};  ///< what Place() put into the local position last
};
