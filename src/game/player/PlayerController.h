#pragma once
// The playable character: a seven-step cycle every fixed step (ground test,
// state, animator flags, state action, finish check, move, distance and
// score) plus the operations through which the control panel, the countdown,
// hazards, pits, the rebirth offer and the finish act on it.
//
// The four other characters derive from it and change a few values in Awake
// or override one of the virtual operations. The values a character is
// created with are tuned in data; its prefab hands them over before creation.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Physics.h"
#include "engine/Sprite.h"
#include "engine/UI.h"

namespace wl {
class Input;
}

class DidNotPlayButtonController;
class HUDCanvasController;
class PlaneController;
class SurfaceChecker;

class PlayerController : public wl::Component {
 public:
  enum class States : int32_t {
    ForcedIdle = 0,
    Idle = 1,
    Move = 2,
    Jump = 3,
    Inhale = 4,
    Blow = 5,
    Dead = 6,
    Loved = 7,
    Tripped = 8,
    Shitted = 9,
  };

  // ---- Fields, in the order the character has always declared them ----------
  wl::Handle<wl::GameObject> groundCheck;  ///< scene: the point at the feet
  uint32_t whatIsGround = 0;               ///< scene
  float groundCheckRadius = 0.3f;
  bool onGround = true;
  bool onRough = false;  ///< set and cleared by rough ground
  wl::Handle<SurfaceChecker> surfaceChecker;  ///< scene
  bool canMove = true;  ///< false: the step leaves the body's velocity alone
  float speed = 0;
  float sensitivity = 40;
  float maxSpeed = 5;
  float jumpForce = 650;
  bool canJump = true;
  wl::Handle<wl::GameObject> air;  ///< scene: the "Air" child, the puff
  bool onInhaleState = false;
  bool onBlowState = false;
  float powerValue = 50;  ///< strength of an uncharged puff
  float powerValueIncrement = 2.4f;
  float powerBarAmountIncrement = 0.012f;
  States state = States::ForcedIdle;
  bool onForcedIdleState = true;
  bool onDeadState = false;
  bool onLovedState = false;
  bool onTrippedState = false;
  bool onShittedState = false;
  wl::Handle<wl::GameObject> rebirthConfirm;  ///< scene: the rebirth offer panel
  wl::Handle<wl::GameObject> hud;             ///< scene: the control panel canvas
  wl::Handle<HUDCanvasController> hudCanvasController;
  wl::Handle<wl::Button> jumpButton;  ///< scene
  wl::Handle<wl::EventTrigger> jumpButtonEventTrigger;
  wl::Handle<wl::Button> blowButton;  ///< scene
  wl::Handle<wl::EventTrigger> blowButtonEventTrigger;
  wl::Handle<wl::Body> body;
  wl::Handle<wl::SpriteRenderer> spriteRenderer;
  wl::Handle<wl::Animator> animator;
  wl::AnimatorStateInfo animatorInfo;
  wl::Transform* playerTransform = nullptr;  ///< its own transform
  wl::Handle<wl::GameObject> plane;          ///< scene
  /// The plane's transform is reached through this object (transforms are
  /// not handles of their own).
  wl::Handle<wl::GameObject> planeTransform;
  wl::Handle<PlaneController> planeController;
  wl::Handle<wl::Body> planeBody;
  wl::Handle<wl::AudioSource> jumpSound;     ///< scene
  wl::Handle<wl::AudioSource> blowSound;     ///< scene
  wl::Handle<wl::AudioSource> deadSound;     ///< scene: 0.5 s after death
  wl::Handle<wl::AudioSource> ohYeahSound;   ///< scene: kissed
  wl::Handle<wl::AudioSource> eatShitSound;  ///< scene: soiled
  wl::Handle<wl::AudioSource> ahSound;       ///< scene: at the moment of death
  float rebirthPositionX = 0;
  float rebirthPositionY = 0;
  wl::Handle<wl::GameObject> pitWithPlayer;  ///< the pit the character fell into
  wl::Handle<wl::GameObject> pitWithPlane;   ///< the pit the plane fell into
  wl::Handle<wl::Text> distanceText;         ///< scene
  std::string distanceTextString = "路程：0";
  std::string distanceValueString;
  std::string oldDistanceValueString = "0";
  float distanceNumber = 0;  ///< the character's x at the last step
  float distanceNumberAddOne = 3;
  float distanceNumberMinusOne = -3;
  /// The distance the level shows after "路程：": the thresholds of the next
  /// change lie one unit above and one below it.
  int32_t shownDistance() const {
    return static_cast<int32_t>(std::lround((distanceNumberAddOne + distanceNumberMinusOne) /
                                            (distanceNumberAddOne - distanceNumberMinusOne)));
  }
  wl::Handle<wl::Text> scoreText;  ///< scene
  std::string scoreTextString = "分数：0";
  std::string scoreValueString;
  std::string oldScoreValueString = "0";
  int32_t scoreNumber = 0;
  bool onFinishLine = false;
  wl::Handle<wl::AudioSource> mainMusic;    ///< scene
  wl::Handle<wl::AudioSource> finishMusic;  ///< scene
  wl::Handle<wl::GameObject> didNotPlayButton;  ///< scene: the pause button
  wl::Handle<DidNotPlayButtonController> didNotPlayButtonController;

