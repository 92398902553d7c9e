/*
 * Runs a character as a state machine. Buttons, obstacles and animation clips set or clear the
 * on...State flags; each fixed step probes the ground, picks one state from the flags by priority
 * and lets it drive the animator, speed, buttons and charge, before the speed goes into the body.
 * The position then yields distance and score. Death outranks the other states until Rebirth()
 * puts character and plane back. The charge itself lives in the HUD controller, which this class
 * feeds while inhaling and resets when the puff is hidden.
 */
#include "game/player/PlayerController.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/Input.h"
#include "game/channel/AnalyticsController.h"
#include "game/menus/DidNotPlayButtonController.h"
#include "game/plane/PlaneController.h"
#include "game/player/HUDCanvasController.h"
#include "game/player/NumberText.h"
#include "game/player/PitController.h"
#include "game/player/SurfaceChecker.h"


namespace {

// Animator parameter names, indexed by Flag: both lists must keep the same order.
constexpr const char* kFlagNames[] = {"idling", "moving",  "jumping",  "inhaling", "blowing",
                                      "isDead", "loving",  "tripping", "shitting"};
enum Flag { kIdling, kMoving, kJumping, kInhaling, kBlowing, kIsDead, kLoving, kTripping, kShitting };

// Per state: the main flag and the flags it clears when it is first set.
struct FlagRow {
  Flag main;
  std::initializer_list<Flag> cleared;
};

const FlagRow& FlagRowFor(PlayerController::States s) {
  using S = PlayerController::States;
  // Static rows also keep the arrays behind their initializer lists alive; a list in a temporary
  // row would dangle.
  static const FlagRow idle{kIdling, {kMoving, kJumping, kInhaling, kBlowing, kLoving, kTripping, kShitting}};
  static const FlagRow move{kMoving, {kIdling, kJumping, kInhaling, kBlowing, kLoving, kTripping, kShitting}};
  static const FlagRow jump{kJumping, {kMoving, kIdling, kInhaling, kBlowing, kLoving, kTripping, kShitting}};
  static const FlagRow inhale{kInhaling, {kBlowing, kJumping, kMoving, kIdling, kLoving, kTripping, kShitting}};
  static const FlagRow blow{kBlowing, {kInhaling, kJumping, kMoving, kIdling, kLoving, kTripping, kShitting}};
  // No row clears isDead, so once set it stays until Rebirth() clears it.
  static const FlagRow dead{kIsDead,
                            {kIdling, kMoving, kJumping, kInhaling, kBlowing, kLoving, kTripping, kShitting}};
  // A reaction leaves the other reactions' flags alone.
  static const FlagRow loved{kLoving, {kIdling, kMoving, kJumping, kInhaling, kBlowing}};
  static const FlagRow tripped{kTripping, {kIdling, kMoving, kJumping, kInhaling, kBlowing}};
  static const FlagRow shitted{kShitting, {kIdling, kMoving, kJumping, kInhaling, kBlowing}};
  switch (s) {
    // Forced idle looks like idle; the two differ in CheckAction(), not in the animator.
    case S::ForcedIdle:
    case S::Idle: return idle;
    case S::Move: return move;
    case S::Jump: return jump;
    case S::Inhale: return inhale;
    case S::Blow: return blow;
    case S::Dead: return dead;
    case S::Loved: return loved;
    case S::Tripped: return tripped;
    case S::Shitted: return shitted;
  }
  return idle;
}

constexpr float kAxisSpeed = 4;        // speed the "Horizontal" axis adds at full deflection
constexpr float kTripSlideSpeed = 2;
constexpr float kDeadSoundDelay = 0.5f;
constexpr float kFinishMusicDelay = 2;
constexpr float kDistanceUnit = 3;     // world units per shown distance unit
constexpr float kRebirthPitOffset = 1.5f;
constexpr float kRebirthHeight = 0.54f;  // from the surface to the character's origin
constexpr float kPlaneAboveRebirth = 5;
constexpr int32_t kRebirthCost = 10;

}  // namespace

// ---- Creation ------------------------------------------------------------------

