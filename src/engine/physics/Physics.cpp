/*
 * Runs the game's 2D physics on a Box2D world and reports touches to components. A rig ties a
 * transform to a solver body; colliders hang their fixtures on the rig of a parent Body or on a
 * static one of their own. Simulate copies moved transforms into the solver, steps it and copies
 * results back, while the contact callbacks gather fixture contacts into one Pair per two
 * colliders. Dispatch, a separate call, turns those pairs into enter, stay and exit messages.
 * Overlap and ray queries read the solver as it stands, so transforms moved since the last sync
 * are not yet seen.
 */
#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "physics/PhysicsInternal.h"

namespace wl {

using phys::Event;
using phys::Pair;
using phys::Rig;

namespace {

// Calls `call` on each awake component of `go`, by index because handlers may
// add components.
template <class F> void EachListener(GameObject& go, F&& call) {
  // The size is read again on each pass, so a component added by a handler is reached in the same
  // round if it is already awake.
  auto& comps = go.components();
  for (size_t i = 0; i < comps.size(); ++i) {
    // An object switched off or doomed by an earlier handler hears nothing more.
    if (!go.activeInHierarchy() || go.destroyRequested()) return;
    Component& c = *comps[i];
    if (c.awoken()) call(c);
  }
}

void SendTrigger(GameObject& go, Event ev, Collider& other) {
  EachListener(go, [&](Component& c) {
    switch (ev) {
      case Event::Enter: c.OnTriggerEnter(other); break;
      case Event::Stay: c.OnTriggerStay(other); break;
      case Event::Exit: c.OnTriggerExit(other); break;
      case Event::None: break;
    }
  });
}

void SendCollision(GameObject& go, Event ev, const Collision& col) {
  EachListener(go, [&](Component& c) {
    switch (ev) {
      case Event::Enter: c.OnCollisionEnter(col); break;
      case Event::Stay: c.OnCollisionStay(col); break;
      case Event::Exit: c.OnCollisionExit(col); break;
      case Event::None: break;
    }
  });
}

// A collider without a body, or whose body is gone, counts as standing still.
Vec2 VelocityOf(const Handle<Body>& b) { return b ? b->velocity() : Vec2{}; }

}  // namespace

// ---- Impl: rigs ----------------------------------------------------------------

Physics::Impl::Impl(Engine& e) : engine(e), world(b2Vec2(0.0f, -9.81f)) {
  // At the start each layer collides with all 32. Bit b of row a tells whether layers a and b
  // meet.
  for (auto& m : matrix) m = 0xFFFFFFFFu;
  world.SetContactListener(this);
  world.SetContactFilter(this);
  // Bodies say for themselves whether they may sleep (see CreateB2).
  world.SetAllowSleeping(true);
}

// The world is a member and outlives this destructor's body, so it is made to forget the pointers
// to this object first.
Physics::Impl::~Impl() {
  world.SetContactListener(nullptr);
  world.SetContactFilter(nullptr);
}

void Physics::Impl::AddRig(Rig& r) {
  r.slot = rigs.size();
  rigs.push_back(&r);
  rigB2.push_back(r.body ? r.b2 : nullptr);
}

// Fills the gap with the last entry: removing slot 1 of 4 moves the rig from slot 3 to 1. SIZE_MAX
// marks a rig that is not listed, and it must be written last, because `last` may be r itself.
void Physics::Impl::RemoveRig(Rig& r) {
  if (r.slot == SIZE_MAX) return;
  Rig* last = rigs.back();
  rigs[r.slot] = last;
  rigB2[r.slot] = rigB2.back();
  last->slot = r.slot;
  rigs.pop_back();
  rigB2.pop_back();
  r.slot = SIZE_MAX;
}

b2Body* Physics::Impl::CreateB2(Rig& r, b2BodyType type, bool enabled) {
  Transform& t = *r.transform;
  b2BodyDef d;
  d.type = type;
  d.position = ToB2(t.position());
  d.angle = t.rotation() * kDegToRad;
  // Dynamic bodies never sleep: the game reads their contacts every step.
  // A kinematic body that has stood still for a while (a hazard waiting for
  // the character) may: Box2D then leaves it out of the solver until
  // something moves it, and every move the engine makes wakes it.
  d.allowSleep = type == b2_kinematicBody;
  d.enabled = enabled;
  // The solver body keeps the rig's address, so the rig must not move in memory while the body
  // exists.
  d.userData.pointer = reinterpret_cast<uintptr_t>(&r);
  if (r.body) t.gameObject().AddPhysicsPart(r.body, true);
  r.b2 = world.CreateBody(&d);
  // The pose just given to the solver is noted down, so the next Sync and WriteBack see nothing to
  // copy until one side really moves.
  r.version = t.poseVersion();
  r.scale = t.lossyScale();
  r.writtenPos = d.position;
  r.writtenAngle = d.angle;
  AddRig(r);
  return r.b2;
}

// Can be called twice: the null pointer left behind ends the second call at once.
void Physics::Impl::DestroyB2(Rig& r) {
  if (!r.b2) return;
  world.DestroyBody(r.b2);  // ends its contacts through EndContact
  r.b2 = nullptr;
  RemoveRig(r);
}

void Physics::Impl::UpdateMass(Rig& r) {
  // The solver derives mass from density and area; an authored mass must not
  // change when a collider is resized, so the density is solved for.
  if (!r.b2 || !r.body || r.b2->GetType() != b2_dynamicBody) return;
  // The floor keeps a zero or negative authored mass away from the solver.
  const float m = std::max(r.body->mass(), 1e-4f);
  float solid = 0, all = 0;
  for (b2Fixture* f = r.b2->GetFixtureList(); f; f = f->GetNext()) {
    b2MassData md;
    // With a density of 1 the computed mass equals the shape's area.
    f->GetShape()->ComputeMass(&md, 1.0f);
    all += md.mass;
    if (!f->IsSensor()) solid += md.mass;
  }
  const bool bySolid = solid > 0;  // triggers weigh only on a body made of nothing else
  // With mass 2, solid shapes of area 3 and 1 and a trigger of area 5, the area is 4, the solid
  // shapes get density 0.5 and the trigger 0. The body then weighs 2 again.
  const float area = bySolid ? solid : all;
  for (b2Fixture* f = r.b2->GetFixtureList(); f; f = f->GetNext())
    f->SetDensity(area > 0 && (!bySolid || !f->IsSensor()) ? m / area : 0.0f);
  // SetDensity alone leaves the body's mass as it was; this call adds up the fixtures anew.
  r.b2->ResetMassData();
  b2MassData md;
  // No fixtures, or shapes without area such as edges, give no density to solve for. The mass is
  // set directly, centred on the body's origin, and zero inertia means torques do not turn the
  // body.
  if (area <= 0) {
    md.mass = m;
    md.center.SetZero();
    md.I = 0;
    r.b2->SetMassData(&md);
  } else if (r.b2->GetMass() != m) {
    // Rounding can leave the sum slightly off the authored mass. Mass is set exactly and inertia
    // scaled by the same ratio, so the two still fit together.
    r.b2->GetMassData(&md);
    md.I *= m / md.mass;
    md.mass = m;
    r.b2->SetMassData(&md);
  }
}

Rig& Physics::Impl::BodyRig(Body& b) { return b.EnsureNative().rig; }

// ---- Impl: colliders -------------------------------------------------------------

void Physics::Impl::Attach(Collider& c) {
  // Chooses a rig, enters the collider in the lists that Sync and the queries use, builds its
  // fixtures and lastly updates the mass, which depends on those fixtures. An attached collider is
  // left alone, so a rebuild needs Detach first.
  Collider::Native& n = *c.native_;
  if (n.rig) return;
  Transform& t = c.transform();
  Rig* rig;
  if (Body* b = c.gameObject().GetComponentInParent<Body>()) {
    rig = &BodyRig(*b);
  } else {
    // Without a Body the collider owns a static rig on its own transform, which Detach destroys
    // again.
    n.own = std::make_unique<Rig>();
    n.own->transform = &t;
    CreateB2(*n.own, b2_staticBody, true);
    rig = n.own.get();
  }
  n.rig = rig;
  c.gameObject().AddPhysicsPart(&c, false);
  rig->colliders.push_back(&c);
  n.layer = LayerIndex(c.gameObject().layer());
  byLayer[static_cast<size_t>(n.layer)].push_back(&c);
  n.parent = t.parent();
  n.scale = t.lossyScale();
  // When a body moves, the pose versions of the body and of the collider below it rise together,
  // so their difference holds: 12 - 9 and 13 - 10 are both 3. Sync takes a changed difference to
  // mean that the collider moved relative to its body.
  n.relVersion = t.poseVersion() - rig->transform->poseVersion();
  ShapeBuilder sb(*this, c, *rig);
  c.BuildShapes(sb);
  n.slot = colliders.size();
  colliders.push_back(&c);
  UpdateMass(*rig);
}

// Undoes Attach. Pairs are kept, with their contacts ended, so a collider that Sync rebuilds and
// that touches again in the following step goes on with a stay instead of an exit and a new enter.
void Physics::Impl::Detach(Collider& c) {
  Collider::Native& n = *c.native_;
  if (!n.rig) return;
  std::erase(byLayer[static_cast<size_t>(n.layer)], &c);
  // Must run while n.rig is still set, since the fixtures are destroyed through the rig's body.
  DestroyFixtures(n);
  Rig* rig = n.rig;
  std::erase(rig->colliders, &c);
  if (n.slot != SIZE_MAX) {
    // The last collider takes over the freed slot. This also works when c is itself the last,
    // because its slot is cleared afterwards.
    Collider* last = colliders.back();
    colliders[n.slot] = last;
    last->native_->slot = n.slot;
    colliders.pop_back();
    n.slot = SIZE_MAX;
  }
  n.rig = nullptr;
  if (n.own) {
    DestroyB2(*n.own);
    n.own.reset();
  } else {
    // The body stays but has lost these fixtures, so the density of the remaining ones is solved
    // for again.
    UpdateMass(*rig);
  }
}

void Physics::Impl::DestroyFixtures(Collider::Native& n) {
  for (b2Fixture* f : n.fixtures) n.rig->b2->DestroyFixture(f);  // records the ends of its contacts
  n.fixtures.clear();
}

// Contacts that already exist keep their earlier filter answer until flagged this way; the solver
// then asks ShouldCollide again.
void Physics::Impl::Refilter(Collider::Native& n) {
  for (b2Fixture* f : n.fixtures) f->Refilter();
}

// ---- Impl: contacts --------------------------------------------------------------

bool Physics::Impl::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  const Collider::Native* a = NativeOf(fa);
  const Collider::Native* b = NativeOf(fb);
  if (!a || !b) return true;
  // Reads one direction of the matrix, which is enough because SetLayerCollision writes both. For
  // layers 3 and 5 this is bit 5 of row 3.
  return (matrix[a->layer] >> b->layer) & 1u;
}

