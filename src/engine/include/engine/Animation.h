#pragma once
// Animation: clips key an object's sprite, pose, child flags and UI alpha over
// time and call its components by name at authored moments; controllers pick
// a clip from boolean parameters; the Animator plays a controller and
// SimpleAnimation plays one clip on demand. Both advance once per fixed step,
// in game time, before physics, so a keyed pose is what the bodies see.
//
// File formats: assets/anim/README.md.
//
// Events are calls by name on the animated object's components, through
// their methods() tables, and are resolved when a controller or clip is
// bound to an object, not when they fire:
// - a scene whose Animator or SimpleAnimation plays a clip with an event no
//   component of that object has a method for is refused at load, naming the
//   clip's file and the event (`anim/clips/x.json: events[1].function: no
//   component of "Cat1" has a method "Meow"`);
// - a controller or clip bound at run time (SetController, Play(path)) has
//   such an event reported once through the engine's log, and drops it;
// - an object that plays another's clips and deliberately leaves some of
//   their events unanswered names them in Animator::ignoredEvents (the pit's
//   figure plays the character's clips); those are never sent to it.
//
//   auto& a = player.AddComponent<Animator>();
//   a.SetController("anim/controllers/player.json");
//   a.SetBool("blowing", true);
//   if (a.GetCurrentStateInfo(0).IsName("PlayerBlow") &&
//       a.GetCurrentStateInfo(0).normalizedTime >= 1) { ... }
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Math.h"

namespace wl {

class ClipPlayback;
class Animation;
struct ParkedClock;

// ---- Clips ---------------------------------------------------------------------

/// What a track keys on its target object.
enum class AnimatedProperty {
  kSprite,         ///< "sprite": SpriteRenderer::sprite, else a "sprite" text field (an image's)
  kLocalPosition,  ///< "localPosition": [x, y]
  kLocalRotation,  ///< "localRotation": degrees
  kLocalScale,     ///< "localScale": [x, y]
  kActive,         ///< "active": GameObject::SetActive
  kCanvasAlpha,    ///< "canvasAlpha": CanvasGroup::alpha
  kColorAlpha,     ///< "colorAlpha": alpha of SpriteRenderer::color, else of a "color" field
  kField,          ///< "field": the number field named `field` that a component describes
};

struct AnimationKey {
  float time = 0;
  Vec2 value;          ///< x alone for numbers; x = 1 or 0 for flags
  std::string sprite;  ///< sprite tracks only
};

struct AnimationTrack {
  std::string path;  ///< target relative to the animated object: "" = itself, "Child/Sub"
  AnimatedProperty property = AnimatedProperty::kLocalPosition;
  std::string field;                ///< kField only
  bool stepped = false;             ///< each key holds until the next (always for sprites and flags)
  std::vector<AnimationKey> keys;   ///< at least one, times strictly ascending

  /// The key in effect at clip time t: the last one at or before t, the first before it.
  size_t KeyAt(double t) const;
  /// The value at clip time t: linear between keys unless stepped; the first
  /// and last keys hold outside their range.
  Vec2 Sample(double t) const;
};

struct AnimationEvent {
  float time = 0;
  std::string function;  ///< a method of a component of the animated object (see the rules above)
  std::string arg;
};

class AnimationClip {
 public:
  std::string file;  ///< the path it was read from, for messages
  float length = 1;  ///< seconds of one pass, > 0
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  ///< by time; equal times keep file order

  /// Reads and checks a clip; throws ContentError naming `file` and the field.
  static AnimationClip FromJson(const nlohmann::ordered_json& j, const std::string& file);
};

/// Throws ContentError (the clip's file, "events[i].function") for the first
/// event of `clip` that no component of `o` has a method for and whose name
/// is not in `ignored`. The scene loader's check, before the scene wakes.
void CheckEventsAnswered(const AnimationClip& clip, const GameObject& o, const std::vector<std::string>& ignored = {});

// ---- Controllers ---------------------------------------------------------------

struct AnimatorParameter {
  std::string name;
  bool defaultValue = false;
};

struct AnimatorState {
  std::string name;
  std::string clip;  ///< asset path; "" = a state that animates nothing for one second a pass
  float speed = 1;
};

struct AnimatorCondition {
  int parameter = 0;  ///< index into AnimatorController::parameters
  bool value = true;
};

struct AnimatorTransition {
  static constexpr int kAny = -1;
  int from = kAny;  ///< state index, or kAny
  int to = 0;
  std::vector<AnimatorCondition> conditions;  ///< all must hold
  bool hasExitTime = false;
  float exitTime = 1;  ///< normalised time the state must have reached, when hasExitTime
};

class AnimatorController {
 public:
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  int defaultState = 0;
  std::vector<AnimatorTransition> transitions;  ///< file order