void PlayerController::SetCreationValues() {
  // Subclasses with their own tuning must write it after this has run, or it is overwritten here.
  groundCheckRadius = creationValues.groundCheckRadius;
  onGround = true;
  onRough = false;
  canMove = true;
  speed = 0;
  sensitivity = creationValues.sensitivity;
  maxSpeed = creationValues.maxSpeed;
  jumpForce = creationValues.jumpForce;
  canJump = true;
  onInhaleState = false;
  onBlowState = false;
  powerValue = creationValues.powerValue;
  powerValueIncrement = creationValues.powerValueIncrement;
  powerBarAmountIncrement = creationValues.powerBarAmountIncrement;
  state = States::ForcedIdle;
  // The character is held from creation until OutOfForcedIdleState(), which the countdown calls at
  // its go signal.
  onForcedIdleState = true;
  onDeadState = false;
  onLovedState = false;
  onTrippedState = false;
  onShittedState = false;
  rebirthPositionX = 0;
  rebirthPositionY = 0;
  distanceTextString = "路程：0";
  distanceValueString.clear();
  // Must equal the digits in the text above, because ReplaceNumber() searches for them.
  oldDistanceValueString = "0";
  distanceNumber = 0;
  // The first distance changes come one unit either side of the origin, at 3 and -3.
  distanceNumberAddOne = kDistanceUnit;
  distanceNumberMinusOne = -kDistanceUnit;
  scoreTextString = "分数：0";
  scoreValueString.clear();
  oldScoreValueString = "0";
  scoreNumber = 0;
  onFinishLine = false;
}

// Runs before Start() of the components that copy the tuning values, such as the HUD controller.
void PlayerController::Awake() {
  SetCreationValues();
  physics_ = &engine().Get<wl::Physics>();
  input_ = &engine().Get<wl::Input>();
  if (hud) hudCanvasController = hud->GetComponent<HUDCanvasController>();
  if (jumpButton) jumpButtonEventTrigger = jumpButton->gameObject().GetComponent<wl::EventTrigger>();
  if (blowButton) blowButtonEventTrigger = blowButton->gameObject().GetComponent<wl::EventTrigger>();
  body = gameObject().GetComponent<wl::Body>();
  spriteRenderer = gameObject().GetComponent<wl::SpriteRenderer>();
  animator = gameObject().GetComponent<wl::Animator>();
  playerTransform = &transform();
  if (plane) {
    planeTransform = plane;
    planeController = plane->GetComponent<PlaneController>();
    planeBody = plane->GetComponent<wl::Body>();
  }
  if (didNotPlayButton) didNotPlayButtonController = didNotPlayButton->GetComponent<DidNotPlayButtonController>();
}

void PlayerController::Start() {
  // Both buttons stay off until the countdown enables them.
  DisableBlowButton();
  DisableJumpButton();
}

// ---- The step --------------------------------------------------------------------

void PlayerController::FixedUpdate() {
  // The order matters. The state depends on the fresh ground probe and on the speed left by the
  // last step; CheckFinish() comes after CheckAction() so that it can overrule the speed before
  // MovePlayer() applies it. CheckDistance() is last, so the finish test works with the position
  // measured one step earlier.
  CheckGround();
  CheckState();
  CheckAnimator();
  CheckAction();
  CheckFinish();
  if (canMove) MovePlayer();
  CheckDistance();
}

void PlayerController::CheckGround() {
  // Without a probe object the character's own origin is tested.
  const wl::Vec2 at = groundCheck ? groundCheck->transform().position() : transform().position();
  onGround = physics_->OverlapCircle(at, groundCheckRadius, whatIsGround) != nullptr;
}

void PlayerController::CheckState() {
  // The first match wins: a character that trips while inhaling is Tripped, and a dead one is Dead
  // whatever else is set. The speed is compared with exactly 0, so the slightest tilt or axis
  // value counts as Move.
  if (onDeadState) state = States::Dead;
  else if (onShittedState) state = States::Shitted;
  else if (onTrippedState) state = States::Tripped;
  else if (onLovedState) state = States::Loved;
  else if (onForcedIdleState) state = States::ForcedIdle;
  else if (onInhaleState) state = States::Inhale;
  else if (onBlowState) state = States::Blow;
  else if (onGround && speed == 0) state = States::Idle;
  else if (onGround) state = States::Move;
  else state = States::Jump;
}