// Box2D reports contacts per two fixtures, and a collider may have several. They are gathered in
// the one Pair of the two colliders, so handlers hear a single enter however many fixtures touch.
void Physics::Impl::BeginContact(b2Contact* k) {
  b2Fixture* fa = k->GetFixtureA();
  b2Fixture* fb = k->GetFixtureB();
  Collider::Native* na = NativeOf(fa);
  Collider::Native* nb = NativeOf(fb);
  if (!na || !nb || na == nb) return;
  const uint64_t key = Key(na->id, nb->id);
  Pair* p;
  auto it = pairIndex.find(key);
  if (it != pairIndex.end()) {
    p = it->second;
  } else {
    // The collider with the lower id becomes side A, whichever order Box2D reports the fixtures
    // in. Signs of velocities and normals rely on this.
    const bool aLow = na->id < nb->id;
    Collider::Native* lo = aLow ? na : nb;
    Collider::Native* hi = aLow ? nb : na;
    auto up = std::make_unique<Pair>();
    p = up.get();
    p->key = key;
    p->idA = lo->id;
    p->idB = hi->id;
    p->a.Reset(lo->self);
    p->b.Reset(hi->self);
    p->bodyA.Reset(lo->rig ? lo->rig->body : nullptr);
    p->bodyB.Reset(hi->rig ? hi->rig->body : nullptr);
    p->trigger = fa->IsSensor() || fb->IsSensor();
    // Called before the solver runs, so this is the speed of the impact.
    const b2Vec2 va = (aLow ? fa : fb)->GetBody()->GetLinearVelocity();
    const b2Vec2 vb = (aLow ? fb : fa)->GetBody()->GetLinearVelocity();
    p->relVel = FromB2(vb - va);
    pairs.push_back(std::move(up));
    pairIndex.emplace(key, p);
  }
  p->contacts.push_back(k);
}