  int FindState(std::string_view name) const;      ///< -1 when absent
  int FindParameter(std::string_view name) const;  ///< -1 when absent
  /// Indices of the transitions that may leave `state`: the Any-state ones
  /// first, then the state's own, each group in file order.
  const std::vector<int>& TransitionsFrom(int state) const { return outgoing_[static_cast<size_t>(state)]; }

  /// Reads and checks a controller (not its clips); throws ContentError
  /// naming `file` and the field.
  static AnimatorController FromJson(const nlohmann::ordered_json& j, const std::string& file);

 private:
  std::vector<std::vector<int>> outgoing_;
};

/// A controller together with the clips its states play, ready to run.
struct PlayableController {
  std::string path;
  std::shared_ptr<const AnimatorController> controller;
  std::vector<std::shared_ptr<const AnimationClip>> clips;  ///< per state; null for a state without a clip
};

// ---- Components ----------------------------------------------------------------

struct AnimatorStateInfo {
  std::string name;          ///< "" when nothing plays
  float normalizedTime = 0;  ///< passes played, not clamped: 2.5 = half-way through the third
  float length = 0;          ///< seconds one pass takes at the state's speed
  bool loop = false;
  bool IsName(std::string_view n) const { return !name.empty() && name == n; }
};

/// Plays an AnimatorController on its object. Enabling it (and so activating
/// its object) restarts the default state with every parameter at its
/// default; while disabled or inactive it does not advance.
/// One whose state only flips its own sprite's frames, and whose transitions
/// all wait for a parameter to change, is not called each step until a new
/// parameter value, a Play, a new controller or speed calls it back; what it
/// shows and reports meanwhile is what a call each step would have left.
class Animator : public Component {
 public:
  Animator();
  ~Animator() override;

  /// Controller path, e.g. "anim/controllers/player.json". Set it before the
  /// object wakes (scene files do); afterwards use SetController.
  std::string controller;
  /// Multiplies the speed of every state; read each step.
  float speed = 1;
  /// Events of the controller's clips this object deliberately leaves
  /// unanswered: they are never sent to it, and the checks above let them
  /// pass. For an object that plays another's clips (the pit's figure plays
  /// the chosen character's, whose events belong to the character).
  std::vector<std::string> ignoredEvents;

  /// Swaps the controller: parameters take the new defaults and the default
  /// state restarts. The same path again changes nothing. A broken file is
  /// reported through the engine's log and leaves the animator playing nothing;
  /// an event no component of this object answers is reported once and dropped.
  void SetController(const std::string& path);
  /// The running controller; nullptr when there is none or it failed to load.
  const PlayableController* playable() const { return playable_.get(); }

  /// Unknown names are reported once through the log and otherwise ignored.
  void SetBool(std::string_view name, bool value);
  /// False for an unknown name.
  bool GetBool(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  /// Jumps to the named state at `normalizedTime` (0 = its start, so a state
  /// already playing restarts). Returns false, and changes nothing, for an
  /// unknown state.
  bool Play(std::string_view state, float normalizedTime = 0);
  bool HasState(std::string_view state) const;
  /// Layer 0 is the only layer; others read as nothing playing.
  AnimatorStateInfo GetCurrentStateInfo(int layer) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Describe(Fields& f) override;

 private:
  friend class Animation;
  void Tick(float dt);
  /// Whether nothing but a call on it could make its next advances do more
  /// than note the time for its own sprite: a loop of frames and no
  /// transition that the parameters as they stand let through.
  bool CanPark(double dt) const;
  /// Takes the clock back from the subsystem, if it keeps it.
  void Unpark();
  void Load(const std::string& path);
  /// Leaves out of the clips the events this object does not answer.
  void BindEvents();
  void Restart();
  void Enter(int state, double startTime);
  double PassLength(int state) const;
  void WarnOnce(const std::string& what) const;

  std::shared_ptr<const PlayableController> playable_;
  std::string loadedPath_;
  std::vector<bool> params_;
  int state_ = -1;
  std::unique_ptr<ClipPlayback> playback_;
  bool registered_ = false;
  mutable std::vector<std::string> warned_;
  // Parked as a SimpleAnimation is (see there): an idle cat's walk cycle is
  // not called each step until a parameter write, a jump, a new controller
  // or a change of `speed` or `controller` calls it back. `seq_` is its place
  // among the animators.
  Animation* animation_ = nullptr;
  std::unique_ptr<ParkedClock> clock_;
  uint64_t seq_ = 0;
  bool inList_ = false;
  bool parked_ = false;
  size_t parkedIndex_ = 0;
  float parkedSpeed_ = 1;
};

/// Plays one clip on demand: the gem counter's bump, a message's fade. A
/// clip that does not loop stops at its end, holding its last keys.
class SimpleAnimation : public Component {
 public:
  SimpleAnimation();
  ~SimpleAnimation() override;