void PlayerController::CheckAnimator() {
  if (!animator) return;
  const FlagRow& row = FlagRowFor(state);
  // A set main flag means this row has already been applied, so the flags are written on entry to
  // a state and not on each step. This relies on the other rows clearing the flag when the state
  // is left: Move clears idling, so a return to Idle writes its row again.
  if (animator->GetBool(kFlagNames[row.main])) return;
  animator->SetBool(kFlagNames[row.main], true);
  for (Flag f : row.cleared) animator->SetBool(kFlagNames[f], false);
}

// Common end of the three reactions: a blow or inhale in progress is dropped, and both buttons
// stay off until the reaction's flag is cleared.
void PlayerController::ReactionTail() {
  if (air && air->activeSelf()) DisappearAir();
  onInhaleState = false;
  onBlowState = false;
  DisableBlowButton();
  DisableJumpButton();
}

void PlayerController::CheckAction() {
  switch (state) {
    case States::ForcedIdle:
      speed = 0;
      // Vertical speed goes too, whereas MovePlayer() and the finish stop keep it.
      if (body) body->SetVelocity({0, 0});
      onInhaleState = false;
      onBlowState = false;
      if (air && air->activeSelf()) DisappearAir();
      break;
    case States::Idle:
    case States::Move:
      GetAccX();
      // The probe still touches the ground just after takeoff. Waiting until the character no
      // longer rises keeps a button that was released during the jump from being enabled too
      // early.
      if (body && body->velocity().y <= 0) {
        canJump = true;
        EnableBlowButton();
        EnableJumpButton();
      }
      break;
    case States::Jump:
      GetAccX();
      // Stays false until a step on the ground without upward speed. The jump button is left as it
      // is, since Jump() refuses anyway.
      canJump = false;
      DisableBlowButton();
      break;
    case States::Inhale:
      canJump = false;
      speed = 0;
      // One charge step per fixed step; the HUD controller stops by itself when the bar is full.
      if (hudCanvasController) hudCanvasController->IncreasePower();
      DisableJumpButton();
      break;
    case States::Blow:
      speed = 0;
      if (animator) animatorInfo = animator->GetCurrentStateInfo(0);
      // The name is checked as well as the time because the animator may still report the previous
      // clip in the first steps of a blow. A normalized time of 1 means the clip has played
      // through once.
      if (animatorInfo.IsName("PlayerBlow") && animatorInfo.normalizedTime >= 1) {
        onBlowState = false;
        canJump = true;
      }
      DisableBlowButton();
      DisableJumpButton();
      break;
    case States::Dead:
      // In the air the speed is kept, so a character that dies in a jump carries on along its path
      // and stops on landing.
      if (onGround) {
        speed = 0;
        if (body) body->SetVelocity({0, body->velocity().y});
      }
      if (air && air->activeSelf()) DisappearAir();
      // Clearing the other flags here means that Rebirth() has to drop onDeadState alone for
      // normal play to resume, with no old reaction or forced idle coming back.
      onForcedIdleState = false;
      onLovedState = false;
      onTrippedState = false;
      onShittedState = false;
      onInhaleState = false;
      onBlowState = false;
      DisableBlowButton();
      DisableJumpButton();
      // The offer comes once the death sound has ended, and again if it is hidden while still dead.
      if (rebirthConfirm && !(deadSound && deadSound->isPlaying()) && !rebirthConfirm->activeSelf())
        rebirthConfirm->SetActive(true);
      break;
    case States::Loved:
    case States::Shitted:
      // A character caught in the air keeps its speed until it lands.
      if (onGround) speed = 0;
      ReactionTail();
      break;
    case States::Tripped:
      if (onGround) {
        // Slides on at a fixed 2 in the direction it was going; standing still counts as forwards.
        // The sign survives into the next step, so the direction holds. StandUp() undoes the flip.
        if (speed >= 0) {
          speed = kTripSlideSpeed;
        } else {
          speed = -kTripSlideSpeed;
          if (spriteRenderer) spriteRenderer->flipX = true;
        }
      }
      ReactionTail();
      break;
  }
}