// An emptied pair is left in place; Dispatch finds it without contacts and turns it into an exit.
void Physics::Impl::EndContact(b2Contact* k) {
  const Collider::Native* na = NativeOf(k->GetFixtureA());
  const Collider::Native* nb = NativeOf(k->GetFixtureB());
  if (!na || !nb) return;
  auto it = pairIndex.find(Key(na->id, nb->id));
  if (it == pairIndex.end()) return;
  auto& v = it->second->contacts;
  auto pos = std::find(v.begin(), v.end(), k);
  if (pos != v.end()) v.erase(pos);
}

const Pair* Physics::Impl::FindPair(const Collider& a, const Collider& b) const {
  if (!a.native_ || !b.native_) return nullptr;
  auto it = pairIndex.find(Key(a.native_->id, b.native_->id));
  return it == pairIndex.end() ? nullptr : it->second;
}

// Sends one side's message, with sideB choosing who listens. Trigger messages go to the collider's
// object alone, collision messages also to the object of its body. `col` is scratch space refilled
// on each call, so the two sides can share it. If either collider is gone, nothing is sent.
void Physics::Impl::Deliver(Pair& p, bool sideB, Event ev, Collision& col) {
  Collider* self = (sideB ? p.b : p.a).get();
  Collider* other = (sideB ? p.a : p.b).get();
  if (!self || !other) return;
  GameObject& go = self->gameObject();
  if (p.trigger) {
    SendTrigger(go, ev, *other);
    return;
  }
  col.collider = other;
  col.thisCollider = self;
  col.body = (sideB ? p.bodyA : p.bodyB).get();
  col.gameObject = col.body ? &col.body->gameObject() : &other->gameObject();
  col.contacts.clear();
  // An exit carries no contact points; p.points may still hold those of an earlier step.
  if (ev != Event::Exit) {
    col.contacts.assign(p.points.begin(), p.points.end());
    if (sideB)
      for (ContactPoint& cp : col.contacts) cp.normal = -cp.normal;
  }
  // Velocities and normals are stored from A's point of view, so they change sign for B.
  col.relativeVelocity = sideB ? -p.relVel : p.relVel;
  SendCollision(go, ev, col);
  // As on the collider's object, so on its body's when that is another one.
  Body* mine = (sideB ? p.bodyB : p.bodyA).get();
  if (mine && &mine->gameObject() != &go) SendCollision(mine->gameObject(), ev, col);
}

void Physics::Impl::DropPairsOf(Collider& c) {
  const uint32_t id = c.native_->id;
  std::vector<Pair*> ended;
  for (auto& up : pairs) {
    Pair& p = *up;
    if (p.dead || (p.idA != id && p.idB != id)) continue;
    // Pairs are marked and taken out of the index before a handler runs, so a handler that leads
    // back here does not end them a second time.
    p.dead = true;
    pairIndex.erase(p.key);
    ended.push_back(&p);
  }
  if (ended.empty()) return;
  if (!quiet) {
    // The partner hears of the end now: by the next Dispatch this collider is gone.
    Collision col;
    // If the leaving collider is side A, the partner is side B, which is what the comparison
    // picks. A pair whose enter was not delivered gets no exit.
    for (Pair* p : ended)
      if (p->reported) Deliver(*p, p->idA == id, Event::Exit, col);
  }
  // During Dispatch the dead pairs stay in the list, because its loop walks by index and holds
  // references; it removes them itself at the end.
  if (!dispatching) std::erase_if(pairs, [](const std::unique_ptr<Pair>& p) { return p->dead; });
}

// ---- Impl: stepping ----------------------------------------------------------------

