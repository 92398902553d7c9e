#pragma once
// The base of every behaviour. The engine calls the lifecycle in this order:
// Awake when the object first becomes active; OnEnable each time the
// component becomes enabled and active; Start once, before its first fixed
// step; FixedUpdate every fixed step while enabled and active; trigger and
// collision begin/stay/end after each physics step; OnBecameInvisible;
// OnDisable; OnDestroy. The order between components within one step is not
// defined. FixedUpdate and Update reach only components whose class (or a base
// between it and this one) overrides them: AddComponent<T> looks, once.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/Handle.h"
#include "engine/Methods.h"
#include "engine/Object.h"
#include "engine/Random.h"

namespace wl {

class Collider;
struct Collision;
class Fields;
class Sequence;

class Component : public Alive {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const { return owner_->transform(); }
  Engine& engine() const { return owner_->engine(); }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

  // Lifecycle.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  /// Once per rendered frame, in unscaled time; for UI and presentation.
  virtual void Update(float unscaledDt) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerStay(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnCollisionEnter(const Collision& c) {}
  virtual void OnCollisionStay(const Collision& c) {}
  virtual void OnCollisionExit(const Collision& c) {}
  virtual void OnBecameInvisible() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}

  /// The methods data may call by name (animation events, messages, UI
  /// bindings); see engine/Methods.h. The loader checks bindings against it,
  /// and every call by name goes through it: this is the one place a
  /// component answers to a name.
  virtual const MethodTable& methods() const { return MethodTable::Empty(); }
  /// Calls `method` through methods(). Returns false when there is no such method.
  bool Invoke(std::string_view method, std::string_view arg = {}) { return methods().Invoke(*this, method, arg); }
  bool HasMethod(std::string_view method) const { return methods().Has(method); }
  /// The fields a scene file may set.
  virtual void Describe(Fields& f) {}

  /// Starts a timed sequence owned by this component's object: it waits in
  /// scaled game time and ends when the object is deactivated or destroyed.
  Sequence& StartSequence();
  /// Stops every sequence this component started.
  void StopAllSequences();

  /// This component's own random stream, derived from the run's seed and the
  /// object's place in the scene (GameObject::StablePath) and this
  /// component's index on it: the same seed gives the same draws, and adding
  /// other objects to a course leaves these alone.
  Random& random();

  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool onEnableDone_ = false;  // OnEnable ran and OnDisable has not yet
  std::unique_ptr<Random> random_;
};

/// Whether some component of `o` has `method` in its table: what a message,
/// a UI binding or an animation event sent to `o` needs to be answered.
inline bool AnswersTo(const GameObject& o, std::string_view method) {
  for (const auto& c : o.components())
    if (c->HasMethod(method)) return true;
  return false;
}

}  // namespace wl