// For example, with maxSpeed 6 a tilt of 0.5 at sensitivity 20 gives 10, clamped to 6; a full
// opposite axis then brings it to 2.
void PlayerController::GetAccX() {
  // The axis is added after the clamp, so keys or a stick reach maxSpeed + 4.
  speed = wl::Clamp(input_->accelerationX() * sensitivity, -maxSpeed, maxSpeed) +
          input_->GetAxis("Horizontal") * kAxisSpeed;
}

void PlayerController::CheckFinish() {
  // Both sides are in world units, not in the shown units of 3. Vertical speed is kept so that a
  // character crossing the line in a jump still comes down.
  if (distanceNumber >= creationValues.finishX) {
    speed = 0;
    if (body) body->SetVelocity({0, body->velocity().y});
    // In the air the character stops but only finishes once it lands.
    if (!onFinishLine && onGround) {
      if (didNotPlayButtonController) didNotPlayButtonController->DisableDidNotPlayButton();
      DisableBlowButton();
      DisableJumpButton();
      // Makes this block run once; the music and the pause button are not touched again.
      onFinishLine = true;
      if (mainMusic) mainMusic->Stop();
      if (finishMusic) finishMusic->PlayDelayed(kFinishMusicDelay);
    }
  }
  // Repeated in later steps, so a call to OutOfForcedIdleState() cannot release the character
  // after the finish.
  if (onFinishLine && !onForcedIdleState) ForceIdle();
}

void PlayerController::MovePlayer() {
  // GetAccX() sets the speed afresh in Idle, Move and Jump, so there the halving does not build
  // up: 6 becomes 3 on each rough step.
  if (onRough) speed *= 0.5f;
  if (body) body->SetVelocity({speed, body->velocity().y});
}

// The shown distance changes when x leaves a window reaching one unit to either side of the last
// mark. It starts as -3 to 3: at x = 3.1 the text shows 1, the score gains 1 and the window
// becomes 0 to 6. Going back to 2.9 changes nothing; at 0 the text shows 0 and the point is lost
// again. The window moves by one mark per step, so a larger change of position is caught up over
// several steps.
void PlayerController::CheckDistance() {
  const float x = transform().position().x;
  distanceNumber = x;
  int32_t change = 0;
  int32_t shown = 0;
  if (x >= distanceNumberAddOne) {
    shown = static_cast<int32_t>(distanceNumberAddOne / kDistanceUnit);
    distanceNumberAddOne += kDistanceUnit;
    distanceNumberMinusOne += kDistanceUnit;
    change = 1;
  } else if (x <= distanceNumberMinusOne) {
    shown = static_cast<int32_t>(distanceNumberMinusOne / kDistanceUnit);
    distanceNumberAddOne -= kDistanceUnit;
    distanceNumberMinusOne -= kDistanceUnit;
    change = -1;
  }
  if (change != 0) {
    distanceValueString = std::to_string(shown);
    ReplaceNumber(distanceTextString, oldDistanceValueString, distanceValueString);
    if (distanceText) distanceText->text = distanceTextString;
    // Must follow the text, or the next swap would find no digits to replace.
    oldDistanceValueString = distanceValueString;
    UpdateScore(change);
  }
  // The text equals 30 from the mark at x = 90 until the next change; the flag is not cleared
  // here.
  if (distanceValueString == "30") AnalyticsController::DistanceGreaterThan30 = true;
}

// ---- Operations ----------------------------------------------------------------

void PlayerController::Jump() {
  if (!onGround || !canJump) return;
  // Added to the forces of the coming physics step, so the height depends on the body's mass and
  // the step length.
  if (body) body->AddForce({0, jumpForce});
  if (jumpSound) jumpSound->Play();
}

void PlayerController::Inhale() {
  // Sets just the flag; the charging starts when the next step picks the Inhale state.
  if (!onBlowState && onGround) onInhaleState = true;
}

void PlayerController::Blow() {
  // A release without an inhale, for example one cut short by a reaction, starts no blow.
  if (!onInhaleState) return;
  onInhaleState = false;
  onBlowState = true;
  if (blowSound) blowSound->Play();
  // Activation also arms the puff's collider again, through AirController::OnEnable().
  if (air) air->SetActive(true);
}

