/*
 * Keeps the object tree: local poses in the transforms, active flags and components on the
 * objects. World poses are computed on demand by walking up the parents, so moving a parent needs
 * no work on its children. A change of parent or active state first updates links and flags
 * throughout the subtree, then hands the changed objects to Engine::Activate, where component
 * callbacks run. Random streams are keyed by the object's place in the tree.
 */
#include "engine/Object.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "core/Hierarchy.h"

namespace wl {

// ---- Transform --------------------------------------------------------------

void Transform::Note() {
  // At most one entry per transform until TakeMovedTransforms clears the flag; with tracking off
  // nothing is marked, so the first move after switching on is recorded.
  if (noted_) return;
  Engine& e = owner_.engine();
  if (!e.trackMoves_) return;
  noted_ = true;
  e.moved_.push_back(this);
}

void Transform::SetLocalPosition(Vec2 p) { localPos_ = p; Touch(); }
void Transform::SetLocalRotation(float deg) { localRot_ = deg; Touch(); }
void Transform::SetLocalScale(Vec2 s) { localScale_ = s; Touch(); }

Vec2 Transform::TransformPoint(Vec2 p) const {
  // Scale, then rotate, then shift, then the same in the parent. Unrotated at (5, 0) with scale 2,
  // the point (1, 3) becomes (7, 6).
  const Vec2 q = localPos_ + Rotate({p.x * localScale_.x, p.y * localScale_.y}, localRot_);
  return parent_ ? parent_->TransformPoint(q) : q;
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
  // Undoes the steps of TransformPoint from the root down. An axis with scale 0 has no inverse and
  // yields 0 instead of a division by zero.
  Vec2 q = parent_ ? parent_->InverseTransformPoint(world) : world;
  q = Rotate(q - localPos_, -localRot_);
  return {localScale_.x != 0 ? q.x / localScale_.x : 0.f, localScale_.y != 0 ? q.y / localScale_.y : 0.f};
}

Vec2 Transform::position() const { return parent_ ? parent_->TransformPoint(localPos_) : localPos_; }

void Transform::SetPosition(Vec2 world) {
  localPos_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  Touch();
}

// Degrees add up without wrapping: 200 under 200 gives 400.
float Transform::rotation() const { return localRot_ + (parent_ ? parent_->rotation() : 0.f); }

void Transform::SetRotation(float worldDeg) {
  localRot_ = worldDeg - (parent_ ? parent_->rotation() : 0.f);
  Touch();
}

Vec2 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  const Vec2 p = parent_->lossyScale();
  return {p.x * localScale_.x, p.y * localScale_.y};
}

uint64_t Transform::poseVersion() const {
  // Versions only grow, so the sum along the chain changes whenever any link does.
  uint64_t v = 0;
  for (const Transform* t = this; t; t = t->parent_) v += t->ownVersion_;
  return v;
}

Transform* Transform::GetChild(int i) const {
  return i >= 0 && i < childCount() ? children_[static_cast<size_t>(i)] : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
  // An empty path gives this transform. Each segment takes the first child of that name, active or
  // not, that is not marked for destruction; later namesakes are not tried.
  const Transform* cur = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* ch : cur->children_)
      if (!ch->owner_.destroyRequested() && ch->owner_.name() == part) { next = ch; break; }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int i) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  // Counted after this transform is taken out: in A, B, C, index 2 moves A to the end, giving B,
  // C, A. Larger values clamp to the same place.
  i = std::clamp(i, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + i, this);
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
void Transform::SetAsLastSibling() { SetSiblingIndex(parent_ ? parent_->childCount() : 0); }

bool Transform::IsChildOf(const Transform& ancestor) const {
  // A transform counts as its own child here, which lets SetParent refuse itself as parent.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

void Transform::Detach() {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  parent_ = nullptr;
  ++detail::hierarchyEpoch;
}

void Transform::SetParent(Transform* p, bool keepWorldPose) {
  if (p == parent_ || (p && p->IsChildOf(*this))) return;  // no cycles
  // Taken before the links change, as all three walk the parent chain.
  const Vec2 wp = position();
  const float wr = rotation();
  const Vec2 ws = lossyScale();
  Detach();
  parent_ = p;
  if (p) p->children_.push_back(this);
  ++detail::hierarchyEpoch;
  // At world x 10, under a parent at x 4 with scale 2 and no rotation, local x becomes 3. Without
  // keepWorldPose the local values stay, so the world pose may jump.
  if (keepWorldPose) {
    localRot_ = wr - (p ? p->rotation() : 0.f);
    const Vec2 ps = p ? p->lossyScale() : Vec2{1, 1};
    localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y};
    localPos_ = p ? p->InverseTransformPoint(wp) : wp;
  }
  Touch();
  // Callbacks may run from here on, so links and pose must be final by now; a root counts as
  // having an active parent.
  std::vector<GameObject*> changed;
  owner_.UpdateActiveInHierarchy(p ? p->owner_.activeInHierarchy() : true, changed);
  if (!changed.empty()) owner_.engine().Activate(changed, owner_.activeInHierarchy());
}

