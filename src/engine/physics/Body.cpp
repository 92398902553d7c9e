/*
 * Keeps a component's physics settings and its Box2D body in step. The fields hold the settings,
 * and EnsureNative creates the solver body from them on first need, from Awake or OnEnable. Until
 * then setters just store and getters answer from the fields or the transform; afterwards velocity
 * and pose are read from Box2D, and setting changes are passed on to it. The body takes part in
 * the simulation while it is both simulated_ and live, the latter following OnEnable and
 * OnDisable. Angles are degrees in this interface and radians in the solver.
 */
#include <algorithm>

#include "engine/ContentError.h"
#include "engine/Fields.h"
#include "physics/PhysicsInternal.h"

namespace wl {

namespace {

b2BodyType B2Type(BodyType t) {
  switch (t) {
    case BodyType::Dynamic: return b2_dynamicBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: return b2_staticBody;
  }
  return b2_dynamicBody;
}

const char* TypeName(BodyType t) {
  switch (t) {
    case BodyType::Dynamic: return "dynamic";
    case BodyType::Kinematic: return "kinematic";
    case BodyType::Static: return "static";
  }
  return "dynamic";
}

// Null both before the native part exists and when its rig has no solver body; most methods here
// branch on this one test.
b2Body* B2(const std::unique_ptr<Body::Native>& n) { return n ? n->rig.b2 : nullptr; }

}  // namespace

Body::Body() = default;
Body::~Body() = default;

// Safe to call repeatedly, since an existing native part is returned as it is. The rig gets its
// transform and owner before CreateB2 receives it.
Body::Native& Body::EnsureNative() {
  if (native_) return *native_;
  native_ = std::make_unique<Native>();
  Native& n = *native_;
  n.phys = &engine().Get<Physics>().impl();
  n.rig.transform = &transform();
  n.rig.body = this;
  // Switched on by OnEnable, which may not have run yet when a collider asks first.
  b2Body* b = n.phys->CreateB2(n.rig, B2Type(type_), false);
  // Hands over velocities set before the body existed. From here on the solver's values count, and
  // velocity_ and angularVelocity_ are no longer updated.
  b->SetLinearVelocity(ToB2(velocity_));
  b->SetAngularVelocity(angularVelocity_ * kDegToRad);
  Apply();
  return n;
}

// Pushes the settings to the solver in one go. Without a solver body it does nothing, because
// EnsureNative calls it again after creating one.
void Body::Apply() {
  b2Body* b = B2(native_);
  if (!b) return;
  if (b->GetType() != B2Type(type_)) b->SetType(B2Type(type_));
  // See Physics::Impl::CreateB2: only a kinematic body may fall asleep.
  b->SetSleepingAllowed(type_ == BodyType::Kinematic);
  b->SetGravityScale(gravityScale_);
  b->SetLinearDamping(linearDrag_);
  b->SetAngularDamping(angularDrag_);
  if (b->IsFixedRotation() != freezeRotation_) b->SetFixedRotation(freezeRotation_);
  // Must follow SetType and SetFixedRotation: Box2D recomputes mass from the fixtures in both, and
  // the fixtures are built with density 0, so the configured mass has to be put back.
  native_->phys->UpdateMass(native_->rig);
  const bool on = simulated_ && native_->live;
  if (b->IsEnabled() != on) b->SetEnabled(on);
}

void Body::Awake() {
  Native& n = EnsureNative();
  // Colliders that woke before this body (or before it was added) hang on
  // their own static bodies or a farther ancestor's; they belong here now.
  std::vector<Collider*> cs;
  gameObject().GetComponentsInChildren<Collider>(cs);
  for (Collider* c : cs) {
    Collider::Native* cn = c->native();
    // Requiring GetComponentInParent to return this body leaves alone colliders in the subtree
    // that belong to another body. Those already on this rig need no rebuild.
    if (cn && cn->rig && cn->rig != &n.rig && c->gameObject().GetComponentInParent<Body>() == this)
      n.phys->Rebuild(*c);
  }
}

void Body::OnEnable() {
  Native& n = EnsureNative();
  // live records that the component is enabled. A body with simulated_ off stays disabled here,
  // and SetSimulated(true) can switch it on later because live is set.
  n.live = true;
  if (simulated_ && !n.rig.b2->IsEnabled()) n.rig.b2->SetEnabled(true);
}

void Body::OnDisable() {
  if (!native_ || !native_->rig.b2) return;
  native_->live = false;
  if (native_->rig.b2->IsEnabled()) native_->rig.b2->SetEnabled(false);  // its contacts end
}

void Body::OnDestroy() {
  if (!native_ || !native_->rig.b2) return;
  Native& n = *native_;
  // Colliders still attached here live elsewhere in the hierarchy now; they
  // find a new body at the next step.
  const std::vector<Collider*> left = n.rig.colliders;
  for (Collider* c : left) {
    n.phys->Detach(*c);
    n.phys->orphans.emplace_back(c);
  }
  // Comes last, so colliders are detached while the Box2D body that owns their fixtures still
  // exists.
  n.phys->DestroyB2(n.rig);
}

void Body::SetType(BodyType t) {
  if (type_ == t) return;
  type_ = t;
  Apply();
}

void Body::SetMass(float m) {
  // The floor keeps the division by mass_ in AddForce defined: a mass of 0 is stored as 0.0001.
  m = std::max(m, 1e-4f);
  if (mass_ == m) return;
  mass_ = m;
  if (native_) native_->phys->UpdateMass(native_->rig);
}

void Body::SetGravityScale(float s) {
  // Not clamped: a negative scale makes the body accelerate against gravity.
  gravityScale_ = s;
  if (b2Body* b = B2(native_)) b->SetGravityScale(s);
}

void Body::SetLinearDrag(float d) {
  // Negative damping would speed the body up, so it is raised to 0.
  linearDrag_ = std::max(d, 0.0f);
  if (b2Body* b = B2(native_)) b->SetLinearDamping(linearDrag_);
}

void Body::SetAngularDrag(float d) {
  angularDrag_ = std::max(d, 0.0f);
  if (b2Body* b = B2(native_)) b->SetAngularDamping(angularDrag_);
}

void Body::SetFreezeRotation(bool on) {
  if (freezeRotation_ == on) return;
  freezeRotation_ = on;
  if (b2Body* b = B2(native_)) {
    b->SetFixedRotation(on);
    // SetFixedRotation resets the mass data from zero-density fixtures, so the mass is solved for
    // again. It also zeroes the angular velocity.
    native_->phys->UpdateMass(native_->rig);
  }
}

void Body::SetSimulated(bool on) {
  if (simulated_ == on) return;
  simulated_ = on;
  if (b2Body* b = B2(native_)) {
    // Turning simulation on while the component is disabled just stores the wish; OnEnable acts on
    // it later.
    const bool enabled = on && native_->live;
    if (b->IsEnabled() != enabled) b->SetEnabled(enabled);
  }
}

Vec2 Body::velocity() const {
  const b2Body* b = B2(native_);
  return b ? FromB2(b->GetLinearVelocity()) : velocity_;
}

void Body::SetVelocity(Vec2 v) {
  if (b2Body* b = B2(native_)) b->SetLinearVelocity(ToB2(v));
  else velocity_ = v;
}

float Body::angularVelocity() const {
  const b2Body* b = B2(native_);
  return b ? b->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Body::SetAngularVelocity(float degPerSecond) {
  if (b2Body* b = B2(native_)) b->SetAngularVelocity(degPerSecond * kDegToRad);
  else angularVelocity_ = degPerSecond;
}

Vec2 Body::position() const {
  const b2Body* b = B2(native_);
  return b ? FromB2(b->GetPosition()) : transform().position();
}

float Body::rotation() const {
  const b2Body* b = B2(native_);
  return b ? b->GetAngle() * kRadToDeg : transform().rotation();
}

// Teleports the body: transform and solver pose change at once, without sweeping through what lies
// between. MovePosition queues the move instead.
void Body::SetPosition(Vec2 p) {
  transform().SetPosition(p);
  b2Body* b = B2(native_);
  if (!b) return;
  phys::Rig& r = native_->rig;
  // The whole pose comes from the transform: a rotation written to it earlier
  // in the same step must not be undone by the body's stale angle.
  r.writtenPos = ToB2(p);
  r.writtenAngle = transform().rotation() * kDegToRad;
  b->SetTransform(r.writtenPos, r.writtenAngle);
  // SetTransform does not wake a sleeping body, so this is done explicitly.
  b->SetAwake(true);
  // Read after the transform write, so the recorded version includes it.
  r.version = transform().poseVersion();
}

void Body::SetRotation(float deg) {
  transform().SetRotation(deg);
  b2Body* b = B2(native_);
  if (!b) return;
  phys::Rig& r = native_->rig;
  // As above: a move written to the transform earlier in this step stands.
  r.writtenAngle = deg * kDegToRad;
  r.writtenPos = ToB2(transform().position());
  b->SetTransform(r.writtenPos, r.writtenAngle);
  b->SetAwake(true);
  r.version = transform().poseVersion();
}

void Body::MovePosition(Vec2 p) {
  // Without a solver body there is no queue to join, so the move becomes an immediate placement.
  if (!B2(native_)) return SetPosition(p);
  native_->movePos = p;
  // moveQueued is shared with MoveRotation, so a body asked to move and turn is queued once.
  // Calling again before the queue is handled overwrites the target, and the last one wins.
  if (!native_->moveQueued) {
    native_->moveQueued = true;
    native_->phys->moves.emplace_back(this);
  }
}

void Body::MoveRotation(float deg) {
  if (!B2(native_)) return SetRotation(deg);
  // Stored in radians, unlike the degrees passed to SetRotation above.
  native_->moveRot = deg * kDegToRad;
  if (!native_->moveQueued) {
    native_->moveQueued = true;
    native_->phys->moves.emplace_back(this);
  }
}

void Body::AddForce(Vec2 force, ForceMode mode) {
  b2Body* b = B2(native_);
  if (!b) {
    // Not in a world yet: there is no step for a force to act over.
    if (type_ == BodyType::Dynamic && mode == ForceMode::Impulse) velocity_ += force / mass_;
    return;
  }
  // The true argument wakes a sleeping body. Box2D ignores forces and impulses on bodies that are
  // not dynamic.
  if (mode == ForceMode::Impulse) b->ApplyLinearImpulseToCenter(ToB2(force), true);
  else b->ApplyForceToCenter(ToB2(force), true);
}

void Body::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode) {
  b2Body* b = B2(native_);
  // Before the solver body exists the point is ignored, so an off-centre impulse adds no spin.
  if (!b) return AddForce(force, mode);
  if (mode == ForceMode::Impulse) b->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
  else b->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

void Body::AddTorque(float torque, ForceMode mode) {
  b2Body* b = B2(native_);
  // Torque is dropped without a solver body, even as an impulse, unlike the linear case in
  // AddForce.
  if (!b) return;
  if (mode == ForceMode::Impulse) b->ApplyAngularImpulse(torque, true);
  else b->ApplyTorque(torque, true);
}

bool Body::IsTouching(const Collider& other) const {
  const b2Body* b = B2(native_);
  const Collider::Native* on = other.native();
  if (!b || !on) return false;
  for (const b2ContactEdge* e = b->GetContactList(); e; e = e->next) {
    const b2Contact* k = e->contact;
    // The contact list also holds pairs whose bounding boxes merely overlap, so actual touching
    // has to be checked.
    if (!k->IsTouching()) continue;
    // Box2D may put this body's fixture on either side of the contact, so the other one is picked
    // by comparing bodies.
    const b2Fixture* of = k->GetFixtureA()->GetBody() == b ? k->GetFixtureB() : k->GetFixtureA();
    if (Physics::Impl::NativeOf(of) == on) return true;
  }
  return false;
}

bool Body::IsTouchingLayers(uint32_t mask) const {
  const b2Body* b = B2(native_);
  if (!b) return false;
  for (const b2ContactEdge* e = b->GetContactList(); e; e = e->next) {
    const b2Contact* k = e->contact;
    if (!k->IsTouching()) continue;
    const b2Fixture* of = k->GetFixtureA()->GetBody() == b ? k->GetFixtureB() : k->GetFixtureA();
    const Collider::Native* n = Physics::Impl::NativeOf(of);
    // The other collider's layer is turned into its bit, and one match in the mask is enough.
    if (n && (mask & LayerBit(LayerIndex(n->self->gameObject().layer())))) return true;
  }
  return false;
}

int Body::attachedColliderCount() const {
  return native_ ? static_cast<int>(native_->rig.colliders.size()) : 0;
}

void Body::Describe(Fields& f) {
  // The type passes through Fields as text and is parsed back. Unknown text throws before type_ or
  // any later setting changes.
  std::string type = TypeName(type_);
  // "type" names the component itself in a scene file.
  f.String("bodyType", type);
  if (type == "dynamic") type_ = BodyType::Dynamic;
  else if (type == "kinematic") type_ = BodyType::Kinematic;
  else if (type == "static") type_ = BodyType::Static;
  else throw ContentError("bodyType: expected \"dynamic\", \"kinematic\" or \"static\", got \"" + type + "\"");
  f.Float("mass", mass_);
  // Repeats the floor from SetMass, because Fields writes to mass_ directly.
  mass_ = std::max(mass_, 1e-4f);
  f.Float("gravityScale", gravityScale_);
  f.Float("linearDrag", linearDrag_);
  f.Float("angularDrag", angularDrag_);
  f.Bool("freezeRotation", freezeRotation_);
  f.Bool("simulated", simulated_);
  // Brings an existing solver body up to date; before creation this has no effect.
  Apply();
}

}  // namespace wl
