/*
 * Turns button events and tilt into the tutorial character's movement, puff and score. The
 * handlers do little themselves: they set the inhale and blow flags, which the next FixedUpdate
 * reads to pick one of four branches (inhaling, blowing, grounded, airborne). That branch sets the
 * animator flag, speed and buttons before the body gets its velocity. Control also runs both ways
 * with the words script: a jump or puff on the right line runs the next row, and rows call back to
 * unlock movement and buttons. Start must come before the first step, because it fills physics_
 * and input_.
 */
#include "game/tutorial/TutorPlayerController.h"

#include <cstring>
#include <string>

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "game/tutorial/TutorWordsController.h"

namespace {
// Exactly one of these is on after SetFlags, so a new animator flag must be added here or it will
// not be cleared.
constexpr const char* kFlags[] = {"idling", "jumping", "inhaling", "blowing", "moving"};
constexpr float kTiltSensitivity = 30;
constexpr float kAxisSpeed = 4;  // added after the clamp, as in the levels
constexpr float kDistanceUnit = 3;
constexpr float kPuffGrowth = 0.8f;
}  // namespace

// Movement starts locked: canMove and free stay false until rows of the words script set them.
void TutorPlayerController::Start() {
  physics_ = &engine().Get<wl::Physics>();
  input_ = &engine().Get<wl::Input>();
  onGround = true;
  animator = gameObject().GetComponent<wl::Animator>();
  body = gameObject().GetComponent<wl::Body>();
  tutorPlayerTransform = &transform();
  speed = 0;
  maxSpeed = 4;
  if (jumpButton) jumpButtonEventTrigger = jumpButton->gameObject().GetComponent<wl::EventTrigger>();
  if (blowButton) blowButtonEventTrigger = blowButton->gameObject().GetComponent<wl::EventTrigger>();
  free = false;
  canMove = false;
  canJump = true;
  jumpForce = 650;
  onInhaleState = false;
  onBlowState = false;
  powerBarAmount = 0;
  powerBarAmountIncrement = 0.012f;
  if (powerBar) powerValueImage = powerBar->GetComponent<wl::Image>();
  scoreNumber = 0;
  distanceNumber = 0;
  distanceNumberAddOne = kDistanceUnit;
  distanceNumberMinusOne = -kDistanceUnit;
}

// ---- The step ------------------------------------------------------------------

void TutorPlayerController::SetFlags(const char* on) {
  // Needs a live animator; the callers in FixedUpdate test it first.
  for (const char* f : kFlags) animator->SetBool(f, std::strcmp(f, on) == 0);
}

void TutorPlayerController::FixedUpdate() {
  const wl::Vec2 at = groundCheck ? groundCheck->transform().position() : transform().position();
  onGround = physics_->OverlapCircle(at, groundCheckRadius, whatIsGround) != nullptr;

  if (onInhaleState) {
    // The flag read back from the animator marks entry to the state, so this block runs on the
    // first step of an inhale and not on later ones.
    if (animator && !animator->GetBool("inhaling")) {
      SetFlags("inhaling");
      canJump = false;
      speed = 0;
    }
    IncreasePower();
    DisableJumpButton();
  } else if (onBlowState) {
    if (animator && !animator->GetBool("blowing")) {
      SetFlags("blowing");
      canJump = false;
      speed = 0;
    }
    DisableBlowButton();
    DisableJumpButton();
    if (animator) animatorInfo = animator->GetCurrentStateInfo(0);
    // The name check keeps the finished time of a previous clip from ending the blow before the
    // blow clip has begun.
    if (animatorInfo.IsName("PlayerBlow") && animatorInfo.normalizedTime >= 1) {
      onBlowState = false;
      // While the script still holds the character, the panel hidden by Blow() comes back here.
      // The line is still 10 only if the bar was not full, so the blow button returns for another
      // try; a full bar has already moved the script to 12.
      if (!canMove) {
        if (wl::GameObject* panel = WordsPanel()) panel->SetActive(true);
        if (nextWordsSound) nextWordsSound->Play();
        if (Line() == 10) EnableBlowButton();
      }
    }
  } else if (onGround) {
    // Uses the speed left by the previous step, since ReadTilt() runs further down.
    const char* wanted = speed != 0 ? "moving" : "idling";
    if (animator && !animator->GetBool(wanted)) {
      SetFlags(wanted);
      canJump = true;
    }
    if (canMove) {
      ReadTilt();
      // Before free is set the script alone hands out buttons, one lesson at a time.
      if (free) {
        EnableJumpButton();
        EnableBlowButton();
      }
    }
  } else {
    if (animator && !animator->GetBool("jumping")) {
      SetFlags("jumping");
      canJump = false;
    }
    if (canMove) {
      ReadTilt();
      DisableBlowButton();
    }
  }

  // Vertical velocity is passed through, otherwise the jump force and gravity would be wiped out
  // on every step.
  if (body) body->SetVelocity({speed, body->velocity().y});
  CheckDistance();
}