// ---- GameObject --------------------------------------------------------------

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(engine), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int l) {
  if (l == layer_) return;
  layer_ = l;
  ++engine_.layerChanges_;
  transform_.Note();  // physics refilters what changed layer
}

std::string GameObject::StablePath() const {
  auto segment = [](const GameObject& o, const std::vector<const GameObject*>& siblings) {
    // Earlier siblings of the same name are counted: three named Cat give Cat, Cat~1 and Cat~2.
    // The path thus depends on sibling order, and on creation order among roots.
    int k = 0;
    for (const GameObject* s : siblings) {
      if (s == &o) break;
      if (s->name_ == o.name_) ++k;
    }
    return k ? o.name_ + "~" + std::to_string(k) : o.name_;
  };
  std::vector<const GameObject*> chain;
  for (const GameObject* o = this; o; o = o->parent()) chain.push_back(o);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const GameObject& o = **it;
    std::vector<const GameObject*> siblings;
    if (const GameObject* p = o.parent()) {
      for (const Transform* t : p->transform_.children()) siblings.push_back(&t->gameObject());
    } else {
      for (const GameObject* r : engine_.objects())
        if (!r->parent()) siblings.push_back(r);
    }
    if (!path.empty()) path += '/';
    path += segment(o, siblings);
  }
  return path;
}

GameObject* GameObject::parent() const {
  return transform_.parent() ? &transform_.parent()->gameObject() : nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
  Transform* t = transform_.Find(path);
  return t ? &t->gameObject() : nullptr;
}

GameObject* GameObject::GetChild(int i) const {
  Transform* t = transform_.GetChild(i);
  return t ? &t->gameObject() : nullptr;
}

void GameObject::UpdateActiveInHierarchy(bool parentActive, std::vector<GameObject*>& changed) {
  const bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;  // the subtree below keeps its state too
  activeInHierarchy_ = now;
  changed.push_back(this);
  for (Transform* ch : transform_.children()) ch->owner_.UpdateActiveInHierarchy(now, changed);
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on || dead_) return;
  activeSelf_ = on;
  std::vector<GameObject*> changed;
  const GameObject* p = parent();
  // Under an inactive parent only activeSelf_ changes; no callbacks run until the parent is
  // active.
  UpdateActiveInHierarchy(p ? p->activeInHierarchy() : true, changed);
  if (!changed.empty()) engine_.Activate(changed, activeInHierarchy_);
}

void GameObject::Attach(std::unique_ptr<Component> c, uint32_t hooks) {
  c->owner_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  engine_.components_.push_back(raw);
  if (hooks & kHookFixedUpdate) engine_.fixedUpdaters_.push_back(raw);
  if (hooks & kHookUpdate) engine_.updaters_.push_back(raw);
  if ((hooks & kHookBecameInvisible) && !(hooks_ & kHookBecameInvisible)) ++engine_.invisibleListenerEpoch_;
  hooks_ |= hooks;
  if (activeInHierarchy_ && !pendingWake_) engine_.EnableComponent(*raw);
}

bool GameObject::SendMessage(std::string_view method, std::string_view arg) {
  bool any = false;
  // The message goes on to later components after one has taken it, as Invoke is called before any
  // is tested; the handle ends the loop if a method destroys the object.
  Handle<GameObject> self(this);
  for (size_t i = 0; i < components_.size() && self; ++i)
    any = components_[i]->methods().Invoke(*components_[i], method, arg) || any;
  return any;
}

// ---- Component ---------------------------------------------------------------

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Only the flag is kept in these cases; it is read when the object becomes active or its batch
  // ends.
  if (!owner_->activeInHierarchy() || owner_->pendingWake_) return;
  if (on) engine().EnableComponent(*this);
  else engine().DisableComponent(*this);
}

Random& Component::random() {
  if (!random_) {
    int index = 0;
    const auto& list = owner_->components_;
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].get() == this) index = static_cast<int>(i);
    // The second component of Cat~1 under Level gets "Level/Cat~1#1". The key is fixed on first
    // use, so later reparenting does not change the stream.
    std::string key = owner_->StablePath() + "#" + std::to_string(index);
    // A cat spawned where a destroyed one stood has its path: without the
    // count it would replay its forerunner's draws.
    if (const int uses = engine().streamUses_[key]++) key += "@" + std::to_string(uses);
    random_ = std::make_unique<Random>(engine().Stream(key));
  }
  return *random_;
}

Random Engine::Stream(std::string_view key) const {
  // With sceneLoads_ at 2, "Cat#0" becomes "2|Cat#0".
  std::string k = std::to_string(sceneLoads_) + "|";
  k += key;
  return Random::Derived(opts_.seed, k);
}

// Timed by the clock that StepFixed advances and passes to the scheduler, so sequences stand still
// while no fixed steps run.
Sequence& Component::StartSequence() { return engine().scheduler().Start(*this, engine().time().time); }

void Component::StopAllSequences() { engine().scheduler().StopOwnedBy(this); }

}  // namespace wl
