#pragma once
// The runtime that owns the scene objects, the clock, the random source and
// the subsystems (physics, animation, drawing, sound, input, UI). The frame
// loop calls Frame(); tests call StepFixed() directly.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Sequence.h"

namespace wl {

/// The clock. Game time advances only by fixed steps.
struct Time {
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.0f;       ///< 0 stops every fixed step; UI, input and sound go on
  double time = 0;              ///< game time at the current fixed step
  double unscaledTime = 0;      ///< wall-clock time the engine has been fed
  float unscaledDeltaTime = 0;  ///< of the current frame
  uint64_t fixedStepCount = 0;
  uint64_t frameCount = 0;
  int maxStepsPerFrame = 8;     ///< the accumulator drops time beyond this
};

/// A service inside the engine with hooks into the step. Hooks run in
/// ascending `order`.
class Subsystem {
 public:
  explicit Subsystem(Engine& e) : engine_(e) {}
  virtual ~Subsystem() = default;
  virtual int order() const { return 0; }
  /// Once per frame before the fixed steps (input, UI pointer dispatch).
  virtual void BeginFrame(float unscaledDt) {}
  /// Once per frame after the fixed steps and Update (sound timing, drawing).
  virtual void EndFrame(float unscaledDt) {}
  /// Inside each fixed step, after FixedUpdate and sequences (animation, physics).
  virtual void Simulate(float dt) {}
  /// Inside each fixed step, after every Simulate (contact events, visibility).
  virtual void Dispatch() {}
  /// Just before the objects of a scene are torn down for a load.
  virtual void SceneUnloading() {}
  /// A component is about to be destroyed: drop what refers to it.
  virtual void ComponentDestroyed(Component& c) {}
  Engine& engine() const { return engine_; }