// Hiding the puff and emptying the bar belong together: the puff's size comes from the charge, and
// the next one must start from scale 1.
void PlayerController::DisappearAir() {
  if (air) air->SetActive(false);
  if (hudCanvasController) hudCanvasController->ResetPower();
}

void PlayerController::SetButton(wl::Handle<wl::Button>& button, wl::Handle<wl::EventTrigger>& trigger, bool on) {
  // Called on nearly each step, so an unchanged button returns at once. The test looks at the
  // button alone, so its trigger must not be switched anywhere else.
  if (!button || button->interactable == on) return;
  button->interactable = on;
  if (trigger) trigger->SetEnabled(on);
}

void PlayerController::EnableJumpButton() { SetButton(jumpButton, jumpButtonEventTrigger, true); }
void PlayerController::DisableJumpButton() { SetButton(jumpButton, jumpButtonEventTrigger, false); }
void PlayerController::EnableBlowButton() { SetButton(blowButton, blowButtonEventTrigger, true); }
void PlayerController::DisableBlowButton() { SetButton(blowButton, blowButtonEventTrigger, false); }

// Takes effect when the next CheckState() reads the flag.
void PlayerController::ForceIdle() { onForcedIdleState = true; }
void PlayerController::OutOfForcedIdleState() { onForcedIdleState = false; }

void PlayerController::DisableGravity() {
  if (body && body->gravityScale() != 0) body->SetGravityScale(0);
}

// Virtual: the coloured egg restores a scale of its own.
void PlayerController::EnableGravity() {
  if (body && body->gravityScale() != creationValues.gravityScale) body->SetGravityScale(creationValues.gravityScale);
}

void PlayerController::Dead() {
  // Keeps one death from being counted or heard twice, as when character and plane drop into pits
  // together.
  if (onDeadState) return;
  onDeadState = true;
  if (ahSound) ahSound->Play();
  if (deadSound) deadSound->PlayDelayed(kDeadSoundDelay);
  AnalyticsController::DeadTimes += 1;
}

void PlayerController::Disappear() {
  if (spriteRenderer) spriteRenderer->SetEnabled(false);
  // Without simulation the body neither falls nor touches anything, and its position stays usable
  // for Rebirth().
  if (body) body->SetSimulated(false);
}

void PlayerController::Love() {
  // Death wins over a reaction, and a running reaction does not restart its sound.
  if (onLovedState || onDeadState) return;
  onLovedState = true;
  if (ohYeahSound) ohYeahSound->Play();
}

void PlayerController::DoNotLove() {
  if (onLovedState) onLovedState = false;
}

void PlayerController::Trip() {
  if (!onTrippedState) onTrippedState = true;
}

void PlayerController::StandUp() {
  if (!onTrippedState) return;
  onTrippedState = false;
  // Undoes the flip of a backward slide.
  if (spriteRenderer) spriteRenderer->flipX = false;
}

void PlayerController::EatShit() {
  if (onShittedState || onDeadState) return;
  onShittedState = true;
  if (eatShitSound) eatShitSound->Play();
}

void PlayerController::DoNotEatShit() {
  if (onShittedState) onShittedState = false;
}

void PlayerController::UpdateScore(int32_t n) {
  // n may be negative, and the score may drop below zero: 5 after a rebirth becomes -5.
  scoreNumber += n;
  scoreValueString = std::to_string(scoreNumber);
  ReplaceNumber(scoreTextString, oldScoreValueString, scoreValueString);
  if (scoreText) scoreText->text = scoreTextString;
  oldScoreValueString = scoreValueString;
}