  std::string clip;              ///< clip path, e.g. "anim/clips/gem_bump.json"
  bool playAutomatically = true; ///< play `clip` from its start whenever enabled

  /// Plays `clip` from its start; false when there is no clip to play.
  bool Play();
  /// Makes `clipPath` the clip and plays it from its start. An event of it no
  /// component of this object answers is reported once and dropped.
  bool Play(const std::string& clipPath);
  /// Stops where it is; the keyed values stay as they are.
  void Stop();
  bool isPlaying() const { return playing_; }
  /// Seconds played since the last Play, counting up through loops.
  double time() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Describe(Fields& f) override;

 private:
  friend class Animation;
  void Tick(float dt);
  bool EnsureLoaded();
  /// Takes the clock back from the subsystem, if it keeps it.
  void Unpark();

  std::shared_ptr<const AnimationClip> loaded_;
  std::string loadedPath_;
  bool playing_ = false;
  std::unique_ptr<ClipPlayback> playback_;
  bool registered_ = false;
  std::vector<std::string> warned_;
  // A loop that only flips its own sprite's frames is not called each step
  // (it is "parked"): the subsystem counts the steps for it, and its sprite
  // works the frame out when read. `seq_` is its place in the order of
  // calls, so that whatever happens to it during a step happens before or
  // after its advance exactly as it would were it called.
  Animation* animation_ = nullptr;
  std::unique_ptr<ParkedClock> clock_;
  uint64_t seq_ = 0;
  bool inList_ = false;
  bool parked_ = false;
  size_t parkedIndex_ = 0;
};

// ---- The subsystem ---------------------------------------------------------------

/// Advances every enabled Animator and playing SimpleAnimation on an active
/// object once per fixed step, and loads controllers with their clips.
class Animation : public Subsystem {
 public:
  /// Before physics (order 0 and up), so bodies see the pose keyed this step.
  static constexpr int kOrder = -10;

  explicit Animation(Engine& e) : Subsystem(e) {}
  int order() const override { return kOrder; }
  void Simulate(float dt) override;
  void ComponentDestroyed(Component& c) override;

  /// The controller at `path` with every clip its states play, through the
  /// engine's Assets. Throws ContentError naming the broken file and field.
  std::shared_ptr<const PlayableController> LoadController(const std::string& path);
  std::shared_ptr<const AnimationClip> LoadClip(const std::string& path);

  size_t runningCount() const;

 private:
  friend class Animator;
  friend class SimpleAnimation;
  friend struct ParkedClock;
  void Add(Animator* a);
  void Add(SimpleAnimation* s);
  void Insert(Animator* a);
  /// Out of those called each step (it is the one being called).
  void Park(Animator& a, float stepDt);
  void Unpark(Animator& a);
  /// As PassesFor, for the animator at `seq`.
  uint64_t AnimatorPassesFor(uint64_t seq) const;
  void Remove(Component* c);
  /// Back among those called each step, at its place in the order.
  void Insert(SimpleAnimation* s);
  /// Out of those called each step (it is the one being called).
  void Park(SimpleAnimation& s, float dt);
  void Unpark(SimpleAnimation& s);
  // The bookkeeping both kinds share (a list in `seq` order walked by a
  // cursor, and a side list of the parked ones), for either kind.
  template <class T>
  static void InsertInOrder(std::vector<T*>& list, T* item, bool walking, size_t& cursor, size_t& end, uint64_t limitSeq);
  template <class T>
  static void ParkAtCursor(std::vector<T*>& list, size_t cursor, T& item, std::vector<T*>& parked);
  template <class T>
  static void TakeOutOfParked(std::vector<T*>& parked, T& item);
  /// The steps in which the animation at `seq` has been advanced or passed
  /// over so far, counting the one under way up to where it has got.
  uint64_t PassesFor(uint64_t seq) const;

  std::vector<Animator*> animators_;       // in the order of `seq_`
  std::vector<Animator*> parkedAnimators_;
  std::vector<SimpleAnimation*> simples_;  // in the order of `seq_`
  std::vector<SimpleAnimation*> parked_;
  bool iterating_ = false;
  bool inSimples_ = false;   // walking simples_
  uint64_t passes_ = 0;      // steps begun
  uint64_t nextSeq_ = 1;
  uint64_t cursorSeq_ = 0;   // the last one reached in the walk
  uint64_t limitSeq_ = 0;    // those from here on joined during the walk
  size_t cursor_ = 0, end_ = 0;
  float parkedDt_ = 0;
  // The same for the animators' walk, which comes first.
  bool inAnimators_ = false;
  uint64_t nextAnimatorSeq_ = 1;
  uint64_t animatorCursorSeq_ = 0;
  uint64_t animatorLimitSeq_ = 0;
  size_t animatorCursor_ = 0, animatorEnd_ = 0;
  float parkedAnimatorDt_ = 0;  // the step they were parked at
};

}  // namespace wl
