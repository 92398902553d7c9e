#pragma once
// The tutorial's plane: it waits in place until line 17 releases it, flies at
// its wind speed, and hangs where it first sinks below y -1.5 until a puff
// reaches it.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Physics.h"

class TutorWordsController;

class TutorPlaneController : public wl::Component {
 public:
  enum class States : int32_t { ForcedIdle = 0, Fly = 1 };

  wl::Handle<wl::GameObject> groundCheck;  ///< scene
  uint32_t whatIsGround = 0;               ///< scene
  float groundCheckRadius = 0.4f;
  bool onGround = false;
  States state = States::ForcedIdle;
  bool onForcedIdleState = true;
  float windforce = 1;  ///< horizontal speed
  wl::Handle<wl::Body> body;
  wl::Transform* tutorPlaneTransform = nullptr;
  wl::Handle<TutorWordsController> tutorWordsController;  ///< scene

  /// Where the plane stops and waits for the character's puff.
  static constexpr float kHangBelowY = -1.5f;
  static constexpr float kGravityScale = 0.05f;

  void EnablePhysicsSimulate();
  void DisablePhysicsSimulate();
  void EnableGravity();
  void DisableGravity();
  void ForceIdle();
  void OutOfForcedIdleState();
  /// Line 17: simulation on and forced idle off.
  void Release();

  void Start() override;
  void FixedUpdate() override;
  void Describe(wl::Fields& f) override;
  const wl::MethodTable& methods() const override;

 private:
  wl::Physics* physics_ = nullptr;
};
