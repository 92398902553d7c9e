#pragma once
// The built-in player (--autoplay). It plays a level the way a person holding
// the phone would: it looks at where the character, the plane and the
// obstacles are and at the power bar, and it acts only through the input
// layer — the tilt, the "Horizontal" axis and presses on the "Jump" and
// "Blow" buttons, which obey the buttons' enabled state as a finger does. It
// never writes into the game.
//
// It is the player's eyes and hands; what it does with them is decided by
// one Phase at a time (wait, walk, charge, blow, finish, done), and what lies
// in the way is a list of Obstacles, one kind per hazard (pits, the evil
// cat, the ground hazards). What it knows of the character (speed, tilt, jump force, gravity,
// the bar's fill) it reads from the character on screen each frame; its
// tolerances come from assets/autoplay.json.
//
// After a death it takes the rebirth offer: it pays a gem, or with none
// presses the video button, watches the video to its end and then pays one
// of the gems it brought; when no video can be had it stays dead. It uses no
// random numbers and no clock of its own, so a run depends on the seed
// alone. WINDLOFT_AUTOPLAY_TRACE=1 in the environment prints its decisions.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay/AutoplayTuning.h"
#include "app/autoplay/Obstacle.h"
#include "app/autoplay/Phase.h"
#include "app/autoplay/PlaneWatch.h"
#include "app/autoplay/SeekPolicy.h"
#include "engine/Engine.h"
#include "engine/Handle.h"
#include "engine/Math.h"

class PlayerController;

namespace wl {
class Image;
class Input;
class RewardedVideos;
class UI;
}  // namespace wl

namespace wl::app {

class Autoplayer : public Subsystem {
 public:
  /// Reads assets/autoplay.json; throws ContentError when it is broken.
  explicit Autoplayer(Engine& e);
  ~Autoplayer() override;
  /// After the input's frame start (so the axis of this frame is known) and
  /// before the UI's, so that its presses land in this frame.
  int order() const override { return -500; }
  void BeginFrame(float unscaledDt) override;
  void SceneUnloading() override;

  /// What the player knows of the character, read from it on screen.
  struct CharacterTraits {
    float maxSpeed = 5;          ///< fastest walk by tilting alone
    float sensitivity = 40;      ///< walking speed per unit of tilt
    float jumpSpeed = 13;        ///< upward speed of a jump from the ground
    float gravity = 9.81f * 4;   ///< how fast it falls
    float fillPerStep = 0.012f;  ///< power bar gained per step of breathing in
    bool jumpsInAir = false;     ///< may jump again once falling
  };
  const CharacterTraits& traits() const { return traits_; }

  /// Goes for a card's finder in the level (--seek; see SeekPolicy).
  void Seek(const std::string& finder) { seek_ = std::make_unique<SeekPolicy>(finder); }

 private:
  friend class WaitPhase;
  friend class WalkPhase;
  friend class ChargePhase;
  friend class BlowPhase;
  friend class FinishPhase;
  friend class SeekPolicy;
  friend class DodgePhase;

  struct Box {
    Vec2 center;
    Vec2 half;
  };

  // ---- Looking ----
  bool Acquire();
  void Forget();
  void Observe();
  void ReadCharacter();
  void Decide();
  float topSpeed() const { return traits_.maxSpeed + t_.axisSpeed; }
  float stepSeconds() const;
  uint64_t step() const;
  float bar() const;
  bool blowReady() const;
  /// Whether a plane centred at `p` lies inside `puff` by at least `margin`.
  bool Inside(const Box& puff, Vec2 p, float margin) const;
  /// The first step from now at which the plane is down on the ground; -1 if never.
  int StepsUntilPlaneLands() const;
  Box PuffAt(float standX, float fill) const;
  int StepsToFill(float fill) const;
  float FullFill() const;

  // ---- What lies in the way ----
  /// The nearest obstacle between the character and `x` that its body
  /// would still run into, and its span with the jump's margin.
  const Obstacle* ObstacleAhead(float x, Span* span) const;
  /// The nearest obstacle not yet passed that comes for a character that
  /// stands still, the gap to it and its span with the margin.
  const Obstacle* ComingAhead(float* gap, Span* span) const;
  /// `x`, or beside the hole it lies in: the nearer side, or the other one.
  float SafeStand(float x, bool farSide = false) const;
  /// Holes between a and b.
  int HolesBetween(float a, float b) const;
  /// Something passed that is gone for good once the character is beyond a
  /// point further on: true with the farthest such point.
  bool OutrunAhead(float* x) const;
  /// Left of this lies something already passed that is never crossed again.
  float NotBefore() const;
  /// The closed stretches that overlap [left, right], joined with those they
  /// overlap in turn; false when none does.
  bool ClosedAround(float left, float right, Span* out) const;
  /// The first coming step at which the plane's path meets what it keeps out of; -1 if none.
  int StepsUntilPlaneHazard(const std::vector<Rect>& boxes) const;
  /// What the plane keeps out of, now; with `holding` false, only what harms it.
  std::vector<Rect> PlaneHazards(bool holding = true) const;
  /// Whether a puff of `fill` meeting the plane at `p` (sinking at `vy`) sends
  /// it clear of `boxes` until it is back within reach or past them all.
  bool ClearAfterPuff(Vec2 p, float vy, float fill, const std::vector<Rect>& boxes) const;
  /// Something the plane keeps out of lies between it and the finish (where
  /// it flies on its own once the character is there).
  bool PlaneHazardAhead() const;
  /// `x`, or the edge of the closed stretch on the way there where the character waits.
  float Reachable(float x) const;