void Physics::Impl::Gather(Transform& moved) {
  // Everything under a moved transform moved with it.
  stack.clear();
  stack.push_back(&moved);
  // Walks the subtree with an explicit stack. A child whose parent moved too can be gathered
  // twice; Sync removes the duplicates.
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    for (Transform* ch : t->children()) stack.push_back(ch);
    for (const GameObject::PhysicsPart& part : t->gameObject().physicsParts()) {
      if (part.isBody) {
        auto* b = static_cast<Body*>(part.component);
        if (b->native_ && b->native_->rig.b2 && b->native_->rig.slot != SIZE_MAX) movedRigs.push_back(&b->native_->rig);
      } else {
        auto* c = static_cast<Collider*>(part.component);
        Collider::Native* n = c->native_.get();
        if (!n) continue;
        // A collider with its own static rig goes into both lists: the rig for its pose, the
        // collider for a change of layer or parent.
        if (n->own && n->own->b2 && n->own->slot != SIZE_MAX) movedRigs.push_back(n->own.get());
        if (n->slot != SIZE_MAX) movedColliders.push_back(c);
      }
    }
  }
}

void Physics::Impl::Sync() {
  todo.clear();
  auto queue = [this](Collider* c) {
    if (c->native_->queued) return;
    c->native_->queued = true;
    todo.push_back(c);
  };
  // Only what moved (or changed layer) since the last sync can need a write;
  // it is visited in the order of the full lists, so the solver sees the
  // same sequence of moves and rebuilds as if every body had been looked at.
  movedRigs.clear();
  movedColliders.clear();
  for (Transform* t : engine.TakeMovedTransforms()) Gather(*t);
  // Sorting by slot puts repeated entries side by side, which std::unique needs in order to drop
  // them.
  std::sort(movedRigs.begin(), movedRigs.end(), [](const Rig* a, const Rig* b) { return a->slot < b->slot; });
  movedRigs.erase(std::unique(movedRigs.begin(), movedRigs.end()), movedRigs.end());
  std::sort(movedColliders.begin(), movedColliders.end(),
            [](const Collider* a, const Collider* b) { return a->native_->slot < b->native_->slot; });
  movedColliders.erase(std::unique(movedColliders.begin(), movedColliders.end()), movedColliders.end());
  for (Rig* rig : movedRigs) {
    Transform& t = *rig->transform;
    const uint64_t v = t.poseVersion();
    // WriteBack records the version after its own writes, so poses that came from the solver are
    // not sent back to it.
    if (v == rig->version) continue;
    rig->version = v;
    const Vec2 s = t.lossyScale();
    // A solver body has no scale, so a new one means building the shapes again.
    if (!(s == rig->scale)) {
      rig->scale = s;
      for (Collider* c : rig->colliders) queue(c);
    }
    const b2Vec2 p = ToB2(t.position());
    const float a = t.rotation() * kDegToRad;
    // The version may rise without a different pose. Comparing with the last pose written avoids
    // waking the body for nothing.
    if (p != rig->writtenPos || a != rig->writtenAngle) {
      rig->b2->SetTransform(p, a);
      rig->b2->SetAwake(true);
      rig->writtenPos = p;
      rig->writtenAngle = a;
    }
  }
  for (Collider* c : movedColliders) {
    Collider::Native& n = *c->native_;
    const int layer = LayerIndex(c->gameObject().layer());
    if (layer != n.layer) {
      // The collider is filed under its old layer, so it has to be removed before n.layer is
      // overwritten.
      std::erase(byLayer[static_cast<size_t>(n.layer)], c);
      n.layer = layer;
      byLayer[static_cast<size_t>(n.layer)].push_back(c);
      Refilter(n);
    }
    Transform& t = c->transform();
    if (t.parent() != n.parent) {
      queue(c);  // it may belong to another body now
    } else if (n.rig->transform != &t && t.poseVersion() - n.rig->transform->poseVersion() != n.relVersion) {
      queue(c);  // a child collider moved, turned or was scaled on its body
    }
  }
  // Picks up noted colliders that have no rig but are still switched on. Those destroyed, disabled
  // or attached again in the meantime are passed over.
  for (auto& h : orphans)
    if (Collider* c = h.get(); c && c->isActiveAndEnabled() && c->native_ && !c->native_->rig) queue(c);
  orphans.clear();
  for (Collider* c : todo) {
    c->native_->queued = false;
    Detach(*c);
    Attach(*c);
  }
  // Every layer change was noted with its transform, so all are synced now.
  layersSynced = engine.layerChanges();
}

// Carries out the queued moves, then steps the world. A kinematic body is swept to its target by
// velocity, other bodies are placed there directly.
void Physics::Impl::Step(float dt, int velocityIterations, int positionIterations) {
  for (auto& h : moves) {
    Body* b = h.get();
    if (!b || !b->native_ || !b->native_->rig.b2) continue;
    Body::Native& n = *b->native_;
    b2Body* bb = n.rig.b2;
    const b2Vec2 pos = bb->GetPosition();
    const float angle = bb->GetAngle();
    // A move may set just a position or just a rotation; the missing half keeps its present value.
    const b2Vec2 to = n.movePos ? ToB2(*n.movePos) : pos;
    const float toAngle = n.moveRot ? *n.moveRot : angle;
    n.movePos.reset();
    n.moveRot.reset();
    n.moveQueued = false;
    if (bb->GetType() == b2_kinematicBody && dt > 0) {
      // Sweeping there by velocity lets the solver push what is in the way.
      n.restoreVelocity = true;
      n.savedVel = bb->GetLinearVelocity();
      n.savedAngVel = bb->GetAngularVelocity();
      // From x = 1 to x = 1.2 in 0.02 s takes a velocity of 10, so the step ends on the target.
      bb->SetLinearVelocity((1.0f / dt) * (to - pos));
      bb->SetAngularVelocity((toAngle - angle) / dt);
      bb->SetAwake(true);
    } else {
      bb->SetTransform(to, toAngle);
      bb->SetAwake(true);
      n.rig.writtenPos = to;
      n.rig.writtenAngle = toAngle;
    }
  }
  world.Step(dt, velocityIterations, positionIterations);
  // Gives swept bodies their former velocity back, or they would carry on at sweep speed. Handles
  // are checked again because the step lies between the two loops.
  for (auto& h : moves) {
    Body* b = h.get();
    if (!b || !b->native_ || !b->native_->restoreVelocity) continue;
    Body::Native& n = *b->native_;
    n.restoreVelocity = false;
    if (n.rig.b2) {
      n.rig.b2->SetLinearVelocity(n.savedVel);
      n.rig.b2->SetAngularVelocity(n.savedAngVel);
    }
  }
  moves.clear();
}