// The clamp covers tilt alone. A tilt of 0.2 gives 6, clamped to 4; an axis value of 1 then adds
// 4, so the result is 8, above maxSpeed.
void TutorPlayerController::ReadTilt() {
  speed = wl::Clamp(input_->accelerationX() * kTiltSensitivity, -maxSpeed, maxSpeed) +
          input_->GetAxis("Horizontal") * kAxisSpeed;
}

// Two thresholds, six apart, move together by one unit per step at most. They start at 3 and -3:
// at x = 3.1 the text shows 1, the score gains 1 and the pair becomes 6 and 0. Walking back to x =
// 0 shows 0, takes the point away and restores 3 and -3, so hovering around x = 3 does not score
// repeatedly.
void TutorPlayerController::CheckDistance() {
  const float x = transform().position().x;
  distanceNumber = x;
  int32_t shown = 0;
  if (x >= distanceNumberAddOne) {
    shown = static_cast<int32_t>(distanceNumberAddOne / kDistanceUnit);
    distanceNumberAddOne += kDistanceUnit;
    distanceNumberMinusOne += kDistanceUnit;
    UpdateScore(1);
  } else if (x <= distanceNumberMinusOne) {
    shown = static_cast<int32_t>(distanceNumberMinusOne / kDistanceUnit);
    distanceNumberAddOne -= kDistanceUnit;
    distanceNumberMinusOne -= kDistanceUnit;
    UpdateScore(-1);
  } else {
    return;
  }
  if (distanceText) distanceText->text = "路程：" + std::to_string(shown);
}

// ---- The script --------------------------------------------------------------------

int32_t TutorPlayerController::Line() const { return tutorWordsController ? tutorWordsController->wordsNumber : 0; }

void TutorPlayerController::RunLine(int32_t n) {
  if (!tutorWordsController) return;
  tutorWordsController->wordsNumber = n;
  tutorWordsController->OnWordsClick();
}

wl::GameObject* TutorPlayerController::WordsPanel() const {
  return tutorWordsController ? &tutorWordsController->gameObject() : nullptr;
}

// ---- Operations ----------------------------------------------------------------------

void TutorPlayerController::OnJumpButtonPress() { Jump(); }
void TutorPlayerController::OnJumpButtonRelease() { DisableJumpButton(); }
void TutorPlayerController::OnBlowButtonPress() { Inhale(); }

void TutorPlayerController::OnBlowButtonRelease() {
  Blow();
  if (air) {
    // Multiplies the current scale, so it counts on ResetPower() having put it back to 1 since the
    // last puff. From 1, an amount of 0.5 gives 1.3.
    const wl::Vec2 s = air->transform().localScale();
    air->transform().SetLocalScale({s.x * powerBarAmount + kPuffGrowth, s.y * powerBarAmount + kPuffGrowth});
  }
}

void TutorPlayerController::Jump() {
  // canJump is cleared on entering the inhale, blow and jump states and returns with the idling or
  // moving flag.
  if (!onGround || !canJump) return;
  if (body) body->AddForce({0, jumpForce});
  if (jumpSound) jumpSound->Play();
  if (Line() == 5) RunLine(6);
}

void TutorPlayerController::Inhale() {
  if (!onBlowState && onGround) onInhaleState = true;
}

void TutorPlayerController::Blow() {
  if (!onInhaleState) return;
  onInhaleState = false;
  onBlowState = true;
  if (blowSound) blowSound->Play();
  if (air) air->SetActive(true);
  const int32_t n = Line();
  if (n == 7) {
    // The row runs before the panel is hidden, so its text is already in place when FixedUpdate
    // shows the panel again at the end of the blow.
    RunLine(8);
    if (wl::GameObject* panel = WordsPanel()) panel->SetActive(false);
  } else if (n == 10) {
    if (wl::GameObject* panel = WordsPanel()) panel->SetActive(false);
    if (powerBarAmount >= 1) RunLine(11);
  }
}

