#pragma once
// Scene objects: name, tag, layer, active flag and a transform in a parent
// hierarchy. Components hang off objects; the engine owns both.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"

namespace wl {

class Engine;
class Component;
class GameObject;

/// The hooks the engine calls on a component only when its class overrides
/// them (see GameObject::HooksOf).
enum ComponentHook : uint32_t {
  kHookFixedUpdate = 1u << 0,
  kHookUpdate = 1u << 1,
  kHookBecameInvisible = 1u << 2,
};

/// Position, rotation and scale relative to the parent, plus the ordered children.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const { return parent_; }

  // Local pose.
  Vec2 localPosition() const { return localPos_; }
  void SetLocalPosition(Vec2 p);
  float localRotation() const { return localRot_; }  ///< degrees
  void SetLocalRotation(float deg);
  Vec2 localScale() const { return localScale_; }
  void SetLocalScale(Vec2 s);

  // World pose (composed through the parents).
  Vec2 position() const;
  void SetPosition(Vec2 world);
  float rotation() const;
  void SetRotation(float worldDeg);
  Vec2 lossyScale() const;
  /// Maps a point from this transform's local space to world space.
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;

  // Children, in order.
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const;
  /// A descendant by path "A/B/C" of child names; nullptr if there is none.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetAsFirstSibling();
  void SetAsLastSibling();
  void SetSiblingIndex(int i);
  /// Reparents; by default the world pose is kept (local values recomputed).
  void SetParent(Transform* parent, bool keepWorldPose = true);
  bool IsChildOf(const Transform& ancestor) const;  ///< true for itself too
  const std::vector<Transform*>& children() const { return children_; }

  /// Bumped on every pose change of this transform or an ancestor's; lets
  /// physics notice a moved body without a callback per write.
  uint64_t poseVersion() const;

 private:
  friend class GameObject;
  friend class Engine;
  void Detach();
  void Touch() {
    ++ownVersion_;
    Note();
  }
  /// Puts this transform on the engine's list of moved ones (once until taken).
  void Note();

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec2 localPos_{};
  float localRot_ = 0;
  Vec2 localScale_{1, 1};
  uint64_t ownVersion_ = 0;
  bool noted_ = false;  // on the engine's list of moved transforms
};

class GameObject : public Alive {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  Engine& engine() const { return engine_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int l);

  bool activeSelf() const { return activeSelf_; }
  /// Active itself and every ancestor active.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Runs Awake/OnEnable or OnDisable on the affected components at once.
  void SetActive(bool on);

  /// True from the destroy request until the object is gone.
  bool destroyRequested() const { return destroyRequested_; }
  /// Survives scene loads (set on a root object through Engine::KeepOnLoad).
  bool keptOnLoad() const { return kept_; }

  /// A key for this object that stays put when unrelated objects come and go:
  /// the names from the root down, each followed by "~k" when k earlier
  /// siblings (or earlier roots) share its name. Two insects of a swarm named
  /// alike get different keys; a coin added before the swarm changes neither.
  std::string StablePath() const;

  GameObject* parent() const;
  /// A descendant by path "A/B"; nullptr if absent.
  GameObject* Find(std::string_view path) const;
  GameObject* GetChild(int i) const;

  /// Adds a component. Its lifecycle starts as the object's would: at once when
  /// the object is active (unless inside a creation batch), else on activation.
  template <class T, class... A>
  T& AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    Attach(std::move(c), HooksOf<T>());
    return ref;
  }

  /// The per-step hooks a component's class overrides (ComponentHook bits):
  /// the engine visits a component only for the hooks it has.
  template <class T> static constexpr uint32_t HooksOf() {
    uint32_t h = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) h |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)(float)>) h |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnBecameInvisible), void (Component::*)()>)
      h |= kHookBecameInvisible;
    return h;
  }
  /// Every hook some component of this object overrides.
  uint32_t hooks() const { return hooks_; }
  /// A body or collider of this object that has been in the physics world:
  /// what physics looks at when the object moves. Kept by physics; as
  /// components live as long as their object, the list never dangles.
  struct PhysicsPart {
    Component* component;
    bool isBody;
  };
  const std::vector<PhysicsPart>& physicsParts() const { return physicsParts_; }
  void AddPhysicsPart(Component* c, bool isBody) {
    for (const PhysicsPart& p : physicsParts_)
      if (p.component == c) return;
    physicsParts_.push_back({c, isBody});
  }

  template <class T> T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// On this object or the nearest ancestor that has one.
  template <class T> T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent())
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  /// This object first, then its descendants depth-first in child order.
  /// Inactive objects are skipped unless includeInactive.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* ch : transform_.children())
      if (auto* t = ch->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* ch : transform_.children())
      ch->gameObject().template GetComponentsInChildren<T>(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Calls `method` on every component of this object that answers to it.
  /// Returns whether any did.
  bool SendMessage(std::string_view method, std::string_view arg = {});

 private:
  friend class Engine;
  friend class Transform;
  friend class Component;
  void Attach(std::unique_ptr<Component> c, uint32_t hooks);
  void UpdateActiveInHierarchy(bool parentActive, std::vector<GameObject*>& changed);

  Engine& engine_;
  Transform transform_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set when the engine registers it
  bool destroyRequested_ = false;
  bool kept_ = false;
  bool pendingWake_ = false;  // created in a batch that has not ended
  bool dead_ = false;         // torn down, awaiting removal from the lists
  uint64_t serial_ = 0;  // creation order, for stable lookups
  std::vector<PhysicsPart> physicsParts_;
  uint32_t hooks_ = 0;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace wl