void Physics::Impl::WriteBack() {
  // Most rigs are the static bodies of plain colliders, and most bodies sleep
  // or are switched off: the solver bodies beside the list let the walk skip
  // them without reading the rigs.
  const size_t n = rigs.size();
  for (size_t i = 0; i < n; ++i) {
    const b2Body* b = rigB2[i];
    if (!b || b->GetType() == b2_staticBody || !b->IsEnabled() || !b->IsAwake()) continue;
    Rig* rig = rigs[i];
    const b2Vec2& p = b->GetPosition();
    const float a = b->GetAngle();
    bool moved = false;
    if (p != rig->writtenPos) {
      rig->transform->SetPosition(FromB2(p));
      rig->writtenPos = p;
      moved = true;
    }
    if (a != rig->writtenAngle) {
      rig->transform->SetRotation(a * kRadToDeg);
      rig->writtenAngle = a;
      moved = true;
    }
    // Marks the new pose as known, so the next Sync does not mistake the solver's own movement for
    // one made by the game.
    if (moved) rig->version = rig->transform->poseVersion();
  }
}

// ---- Impl: queries ---------------------------------------------------------------

bool Physics::Impl::Accepts(const b2Fixture* f, uint32_t mask, bool includeTriggers) const {
  const Collider::Native* n = NativeOf(f);
  if (!n || (!includeTriggers && f->IsSensor())) return false;
  // Asks the object for its present layer instead of the stored n.layer, so a change is respected
  // before the next Sync.
  return (mask & LayerBit(LayerIndex(n->self->gameObject().layer()))) != 0;
}

namespace {

/// Gathers distinct colliders, in creation order when asked for all.
struct Hits {
  std::vector<Collider*>* out;
  bool firstOnly;
  Collider* best = nullptr;
  uint32_t bestId = 0;
  void Add(Collider::Native& n) {
    // Keeps the lowest id, which makes the answer independent of the order the broad phase reports
    // in. `out` is not touched in this mode and may be null.
    if (firstOnly) {
      if (!best || n.id < bestId) {
        best = n.self;
        bestId = n.id;
      }
    } else if (std::find(out->begin(), out->end(), n.self) == out->end()) {
      out->push_back(n.self);
    }
  }
};

}  // namespace

// The broad phase offers fixtures whose boxes meet the query's box, and an exact shape test then
// decides. With firstOnly at most one collider is added to `out`; otherwise the whole of `out` is
// sorted by id.
void Physics::Impl::Overlap(const b2Shape& shape, const b2Transform& xf, uint32_t mask, bool includeTriggers,
                            std::vector<Collider*>& out, bool firstOnly) {
  struct Callback final : b2QueryCallback {
    Physics::Impl* self;
    const b2Shape* shape;
    b2Transform xf;
    uint32_t mask;
    bool triggers;
    Hits hits;
    bool ReportFixture(b2Fixture* f) override {
      if (!self->Accepts(f, mask, triggers)) return true;
      const b2Shape* other = f->GetShape();
      for (int32 i = 0; i < other->GetChildCount(); ++i) {
        if (b2TestOverlap(shape, 0, other, i, xf, f->GetBody()->GetTransform())) {
          hits.Add(*NativeOf(f));
          break;
        }
      }
      return true;
    }
  } cb;
  cb.self = this;
  cb.shape = &shape;
  cb.xf = xf;
  cb.mask = mask;
  cb.triggers = includeTriggers;
  cb.hits = Hits{&out, firstOnly};
  b2AABB box;
  shape.ComputeAABB(&box, xf, 0);
  world.QueryAABB(&cb, box);
  if (firstOnly) {
    if (cb.hits.best) out.push_back(cb.hits.best);
  } else {
    std::sort(out.begin(), out.end(),
              [](const Collider* x, const Collider* y) { return x->native()->id < y->native()->id; });
  }
}

// ---- Physics ---------------------------------------------------------------------

Physics::Physics(Engine& e) : Subsystem(e), impl_(std::make_unique<Impl>(e)) { e.TrackMovedTransforms(true); }

Physics::~Physics() { engine().TrackMovedTransforms(false); }

Vec2 Physics::gravity() const { return FromB2(impl_->world.GetGravity()); }
void Physics::SetGravity(Vec2 g) { impl_->world.SetGravity(ToB2(g)); }