 private:
  Engine& engine_;
};

struct EngineOptions {
  uint64_t seed = 1;
  float fixedDeltaTime = 0.02f;
  /// Sink for engine messages (refused scene loads, asset problems). Defaults to stderr.
  std::function<void(const std::string&)> log;
};

class Engine {
 public:
  explicit Engine(EngineOptions opts = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // ---- Objects -----------------------------------------------------------
  /// Creates an active object (child of `parent` if given). Inside a creation
  /// batch its components wait for the batch's end to wake.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  /// Requests destruction; it takes effect after the current step (or frame),
  /// children going with their parent.
  void Destroy(GameObject& o);
  /// Keeps a root object (and its children) across scene loads.
  void KeepOnLoad(GameObject& o);

  /// Groups object creation so that every object's fields can be set before
  /// any Awake runs; at the end, objects wake in creation order.
  class Batch {
   public:
    explicit Batch(Engine& e);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    /// Discards everything created in the batch (a refused load).
    void Abandon();
   private:
    Engine& e_;
    bool abandoned_ = false;
  };

  // ---- Lookups -----------------------------------------------------------
  /// The first active object with this tag, in creation order.
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  /// An active object by name, or by path "Root/Child".
  GameObject* Find(std::string_view nameOrPath) const;
  /// Any object (active or not) by name or path.
  GameObject* FindIncludingInactive(std::string_view nameOrPath) const;
  template <class T> T* FindObjectOfType(bool includeInactive = false) const {
    for (auto* o : objects_)
      if (!o->destroyRequested_ && (includeInactive || o->activeInHierarchy()))
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  /// Every live object, in creation order.
  const std::vector<GameObject*>& objects() const { return objects_; }
  /// While on, every transform whose pose changes (or whose object changes
  /// layer) is listed once until the list is taken: physics re-reads only what
  /// moved instead of every body and collider of the course.
  void TrackMovedTransforms(bool on);
  /// The transforms listed since the last call, each once; the list starts
  /// afresh. Valid until the next call (objects destroyed meanwhile are left out).
  const std::vector<Transform*>& TakeMovedTransforms();
  /// Counts the layer changes of objects: a cache keyed on layers holds while it stands.
  uint64_t layerChanges() const { return layerChanges_; }
  /// Changes whenever some object gains its first OnBecameInvisible listener.
  uint64_t invisibleListenerEpoch() const { return invisibleListenerEpoch_; }
  /// Sends `method(arg)` to the components of the named active object.
  bool SendMessage(std::string_view objectName, std::string_view method, std::string_view arg = {});

  // ---- Scenes ------------------------------------------------------------
  using SceneBuilder = std::function<void(Engine&)>;
  void RegisterScene(std::string name, SceneBuilder build);
  /// A scene from a file: `prepare` reads and validates it (throwing
  /// ContentError when it is broken) and returns the builder. A broken file is
  /// refused before the current scene is touched.
  void RegisterScenePrepared(std::string name, std::function<SceneBuilder()> prepare);
  bool HasScene(std::string_view name) const;
  /// Requests a load at the end of the frame. An unknown scene is refused
  /// with a message and the current scene runs on; returns false then.
  bool LoadScene(std::string_view name);
  /// Loads now (used at start-up and by tests). Throws what the builder throws;
  /// on a throw nothing of the new scene remains and the old one is gone.
  void LoadSceneNow(std::string_view name);
  const std::string& activeSceneName() const { return sceneName_; }
  /// Names of refused loads are reported through this, besides the log.
  std::function<void(const std::string&)> onSceneRefused;

  // ---- Time, random, sequences --------------------------------------------
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  /// The run's seed (EngineOptions::seed).
  uint64_t seed() const { return opts_.seed; }
  /// A random stream of its own for `key` in this visit of the scene: derived
  /// from the seed, the key and how many scenes were loaded before, so a
  /// replayed level draws anew while the same run always draws the same.
  Random Stream(std::string_view key) const;
  Scheduler& scheduler() { return scheduler_; }

  /// Feeds unscaled time: input, Update, as many fixed steps as the
  /// accumulator allows (capped), end-of-frame work and the pending load.
  void Frame(float unscaledDt);
  /// One fixed step: pending Starts, FixedUpdate, sequences, Simulate,
  /// Dispatch, then destroy requests. Ignores the time scale (tests).
  void StepFixed();

  // ---- Application -------------------------------------------------------
  /// Sends OnApplicationPause to every active component.
  void SetApplicationPaused(bool paused);
  bool applicationPaused() const { return appPaused_; }
  /// Asks the program to end; the frame loop sends the quit notice.
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  /// The quit notice: OnApplicationQuit on every component, once.
  void NotifyQuit();
  bool quitNotified() const { return quitNotified_; }

  void Log(const std::string& msg) const;

  // ---- Layers ------------------------------------------------------------
  /// Names of the 32 layers; "" for unused ones.
  void SetLayerNames(std::vector<std::string> names);
  int LayerFromName(std::string_view name) const;  ///< -1 when unknown
  const std::string& LayerName(int layer) const;

  // ---- Subsystems --------------------------------------------------------
  /// The subsystem of type S, created on first use with S(Engine&).
  template <class S> S& Get() {
    auto it = subsystems_.find(std::type_index(typeid(S)));
    if (it != subsystems_.end()) return static_cast<S&>(*it->second);
    auto s = std::make_unique<S>(*this);
    S& ref = *s;
    AddSubsystem(std::type_index(typeid(S)), std::move(s));
    return ref;
  }
  template <class S> S* TryGet() const {
    auto it = subsystems_.find(std::type_index(typeid(S)));
    return it == subsystems_.end() ? nullptr : static_cast<S*>(it->second.get());
  }
  /// Installs a subsystem of type S (a back-end chosen by the app).
  template <class S> void Install(std::unique_ptr<S> s) { AddSubsystem(std::type_index(typeid(S)), std::move(s)); }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  void AddSubsystem(std::type_index t, std::unique_ptr<Subsystem> s);
  void Wake(GameObject* o);  // Awake/OnEnable for a newly active object
  void Activate(std::vector<GameObject*>& changed, bool on);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void RunPendingStarts();
  void FlushDestroys();
  void DestroyNow(GameObject* o);
  void UnloadScene();
  void PerformPendingLoad();

  EngineOptions opts_;
  Time time_;
  Random random_;
  Scheduler scheduler_;
  std::vector<GameObject*> objects_;  // owned; creation order
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> startQueue_;
  std::vector<Component*> components_;  // every live component, creation order
  // Those of them whose class overrides FixedUpdate, and Update: most
  // components (sprites, colliders, bodies) have neither, and the step
  // visits only these. Creation order, as above.
  std::vector<Component*> fixedUpdaters_;
  std::vector<Component*> updaters_;
  uint64_t invisibleListenerEpoch_ = 0;
  int batchDepth_ = 0;
  std::vector<GameObject*> batchObjects_;
  uint64_t nextSerial_ = 1;
  std::map<std::string, std::function<SceneBuilder()>, std::less<>> scenes_;
  std::string sceneName_;
  uint64_t sceneLoads_ = 0;
  // Components' streams handed out in this visit of the scene, by key: an
  // object that takes the place (and so the key) of a destroyed one draws on.
  std::map<std::string, int, std::less<>> streamUses_;
  std::string pendingScene_;
  bool hasPendingScene_ = false;
  double accumulator_ = 0;
  bool appPaused_ = false;
  bool quitRequested_ = false;
  bool quitNotified_ = false;
  bool inStep_ = false;
  bool anyDead_ = false;
  bool trackMoves_ = false;
  uint64_t layerChanges_ = 0;
  std::vector<Transform*> moved_;  // see TrackMovedTransforms
  std::vector<Transform*> movedTaken_;
  std::vector<std::string> layerNames_;
  std::unordered_map<std::type_index, std::unique_ptr<Subsystem>> subsystems_;
  std::vector<Subsystem*> ordered_;
  // A hook may create a subsystem on first use (Get<T>() inside a frame), which
  // reorders ordered_: hooks walk a copy, and a newcomer joins at the next hook.
  template <class F> void EachSubsystem(F&& f) {
    // The copy is kept between calls: a step makes no allocation for it.
    const uint64_t version = subsystemsVersion_;
    if (walkDepth_++ > 0) {
      const std::vector<Subsystem*> list = ordered_;  // a hook inside a hook: a copy of its own
      for (Subsystem* s : list) f(*s);
    } else {
      if (walkVersion_ != version) {
        walk_ = ordered_;
        walkVersion_ = version;
      }
      for (Subsystem* s : walk_) f(*s);
    }
    --walkDepth_;
  }
  std::vector<Subsystem*> walk_;
  uint64_t walkVersion_ = ~uint64_t{0};
  uint64_t subsystemsVersion_ = 0;
  int walkDepth_ = 0;
  std::vector<Subsystem*> creationOrder_;
};

/// Process-wide values of the game register a reset here so tests can start
/// each case from a fresh process state.
void RegisterStaticReset(std::function<void()> reset);
void ResetProcessStatics();

}  // namespace wl