  struct Meeting {
    bool found = false;
    int step = 0;      ///< steps from now
    float stand = 0;   ///< where the character stands to blow
    float fill = 0;    ///< the bar it can have by then
  };
  Meeting PlanMeeting() const;
  /// The meeting that keeps the plane out of `boxes`; with `spareKisses`, from
  /// no stand where a girl's kisses would stop the breath.
  Meeting PlanMeeting(const std::vector<Rect>& boxes, bool spareKisses) const;
  /// Whether a girl keeps kissing a character standing at `x`.
  bool Kissed(float x) const;

  // ---- Acting ----
  /// Walks towards `x` (at most `maxSpeed`), jumping what lies in the way.
  void WalkTo(float x, float maxSpeed);
  /// Whether a jump at full speed clears `o` (`width` with its margin) with its top at `top`.
  bool Clears(const Obstacle& o, float width, float top) const;
  /// Whether a jump from `x` at `speed` in direction `dir` (one jump, or with
  /// `twice` a second one at its top) rises into something hanging.
  bool JumpHitsCeiling(float x, float speed, float dir, bool twice) const;
  /// Whether a second jump from where the character is in the air now rises into something hanging.
  bool SecondJumpHitsCeiling(float dir) const;
  /// How far before `o` a jump at `speed` starts for the top of its arc to come over its middle.
  float RaisedLead(const Obstacle& o, float width, float speed, float dir) const;
  /// In the air over (or just past) what it jumped: true while that decides the speed.
  bool KeepCrossing(float x, float maxSpeed);
  /// The speed to come down at, past what it jumped, so as not to land in a hole beyond it.
  float LandClear(float v, float dir, float maxSpeed) const;
  void SetSpeed(float v);
  void PressJump();
  void PressBlow();
  void ReleaseBlow();
  void LetGo();
  /// After a seek: the phases play on from a fresh look at the plane.
  void HandBack() {
    phase_ = PhaseId::Walking;
    crossing_ = false;
  }
  /// Pays a gem for the rebirth, or with none watches a video for gems first.
  void UseRebirthOffer(const PlayerController& c);

  const AutoplayTuning t_;
  Input& input_;
  UI& ui_;
  RewardedVideos& videos_;
  std::array<std::unique_ptr<Phase>, static_cast<size_t>(PhaseId::Count)> phases_;
  std::unique_ptr<SeekPolicy> seek_;

  // What it looks at.
  Handle<GameObject> characterObject_;
  Handle<PlayerController> character_;
  PlaneWatch plane_;
  Handle<GameObject> air_;
  Handle<Image> powerBar_;
  std::vector<std::unique_ptr<Obstacle>> obstacles_;
  std::vector<PlaneWatch::Draught> draughts_;  ///< where the character is held back, and by how much
  std::vector<Span> holes_;  ///< the holes' spans with their margins, left to right
  /// Where the plane will come back: the cat that rises with it while it lies lost; false when none does.
  bool PlaneInMercy(Vec2* at);
  std::vector<Span> pits_;   ///< those of them that lie in the ground (nothing standing up)
  std::vector<Handle<GameObject>> kissers_;  ///< the girls who blow kisses at the character in reach
  std::string jumpPath_, blowPath_;
  CharacterTraits traits_;
  float finishX_ = 300;
  float planeMass_ = 1;
  float halfWidth_ = 0.3f;
  Vec2 puffOffset_{0.95f, 0.3f};
  Vec2 puffHalf_{0.6f, 0.35f};

  // What it has seen.
  uint64_t lastStep_ = 0;
  bool seen_ = false;
  Vec2 charPos_{}, charVel_{};
  float standY_ = 0;
  float footDrop_ = 0.6f;  ///< from the character's origin down to its soles
  bool standKnown_ = false;

  // What it is doing.
  PhaseId phase_ = PhaseId::Waiting;
  float standX_ = 0;        ///< where it means to blow from
  int jumpHeld_ = 0;        ///< frames the jump button has been held
  uint64_t jumpStep_ = 0;   ///< the step of the last jump over something
  bool blowHeld_ = false;
  uint64_t blowPressedStep_ = 0;
  uint64_t blowReleasedStep_ = 0;
  bool videoAsked_ = false;      ///< the offer's video button was pressed for this death
  bool rebirthClicked_ = false;  ///< the offer's rebirth button was pressed for this death
  bool deadSeen_ = false;        ///< seen dead since last seen alive
  bool reacting_ = false;  ///< loved, tripped or soiled when last seen
  bool evilCarried_ = false;  ///< the plane bore the evil cat's mark when last seen
  bool outrunning_ = false;  ///< running on beyond something passed until it is gone
  bool mercySeen_ = false;   ///< a cat rising with the lost plane, as last seen
  bool crossing_ = false;  ///< jumped over `crossingSpan_`, not yet landed clear of it
  Span crossingSpan_;
  bool crossingTwice_ = false;
  bool backingOff_ = false;  ///< too close to what it means to jump: going back for the run-up  ///< what is jumped wants the second jump at the top of the first
  float crossingDir_ = 1;
};

/// Starts the built-in player (--autoplay) and the watcher the report reads.
/// Throws ContentError when assets/autoplay.json is broken.
/// `seek`: the finder it goes for ("egg", ...), or empty for none.
void StartAutoplay(Engine& e, const std::string& seek = "");

}  // namespace wl::app