void Physics::SetLayerCollision(int a, int b, bool collide) {
  // Layers outside 0 to 31 would overrun the matrix and the shift. An unchanged setting also ends
  // here, which saves refiltering.
  if (a < 0 || a >= 32 || b < 0 || b >= 32 || GetLayerCollision(a, b) == collide) return;
  auto& m = impl_->matrix;
  if (collide) {
    // Both rows are written to keep the matrix symmetric: for layers 2 and 5, bit 5 of row 2 and
    // bit 2 of row 5.
    m[a] |= 1u << b;
    m[b] |= 1u << a;
  } else {
    m[a] &= ~(1u << b);
    m[b] &= ~(1u << a);
  }
  for (Collider* c : impl_->colliders) {
    Collider::Native& n = *c->native();
    if (n.layer == a || n.layer == b) impl_->Refilter(n);
  }
}

bool Physics::GetLayerCollision(int a, int b) const {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
  return (impl_->matrix[a] >> b) & 1u;
}

uint32_t Physics::LayerCollisionMask(int layer) const {
  return layer >= 0 && layer < 32 ? impl_->matrix[layer] : 0u;
}

// Queries a box of zero size at the point, then tests the fixtures themselves. Where several
// colliders overlap, the one with the lowest id is returned, or null where there is none.
Collider* Physics::OverlapPoint(Vec2 point, uint32_t mask, bool includeTriggers) {
  struct Callback final : b2QueryCallback {
    Physics::Impl* self;
    b2Vec2 p;
    uint32_t mask;
    bool triggers;
    Hits hits;
    bool ReportFixture(b2Fixture* f) override {
      if (self->Accepts(f, mask, triggers) && f->TestPoint(p)) hits.Add(*Impl::NativeOf(f));
      return true;
    }
  } cb;
  cb.self = impl_.get();
  cb.p = ToB2(point);
  cb.mask = mask;
  cb.triggers = includeTriggers;
  cb.hits = Hits{nullptr, true};
  b2AABB box;
  box.lowerBound = cb.p;
  box.upperBound = cb.p;
  impl_->world.QueryAABB(&cb, box);
  return cb.hits.best;
}

Collider* Physics::OverlapCircle(Vec2 center, float radius, uint32_t mask, bool includeTriggers) {
  // Written as a negation so that NaN, like zero and negative radii, falls back to the point test.
  if (!(radius > 0)) return OverlapPoint(center, mask, includeTriggers);
  b2CircleShape s;
  s.m_radius = radius;
  b2Transform xf(ToB2(center), b2Rot(0));
  std::vector<Collider*> out;
  impl_->Overlap(s, xf, mask, includeTriggers, out, true);
  return out.empty() ? nullptr : out[0];
}

std::vector<Collider*> Physics::OverlapCircleAll(Vec2 center, float radius, uint32_t mask, bool includeTriggers) {
  std::vector<Collider*> out;
  if (!(radius > 0)) {
    if (Collider* c = OverlapPoint(center, mask, includeTriggers)) out.push_back(c);
    return out;
  }
  b2CircleShape s;
  s.m_radius = radius;
  impl_->Overlap(s, b2Transform(ToB2(center), b2Rot(0)), mask, includeTriggers, out, false);
  return out;
}

namespace {
bool QueryBox(Vec2 size, b2PolygonShape& s) {
  // Negative sizes count by their magnitude: (2, -1) gives half extents of 1 and 0.5. Zero or NaN
  // on either side returns false, and callers then test the centre as a point.
  const float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
  if (!(hx > 0) || !(hy > 0)) return false;
  s.SetAsBox(hx, hy);
  s.m_radius = 0;  // a query box is exactly the size asked for
  return true;
}
}  // namespace

Collider* Physics::OverlapBox(Vec2 center, Vec2 size, float angleDeg, uint32_t mask, bool includeTriggers) {
  b2PolygonShape s;
  if (!QueryBox(size, s)) return OverlapPoint(center, mask, includeTriggers);
  std::vector<Collider*> out;
  impl_->Overlap(s, b2Transform(ToB2(center), b2Rot(angleDeg * kDegToRad)), mask, includeTriggers, out, true);
  return out.empty() ? nullptr : out[0];
}