void TutorPlayerController::DisappearAir() {
  if (air) {
    air->SetActive(false);
    // Enabled again here so that the next puff starts with its collider on.
    if (auto* capsule = air->GetComponent<wl::CapsuleCollider>()) capsule->SetEnabled(true);
  }
  ResetPower();
}

void TutorPlayerController::ResetPower() {
  powerBarAmount = 0;
  if (powerValueImage) powerValueImage->fillAmount = 0;
  if (air) air->transform().SetLocalScale({1, 1});
}

void TutorPlayerController::IncreasePower() {
  // With 0.012 a step the bar fills in 84 steps and stops at about 1.008, hence the clamp on the
  // image and the >= 1 test in Blow().
  if (powerBarAmount >= 1) return;
  powerBarAmount += powerBarAmountIncrement;
  if (powerValueImage) powerValueImage->fillAmount = wl::Clamp(powerBarAmount, 0.f, 1.f);
}

void TutorPlayerController::UpdateScore(int32_t n) {
  scoreNumber += n;
  if (scoreText) scoreText->text = "分数：" + std::to_string(scoreNumber);
}

void TutorPlayerController::SetButton(wl::Handle<wl::Button>& button, wl::Handle<wl::EventTrigger>& trigger,
                                      bool on) {
  // Returning when nothing changes makes this cheap to call on every step, as FixedUpdate does.
  // The trigger is switched only along with the button.
  if (!button || button->interactable == on) return;
  button->interactable = on;
  if (trigger) trigger->SetEnabled(on);
}

void TutorPlayerController::EnableJumpButton() { SetButton(jumpButton, jumpButtonEventTrigger, true); }
void TutorPlayerController::DisableJumpButton() { SetButton(jumpButton, jumpButtonEventTrigger, false); }
void TutorPlayerController::EnableBlowButton() { SetButton(blowButton, blowButtonEventTrigger, true); }
void TutorPlayerController::DisableBlowButton() { SetButton(blowButton, blowButtonEventTrigger, false); }

void TutorPlayerController::Stop() {
  // Without this the next grounded step would read the tilt and set the character moving again.
  canMove = false;
  speed = 0;
  if (body) body->SetVelocity({0, 0});
}

// Speed, jump force and the power step are not listed: Start() sets them in code.
void TutorPlayerController::Describe(wl::Fields& f) {
  f.Object("groundCheck", groundCheck);
  f.Mask("whatIsGround", whatIsGround);
  f.Float("groundCheckRadius", groundCheckRadius);
  f.Ref("jumpButton", jumpButton);
  f.Ref("blowButton", blowButton);
  f.Ref("tutorWordsController", tutorWordsController);
  f.Object("air", air);
  f.Object("powerBar", powerBar);
  f.Ref("scoreText", scoreText);
  f.Ref("distanceText", distanceText);
  f.Ref("nextWordsSound", nextWordsSound);
  f.Ref("jumpSound", jumpSound);
  f.Ref("blowSound", blowSound);
}

const wl::MethodTable& TutorPlayerController::methods() const {
  static const auto table = wl::MethodTable::Of<TutorPlayerController>({
      {"OnJumpButtonPress", &TutorPlayerController::OnJumpButtonPress},
      {"OnJumpButtonRelease", &TutorPlayerController::OnJumpButtonRelease},
      {"OnBlowButtonPress", &TutorPlayerController::OnBlowButtonPress},
      {"OnBlowButtonRelease", &TutorPlayerController::OnBlowButtonRelease},
      {"Jump", &TutorPlayerController::Jump},
      {"Inhale", &TutorPlayerController::Inhale},
      {"Blow", &TutorPlayerController::Blow},
      {"DisappearAir", &TutorPlayerController::DisappearAir},
      {"ResetPower", &TutorPlayerController::ResetPower},
      {"IncreasePower", &TutorPlayerController::IncreasePower},
      {"EnableJumpButton", &TutorPlayerController::EnableJumpButton},
      {"DisableJumpButton", &TutorPlayerController::DisableJumpButton},
      {"EnableBlowButton", &TutorPlayerController::EnableBlowButton},
      {"DisableBlowButton", &TutorPlayerController::DisableBlowButton},
  });
  return table;
}