void PlayerController::Rebirth() {
  // A second confirmation must not move the character or charge the score again.
  if (!onDeadState) return;
  const float px = transform().position().x;
  // Without a plane both positions are equal and the character's own place is used.
  const float qx = planeTransform ? planeTransform->transform().position().x : px;
  // Put back at whichever of the two is further behind, just before its pit if it fell into one.
  const bool playerBehind = px <= qx;
  rebirthPositionX = playerBehind ? px : qx;
  // Only the pit of the one further behind counts. With the character at 40 and the plane in a pit
  // at 37, the restart is at 35.5.
  if (playerBehind ? bool(pitWithPlayer) : bool(pitWithPlane)) rebirthPositionX -= kRebirthPitOffset;
  // Both handles are emptied, whichever decided the place; one left over would shift a later
  // rebirth that has nothing to do with that pit.
  if (pitWithPlayer) {
    if (auto* pit = pitWithPlayer->GetComponent<PitController>()) pit->DisableFakePlayer();
    pitWithPlayer.Reset();
  }
  if (pitWithPlane) {
    if (auto* pit = pitWithPlane->GetComponent<PitController>()) pit->DisableFakePlane();
    pitWithPlane.Reset();
  }
  // Looked up after the pit offset is applied, so the height belongs to the final x. Without a
  // checker the surface is taken as 0.
  const wl::Vec2 surface = surfaceChecker ? surfaceChecker->CheckSurface(rebirthPositionX) : wl::Vec2{0, 0};
  rebirthPositionY = surface.y + kRebirthHeight;
  transform().SetPosition({rebirthPositionX, rebirthPositionY});
  // Reverses Disappear(). After a death outside a pit the sprite is still on and the body still
  // simulated.
  if (spriteRenderer && !spriteRenderer->enabled()) {
    spriteRenderer->SetEnabled(true);
    if (body) body->SetSimulated(true);
  }
  // During a cat's rescue the cat brings the plane back itself.
  if (planeController && !planeController->onMercy)
    planeController->PlaceForRebirth({rebirthPositionX, rebirthPositionY + kPlaneAboveRebirth});
  // Cleared by hand, since the flag rows leave it set and the death pose would remain.
  if (animator) animator->SetBool("isDead", false);
  onDeadState = false;
  canMove = true;
  // Gravity may have been set to 0 by DisableGravity() before the death.
  EnableGravity();
  // Costs ten points, the worth of ten distance marks.
  UpdateScore(-kRebirthCost);
  if (hudCanvasController) hudCanvasController->ResetPower();
}

// ---- Data ------------------------------------------------------------------------

void PlayerController::Describe(wl::Fields& f) {
  f.Object("groundCheck", groundCheck);
  f.Mask("whatIsGround", whatIsGround);
  f.Ref("surfaceChecker", surfaceChecker);
  f.Object("air", air);
  f.Object("rebirthConfirm", rebirthConfirm);
  f.Object("hud", hud);
  f.Ref("jumpButton", jumpButton);
  f.Ref("blowButton", blowButton);
  f.Object("plane", plane);
  f.Ref("jumpSound", jumpSound);
  f.Ref("blowSound", blowSound);
  f.Ref("deadSound", deadSound);
  f.Ref("ohYeahSound", ohYeahSound);
  f.Ref("eatShitSound", eatShitSound);
  f.Ref("ahSound", ahSound);
  f.Ref("distanceText", distanceText);
  f.Ref("scoreText", scoreText);
  f.Ref("mainMusic", mainMusic);
  f.Ref("finishMusic", finishMusic);
  f.Object("didNotPlayButton", didNotPlayButton);
}

// The table is built once and shared by the instances. Jump is virtual, so its entry reaches a
// subclass's override as well.
const wl::MethodTable& PlayerController::methods() const {
  // Reactions end from the reaction clips, the blow from its clip; the rest
  // are here for bindings and messages.
  static const auto table = wl::MethodTable::Of<PlayerController>({
      {"DoNotLove", &PlayerController::DoNotLove},
      {"StandUp", &PlayerController::StandUp},
      {"DoNotEatShit", &PlayerController::DoNotEatShit},
      {"DisappearAir", &PlayerController::DisappearAir},
      {"Jump", &PlayerController::Jump},
      {"Inhale", &PlayerController::Inhale},
      {"Blow", &PlayerController::Blow},
      {"Dead", &PlayerController::Dead},
      {"Rebirth", &PlayerController::Rebirth},
      {"ForceIdle", &PlayerController::ForceIdle},
      {"OutOfForcedIdleState", &PlayerController::OutOfForcedIdleState},
      {"EnableJumpButton", &PlayerController::EnableJumpButton},
      {"DisableJumpButton", &PlayerController::DisableJumpButton},
      {"EnableBlowButton", &PlayerController::EnableBlowButton},
      {"DisableBlowButton", &PlayerController::DisableBlowButton},
  });
  return table;
}
