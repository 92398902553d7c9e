#pragma once
// The tutorial's character: the level character's controls and look without
// its hazards, deaths or finish. What the player does here moves the script
// (TutorWordsController) on when the current line asks for it.
#include <cstdint>

#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Physics.h"
#include "engine/UI.h"

namespace wl {
class Input;
}

class TutorWordsController;

class TutorPlayerController : public wl::Component {
 public:
  wl::Handle<wl::GameObject> groundCheck;  ///< scene
  uint32_t whatIsGround = 0;               ///< scene
  float groundCheckRadius = 0.3f;          ///< scene
  bool onGround = true;
  wl::AnimatorStateInfo animatorInfo;
  wl::Handle<wl::Animator> animator;
  wl::Handle<wl::Body> body;
  wl::Transform* tutorPlayerTransform = nullptr;
  float speed = 0;
  float maxSpeed = 4;
  wl::Handle<wl::Button> jumpButton;  ///< scene
  wl::Handle<wl::Button> blowButton;  ///< scene
  wl::Handle<wl::EventTrigger> jumpButtonEventTrigger;
  wl::Handle<wl::EventTrigger> blowButtonEventTrigger;
  /// Both buttons come back on every grounded step (from line 19 on).
  bool free = false;
  bool canMove = false;
  bool canJump = true;
  float jumpForce = 650;
  wl::Handle<TutorWordsController> tutorWordsController;  ///< scene
  wl::Handle<wl::GameObject> air;                         ///< scene: the puff
  bool onInhaleState = false;
  bool onBlowState = false;
  wl::Handle<wl::GameObject> powerBar;  ///< scene
  float powerBarAmount = 0;
  float powerBarAmountIncrement = 0.012f;
  wl::Handle<wl::Image> powerValueImage;
  wl::Handle<wl::Text> scoreText;  ///< scene
  int32_t scoreNumber = 0;
  wl::Handle<wl::Text> distanceText;  ///< scene
  float distanceNumber = 0;
  float distanceNumberAddOne = 3;
  float distanceNumberMinusOne = -3;
  wl::Handle<wl::AudioSource> nextWordsSound;  ///< scene
  wl::Handle<wl::AudioSource> jumpSound;       ///< scene
  wl::Handle<wl::AudioSource> blowSound;       ///< scene

  void OnJumpButtonPress();
  void OnJumpButtonRelease();
  void OnBlowButtonPress();
  void OnBlowButtonRelease();
  void Jump();
  void Inhale();
  void Blow();
  void DisappearAir();
  void ResetPower();
  void IncreasePower();
  void UpdateScore(int32_t n);
  void EnableJumpButton();
  void DisableJumpButton();
  void EnableBlowButton();
  void DisableBlowButton();
  /// Line 4: the walk is over; the character stands still where it is.
  void Stop();

  void Start() override;
  void FixedUpdate() override;
  void Describe(wl::Fields& f) override;
  const wl::MethodTable& methods() const override;

 private:
  void SetFlags(const char* on);
  void ReadTilt();
  void CheckDistance();
  int32_t Line() const;
  void RunLine(int32_t n);
  wl::GameObject* WordsPanel() const;
  static void SetButton(wl::Handle<wl::Button>& button, wl::Handle<wl::EventTrigger>& trigger, bool on);

  wl::Physics* physics_ = nullptr;
  wl::Input* input_ = nullptr;
};