namespace {

/// Marks, for each of up to 32 masks, whether a fixture on its layers
/// overlaps the query shape (a point when `shape` is null); stops the walk
/// once every mask asked of it has one.
struct MaskProbe final : b2QueryCallback {
  const b2Shape* shape = nullptr;
  b2Transform xf;
  b2Vec2 point{0, 0};
  const uint32_t* masks = nullptr;
  int count = 0;
  bool triggers = true;
  uint32_t hit = 0;
  uint32_t pending = 0;  // masks the broad-phase walk still has to answer
  bool ReportFixture(b2Fixture* f) override {
    const Collider::Native* n = Physics::Impl::NativeOf(f);
    if (!n || (!triggers && f->IsSensor())) return true;
    const uint32_t bit = LayerBit(LayerIndex(n->self->gameObject().layer()));
    // Collects the unanswered masks that include this fixture's layer. With masks 0b01 and 0b11, a
    // fixture on layer 0 serves both, so one shape test settles two answers.
    uint32_t wanted = 0;
    for (int i = 0; i < count; ++i)
      if ((pending & (1u << i)) && (masks[i] & bit)) wanted |= 1u << i;
    // The layer check is cheap and comes first; the exact shape test runs just for fixtures that
    // could still change an answer.
    if (!wanted || !Touches(f)) return true;
    hit |= wanted;
    pending &= ~wanted;
    return pending != 0;
  }
  bool Touches(b2Fixture* f) const {
    if (!shape) return f->TestPoint(point);
    const b2Shape* other = f->GetShape();
    for (int32 i = 0; i < other->GetChildCount(); ++i)
      if (b2TestOverlap(shape, 0, other, i, xf, f->GetBody()->GetTransform())) return true;
    return false;
  }
};

/// Whether the broad phase would report `f` to a query of `box`.
bool InBroadPhaseBox(const b2Fixture& f, const b2AABB& box) {
  for (int32 i = 0; i < f.GetShape()->GetChildCount(); ++i)
    if (b2TestOverlap(f.GetAABB(i), box)) return true;
  return false;
}

// A layer with at most this many colliders is tested collider by collider.
constexpr size_t kFewColliders = 4;

// Answers masks covering few colliders by testing those directly and leaves the rest to a single
// broad-phase walk. Bit i of the result belongs to masks[i].
uint32_t RunMaskProbe(Physics::Impl& impl, MaskProbe& probe) {
  if (probe.count <= 0) return 0;
  // Shifting a 32-bit value by 32 is undefined, so a full count is handled apart. A count of 3
  // gives 0b111.
  const uint32_t all = probe.count >= 32 ? 0xFFFFFFFFu : (1u << probe.count) - 1;
  probe.pending = all;
  b2AABB box;
  if (probe.shape) {
    probe.shape->ComputeAABB(&box, probe.xf, 0);
  } else {
    box.lowerBound = probe.point;
    box.upperBound = probe.point;
  }
  // The lists per layer are as old as the last Sync. If a layer has changed since then, the
  // shortcut is skipped and the walk, which reads layers live, answers everything.
  if (impl.layersSynced == impl.engine.layerChanges()) {
    // The broad phase holds the fixtures of switched-on colliders on enabled
    // bodies, and a fixture's box there always holds its shape: testing those
    // of a few colliders directly finds exactly what the walk would.
    for (int i = 0; i < probe.count; ++i) {
      size_t n = 0;
      // m &= m - 1 clears the lowest set bit, so 0b10100 visits layers 2 and 4. Counting stops
      // once the limit is passed.
      for (uint32_t m = probe.masks[i]; m && n <= kFewColliders; m &= m - 1)
        n += impl.byLayer[static_cast<size_t>(std::countr_zero(m))].size();
      if (n > kFewColliders) continue;
      // Settled here whether or not something is found, so the walk does not look at this mask
      // again.
      probe.pending &= ~(1u << i);
      bool found = false;
      for (uint32_t m = probe.masks[i]; m && !found; m &= m - 1)
        for (Collider* c : impl.byLayer[static_cast<size_t>(std::countr_zero(m))]) {
          // A body that is disabled has no boxes in the broad phase, so IsEnabled must be checked
          // before InBroadPhaseBox reads them.
          for (b2Fixture* f : c->native()->fixtures)
            if ((probe.triggers || !f->IsSensor()) && f->GetBody()->IsEnabled() && InBroadPhaseBox(*f, box) &&
                probe.Touches(f)) {
              found = true;
              break;
            }
          if (found) break;
        }
      if (found) probe.hit |= 1u << i;
    }
    if (!probe.pending) return probe.hit;
  }
  impl.world.QueryAABB(&probe, box);
  return probe.hit;
}

}  // namespace

// Bit i of the result is set when something on the layers of masks[i] is touched. Masks beyond the
// first 32 are left out.
uint32_t Physics::OverlapCircleMasks(Vec2 center, float radius, const uint32_t* masks, int count,
                                     bool includeTriggers) {
  MaskProbe probe;
  probe.masks = masks;
  probe.count = std::min(count, 32);
  probe.triggers = includeTriggers;
  // Declared outside the branch because the probe keeps a pointer to it until the run is over.
  b2CircleShape s;
  if (radius > 0) {
    s.m_radius = radius;
    probe.shape = &s;
    probe.xf = b2Transform(ToB2(center), b2Rot(0));
  } else {
    probe.point = ToB2(center);
  }
  return RunMaskProbe(*impl_, probe);
}

bool Physics::AnyOverlapBox(Vec2 center, Vec2 size, float angleDeg, uint32_t layerMask, bool includeTriggers) {
  MaskProbe probe;
  probe.masks = &layerMask;
  probe.count = 1;
  probe.triggers = includeTriggers;
  b2PolygonShape s;
  if (QueryBox(size, s)) {
    probe.shape = &s;
    probe.xf = b2Transform(ToB2(center), b2Rot(angleDeg * kDegToRad));
  } else {
    probe.point = ToB2(center);
  }
  return RunMaskProbe(*impl_, probe) != 0;
}

std::vector<Collider*> Physics::OverlapBoxAll(Vec2 center, Vec2 size, float angleDeg, uint32_t mask,
                                              bool includeTriggers) {
  std::vector<Collider*> out;
  b2PolygonShape s;
  if (!QueryBox(size, s)) {
    if (Collider* c = OverlapPoint(center, mask, includeTriggers)) out.push_back(c);
    return out;
  }
  impl_->Overlap(s, b2Transform(ToB2(center), b2Rot(angleDeg * kDegToRad)), mask, includeTriggers, out, false);
  return out;
}

