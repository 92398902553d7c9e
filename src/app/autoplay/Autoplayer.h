#pragma once
// The built-in player (--autoplay). It plays a level the way a person holding
// the phone would: it looks at where the character, the plane, the pits and
// the cats are and at the power bar, and it acts only through the input
// layer — the tilt, the "Horizontal" axis and presses on the "Jump" and
// "Blow" buttons, which obey the buttons' enabled state as a finger does. It
// never writes into the game.
//
// What it does: it walks to where the sinking plane will come down to mouth
// height, breathes in so that the bar is full just as the plane gets there,
// and lets go while the plane is inside the puff; it jumps over pits and over
// the evil cat, and once the plane is high enough for the rest of the way it
// runs for the finish. After a death it takes the rebirth offer: it pays a
// gem, or with none presses the video button, watches the video to its end
// and then pays one of the gems it brought; when no video can be had it
// stays dead. It uses no random numbers and no clock of its own, so a run
// depends on the seed alone. WINDLOFT_AUTOPLAY_TRACE=1 in the environment
// prints its decisions.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Handle.h"
#include "engine/Math.h"

class PlayerController;
class HUDCanvasController;

namespace wl {
class Collider;
class Image;
class Input;
class RewardedVideos;
class UI;
}  // namespace wl

namespace wl::app {

class Autoplayer : public Subsystem {
 public:
  explicit Autoplayer(Engine& e);
  /// After the input's frame start (so the axis of this frame is known) and
  /// before the UI's, so that its presses land in this frame.
  int order() const override { return -500; }
  void BeginFrame(float unscaledDt) override;
  void SceneUnloading() override;

  /// What the player knows about each character from playing it.
  struct CharacterSpec {
    float maxSpeed = 5;      ///< fastest walk by tilting alone
    float sensitivity = 40;  ///< walking speed per unit of tilt
    float jumpSpeed = 13;    ///< upward speed of a jump from the ground
    float fillPerStep = 0.012f;  ///< power bar gained per step of breathing in
    bool jumpsInAir = false;  ///< may jump again once falling
  };
  static CharacterSpec SpecFor(const std::string& name);

  /// The plane's vertical motion as learnt from watching it: v' = decay *
  /// v + pull per fixed step (its sideways speed is the wind's).
  struct PlaneModel {
    double decay = 0.988;
    double pull = -0.01;
  };

 private:
  enum class Phase { Waiting, Walking, Charging, Blowing, Sprinting, Done };

  struct Span {
    float left = 0, right = 0;
    /// Something standing up (a cat) rather than a hole: it is cleared by
    /// being above it, so the jump starts further off.
    bool raised = false;
  };
  struct Box {
    Vec2 center;
    Vec2 half;
  };

  bool Acquire();
  void Forget();
  void Observe();
  void Decide();
  /// Whether a plane centred at `p` lies inside `puff` by at least `margin`.
  bool Inside(const Box& puff, Vec2 p, float margin) const;
  /// The first step from now at which the plane is down to height `y`; -1 if never.
  int StepsUntilPlaneAt(float y) const;
  void PredictPlane();

  Box PuffAt(float standX, float fill) const;
  int StepsToFill(float fill) const;
  float FullFill() const;

  /// Walks towards `x` (at most `maxSpeed`), jumping what lies in the way.
  void WalkTo(float x, float maxSpeed);
  /// Pits and the evil cat between the character and `x`, nearest first.
  bool ObstacleAhead(float x, Span* out) const;
  /// The nearest evil cat not yet passed and not carried, and the gap to it.
  bool EvilCatAhead(float* gap, Span* span) const;
  /// `x`, or beside the hole it lies in: the nearer side, or the other one.
  float SafeStand(float x, bool farSide = false) const;
  /// Left of this lies an evil cat already passed.
  float NotBefore() const;
  struct Meeting {
    bool found = false;
    int step = 0;      ///< steps from now
    float stand = 0;   ///< where the character stands to blow
    float fill = 0;    ///< the bar it can have by then
  };
  Meeting PlanMeeting() const;
  void SetSpeed(float v);
  void PressJump();
  void PressBlow();
  void ReleaseBlow();
  void LetGo();
  /// Pays a gem for the rebirth, or with none watches a video for gems first.
  void UseRebirthOffer(const PlayerController& c);

  Input& input_;
  UI& ui_;
  RewardedVideos& videos_;

  // What it looks at.
  Handle<GameObject> characterObject_;
  Handle<PlayerController> character_;
  Handle<GameObject> plane_;
  Handle<GameObject> air_;
  Handle<Image> powerBar_;
  std::vector<Span> holes_;
  std::vector<Handle<GameObject>> evilCats_;
  std::string jumpPath_, blowPath_;
  CharacterSpec spec_;
  float halfWidth_ = 0.3f;
  Vec2 puffOffset_{0.95f, 0.3f};
  Vec2 puffHalf_{0.6f, 0.35f};
  Vec2 planeHalf_{0.35f, 0.07f};

  // What it has seen.
  uint64_t lastStep_ = 0;
  bool seen_ = false;
  Vec2 charPos_{}, charVel_{};
  Vec2 planePos_{}, planeVel_{};
  bool planeSeen_ = false;
  bool planeMoving_ = false;
  float standY_ = 0;
  float footDrop_ = 0.6f;  ///< from the character's origin down to its soles
  bool standKnown_ = false;
  float wind_ = 1;  ///< the plane's sideways travel per second
  // Least squares of v' against v, for the plane's model.
  double sn_ = 0, sv_ = 0, sv2_ = 0, sw_ = 0, svw_ = 0;
  PlaneModel model_;
  std::vector<Vec2> path_;  ///< the plane's predicted centre, one entry per coming step
  // What path_ was last drawn from: frames without a step see the same plane
  // and keep the same path.
  struct PathFrom {
    Vec2 pos{};
    double v = 0, decay = 0, pull = 0;
    float w = 0, dt = 0;
    bool operator==(const PathFrom&) const = default;
  };
  PathFrom pathFrom_;
  bool pathKnown_ = false;

  // What it is doing.
  Phase phase_ = Phase::Waiting;
  float standX_ = 0;        ///< where it means to blow from
  int jumpHeld_ = 0;        ///< frames the jump button has been held
  uint64_t jumpStep_ = 0;   ///< the step of the last jump over something
  bool blowHeld_ = false;
  uint64_t blowPressedStep_ = 0;
  uint64_t blowReleasedStep_ = 0;
  bool videoAsked_ = false;      ///< the offer's video button was pressed for this death
  bool rebirthClicked_ = false;  ///< the offer's rebirth button was pressed for this death
  bool crossing_ = false;  ///< jumped over `crossingSpan_`, not yet landed clear of it
  Span crossingSpan_;
  float crossingDir_ = 1;
};

/// Starts the built-in player (--autoplay) and the watcher the report reads.
void StartAutoplay(Engine& e);

}  // namespace wl::app