  /// The tuned values a character is created with. Its prefab fills both
  /// sets before creation: `creationValues`, what every character starts
  /// from, and `characterValues`, this character's own (the same, with its
  /// overrides), which a variant puts over the base values.
  struct CreationValues {
    float groundCheckRadius = 0;
    float sensitivity = 0;
    float maxSpeed = 0;
    float jumpForce = 0;
    float powerValue = 0;
    float powerValueIncrement = 0;
    float powerBarAmountIncrement = 0;
    float gravityScale = 0;  ///< the body's own, which EnableGravity restores
    float finishX = 0;       ///< world x of the finish line
  };
  CreationValues creationValues;
  CreationValues characterValues;

  // ---- Virtual operations, in slot order --------------------------------------
  /// On the ground and allowed: the force (0, jumpForce) over one step.
  virtual void Jump();
  /// Kissed: the loved reaction, unless already loved or dead.
  virtual void Love();
  /// Soiled: the shitted reaction, unless already soiled or dead.
  virtual void EatShit();
  /// Step 4: what the current state asks for.
  virtual void CheckAction();
  /// Gravity scale back to the character's own (`creationValues.gravityScale`).
  virtual void EnableGravity();

  // ---- Operations other components call ------------------------------------
  /// Starts charging a blow, when not blowing and on the ground (the blow button's press).
  void Inhale();
  void Blow();
  /// Hides the puff and empties the power bar.
  void DisappearAir();
  void EnableJumpButton();
  void DisableJumpButton();
  void EnableBlowButton();
  void DisableBlowButton();
  void ForceIdle();
  void OutOfForcedIdleState();
  void DisableGravity();
  void Dead();
  /// Vanishes where it stands (a pit); Rebirth undoes it.
  void Disappear();
  void DoNotLove();
  void Trip();
  void StandUp();
  void DoNotEatShit();
  void UpdateScore(int32_t n);
  /// Puts a dead character back, and asks the plane to follow unless a cat brings it.
  void Rebirth();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Describe(wl::Fields& f) override;
  const wl::MethodTable& methods() const override;

 protected:
  /// Sets `speed` from the tilt and the "Horizontal" axis.
  void GetAccX();
  void SetButton(wl::Handle<wl::Button>& button, wl::Handle<wl::EventTrigger>& trigger, bool on);

 private:
  void CheckGround();
  void CheckState();
  void CheckAnimator();
  void CheckFinish();
  void MovePlayer();
  void CheckDistance();
  void ReactionTail();
  void SetCreationValues();

  wl::Physics* physics_ = nullptr;
  wl::Input* input_ = nullptr;
};