std::optional<RaycastHit> Physics::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t mask,
                                           bool includeTriggers) {
  const float len = direction.Length();
  if (!(len > 0) || !(distance > 0)) return std::nullopt;
  const Vec2 d = direction / len;
  // An infinite distance cannot be multiplied into an end point, so a long finite reach replaces
  // it.
  const float reach = std::isfinite(distance) ? distance : 1e5f;
  // A ray that starts inside a collider hits it at once, at distance 0 and with a normal facing
  // back along the ray.
  if (Collider* inside = OverlapPoint(origin, mask, includeTriggers))
    return RaycastHit{inside, origin, -d, 0.0f, 0.0f};
  struct Callback final : b2RayCastCallback {
    Physics::Impl* self;
    uint32_t mask;
    bool triggers;
    std::optional<RaycastHit> hit;
    uint32_t hitId = 0;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      if (!self->Accepts(f, mask, triggers)) return -1.0f;  // look through it
      Collider::Native& n = *Impl::NativeOf(f);
      // At equal fractions the lower id wins, so the result does not hang on the order of the
      // reports.
      if (!hit || fraction < hit->fraction || (fraction == hit->fraction && n.id < hitId)) {
        hit = RaycastHit{n.self, FromB2(point), FromB2(normal), 0.0f, fraction};
        hitId = n.id;
      }
      // Shortens the ray to this hit, so fixtures farther away drop out of the rest of the walk.
      return fraction;
    }
  } cb;
  cb.self = impl_.get();
  cb.mask = mask;
  cb.triggers = includeTriggers;
  impl_->world.RayCast(&cb, ToB2(origin), ToB2(origin + d * reach));
  // The fraction is measured along the ray's full reach: 0.25 of a reach of 8 is a distance of 2.
  if (cb.hit) cb.hit->distance = cb.hit->fraction * reach;
  return cb.hit;
}

bool Physics::IsTouching(const Collider& a, const Collider& b) const { return a.IsTouching(b); }

bool Physics::IsTouchingLayers(const Collider& c, uint32_t mask) const { return c.IsTouchingLayers(mask); }

void Physics::SyncTransforms() { impl_->Sync(); }

void Physics::Simulate(float dt) {
  Impl& m = *impl_;
  m.quiet = false;
  // Sync comes before the step so that the solver starts from the game's poses, and WriteBack
  // after it to bring the results out. Messages wait for Dispatch.
  m.Sync();
  m.Step(dt, velocityIterations, positionIterations);
  m.WriteBack();
}

void Physics::Dispatch() {
  Impl& m = *impl_;
  if (m.pairs.empty()) return;
  // Every event of the step is decided before any handler runs, so a handler
  // that switches a collider off cannot hide the contacts others made.
  for (auto& up : m.pairs) {
    Pair& p = *up;
    if (p.dead) {
      p.event = Event::None;
      continue;
    }
    const bool touching = !p.contacts.empty();
    // Touching for two steps and then parting gives Enter, Stay, Exit. A contact that began and
    // ended before it was reported yields None and is dropped silently.
    p.event = touching ? (p.reported ? Event::Stay : Event::Enter) : (p.reported ? Event::Exit : Event::None);
    // An enter keeps the impact velocity that BeginContact noted; by now the solver has already
    // changed the bodies' speeds.
    if (p.event == Event::Stay || p.event == Event::Exit) p.relVel = VelocityOf(p.bodyB) - VelocityOf(p.bodyA);
    if (p.trigger || !touching) continue;
    p.points.clear();
    for (b2Contact* k : p.contacts) {
      const b2Manifold* man = k->GetManifold();
      if (man->pointCount == 0) continue;
      b2WorldManifold wm;
      k->GetWorldManifold(&wm);
      // The solver's normal runs from its fixture A to B; ours from b into a.
      Vec2 normal = FromB2(wm.normal);
      // If Box2D's fixture A belongs to side A, its normal points from A to B and has to be turned
      // round; otherwise it already points into A.
      if (Impl::NativeOf(k->GetFixtureA())->id == p.idA) normal = -normal;
      for (int32 i = 0; i < man->pointCount; ++i) p.points.push_back({FromB2(wm.points[i]), normal, wm.separations[i]});
    }
  }
  m.dispatching = true;
  // The count is fixed beforehand, so pairs added by handlers wait for the next Dispatch. Pairs
  // live on the heap, so the reference stays valid even if the vector grows.
  const size_t n = m.pairs.size();
  for (size_t i = 0; i < n; ++i) {
    Pair& p = *m.pairs[i];
    // `dead` is looked at again because an earlier handler may have destroyed one of the
    // colliders.
    if (p.event == Event::None || p.dead) continue;
    m.Deliver(p, false, p.event, m.scratch);
    m.Deliver(p, true, p.event, m.scratch);
    if (p.event == Event::Enter) p.reported = true;
  }
  m.dispatching = false;
  for (auto& up : m.pairs) {
    Pair& p = *up;
    // Finished pairs leave the index, so a later touch starts a new pair with its own enter. A
    // pair that lost its contacts during an enter or stay is kept, and gets its exit next time.
    if (!p.dead && p.contacts.empty() && (p.event == Event::Exit || p.event == Event::None)) {
      p.dead = true;
      m.pairIndex.erase(p.key);
    }
  }
  std::erase_if(m.pairs, [](const std::unique_ptr<Pair>& p) { return p->dead; });
}

void Physics::BeginFrame(float) { impl_->quiet = false; }

// From here until BeginFrame or Simulate, destroyed colliders send no exit messages to their
// partners.
void Physics::SceneUnloading() { impl_->quiet = true; }

void Physics::ComponentDestroyed(Component& comp) {
  auto* c = dynamic_cast<Collider*>(&comp);
  if (!c || !c->native()) return;
  // Takes the collider out of the solver first, which ends its contacts, and then closes its pairs
  // and tells the partners.
  impl_->Detach(*c);
  impl_->DropPairsOf(*c);
}

}  // namespace wl
