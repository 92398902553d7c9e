#pragma once
// The physics module's own view of the world: the Box2D objects behind the
// components and the bookkeeping that turns solver callbacks into events.
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/Physics.h"

namespace wl {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
inline int LayerIndex(int layer) { return layer >= 0 && layer < 32 ? layer : 0; }

namespace phys {

/// One world body and the transform it follows. An explicit Body owns one;
/// a collider without a body owns a static one of its own.
struct Rig {
  b2Body* b2 = nullptr;
  Transform* transform = nullptr;
  Body* body = nullptr;                 // nullptr: a collider's own static body
  std::vector<Collider*> colliders;     // attached and switched on
  uint64_t version = 0;                 // the transform's pose version last synced
  Vec2 scale{1, 1};                     // lossy scale the shapes were built for
  b2Vec2 writtenPos{0, 0};              // pose last written to or read from the transform
  float writtenAngle = 0;
  size_t slot = SIZE_MAX;               // index in Impl::rigs
};

enum class Event : uint8_t { None, Enter, Stay, Exit };

/// The contact between two colliders, however many shape contacts make it up
/// (a capsule is three shapes).
struct Pair {
  uint64_t key = 0;
  uint32_t idA = 0, idB = 0;
  Handle<Collider> a, b;              // a has the lower id
  Handle<Body> bodyA, bodyB;          // their bodies as the contact began
  std::vector<b2Contact*> contacts;   // the touching shape contacts
  bool trigger = false;
  bool reported = false;              // Enter has been sent
  bool dead = false;
  Event event = Event::None;          // decided at the start of a Dispatch
  std::vector<ContactPoint> points;   // normals from b into a
  Vec2 relVel;                        // b's velocity minus a's
};

}  // namespace phys

struct Body::Native {
  Physics::Impl* phys = nullptr;
  phys::Rig rig;
  bool live = false;  // between OnEnable and OnDisable
  std::optional<Vec2> movePos;
  std::optional<float> moveRot;  // radians
  bool moveQueued = false;
  bool restoreVelocity = false;
  b2Vec2 savedVel{0, 0};
  float savedAngVel = 0;
};

struct Collider::Native {
  Physics::Impl* phys = nullptr;
  Collider* self = nullptr;
  uint32_t id = 0;
  phys::Rig* rig = nullptr;             // the body the shapes hang on, while switched on
  std::unique_ptr<phys::Rig> own;       // static body of its own, when no Body is found
  std::vector<b2Fixture*> fixtures;
  int layer = 0;                        // as the filter last saw it
  uint64_t relVersion = 0;              // pose version relative to the rig's object
  Transform* parent = nullptr;          // parent when attached: a reparent re-resolves the body
  Vec2 scale{1, 1};
  size_t slot = SIZE_MAX;               // index in Impl::colliders
  bool queued = false;                  // waiting in Impl::todo
};

/// Turns a collider's description into world shapes on its body, mapping from
/// the collider object's local space into the body's.
class ShapeBuilder {
 public:
  ShapeBuilder(Physics::Impl& impl, Collider& c, phys::Rig& rig);
  void Circle(Vec2 center, float radius);
  void Box(Vec2 center, Vec2 size);
  void Capsule(Vec2 center, Vec2 size, bool vertical);
  void Polygon(const std::vector<Vec2>& points);
  void Edges(const std::vector<Vec2>& points);

 private:
  Vec2 Map(Vec2 local) const;
  void Add(const b2Shape& s);
  void AddConvex(const std::vector<b2Vec2>& pts);

  Physics::Impl& impl_;
  Collider& c_;
  phys::Rig& rig_;
  bool sameObject_;
  Vec2 scale_;
  float relAngle_ = 0;  // radians, collider object's rotation relative to the body
  Vec2 rigPos_;
  float rigRot_ = 0;    // degrees
};

struct Physics::Impl final : b2ContactListener, b2ContactFilter {
  explicit Impl(Engine& e);
  ~Impl() override;

  Engine& engine;
  b2World world;
  std::vector<phys::Rig*> rigs;
  std::vector<b2Body*> rigB2;  // per slot of rigs: its solver body if the rig is a Body's, else null
  std::vector<Collider*> colliders;  // switched on
  // The same by layer as last synced (Native::layer), and the engine's count
  // of layer changes they agree with: while it stands, a query on a layer
  // with only a few colliders tests them one by one instead of walking the
  // broad phase.
  std::array<std::vector<Collider*>, 32> byLayer;
  uint64_t layersSynced = 0;
  std::vector<std::unique_ptr<phys::Pair>> pairs;  // in order of first contact
  std::unordered_map<uint64_t, phys::Pair*> pairIndex;
  std::vector<Handle<Body>> moves;   // bodies with a pending MovePosition/MoveRotation
  std::vector<Handle<Collider>> orphans;  // colliders whose body went away
  std::vector<Collider*> todo;       // colliders to rebuild at this sync
  std::vector<phys::Rig*> movedRigs;       // scratch of Sync: rigs under a moved transform
  std::vector<Collider*> movedColliders;   // and colliders
  std::vector<Transform*> stack;           // scratch of Gather
  bool dispatching = false;
  uint32_t matrix[32];
  uint32_t nextColliderId = 1;
  bool quiet = false;  // a scene is being torn down: nobody hears about its contacts ending
  float lastDt = 0.02f;
  Collision scratch;

  // Rigs.
  void AddRig(phys::Rig& r);
  void RemoveRig(phys::Rig& r);
  b2Body* CreateB2(phys::Rig& r, b2BodyType type, bool enabled);
  void DestroyB2(phys::Rig& r);
  void UpdateMass(phys::Rig& r);
  phys::Rig& BodyRig(Body& b);

  // Colliders.
  void Attach(Collider& c);   // resolve the body and build the shapes
  void Detach(Collider& c);   // drop the shapes and leave the body
  void Rebuild(Collider& c) { Detach(c); Attach(c); }
  void DestroyFixtures(Collider::Native& n);
  void Refilter(Collider::Native& n);

  // Contacts.
  static Collider::Native* NativeOf(const b2Fixture* f) {
    return reinterpret_cast<Collider::Native*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
  }
  static uint64_t Key(uint32_t x, uint32_t y) {
    return x < y ? (uint64_t{x} << 32 | y) : (uint64_t{y} << 32 | x);
  }
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void Deliver(phys::Pair& p, bool sideB, phys::Event ev, Collision& col);
  void DropPairsOf(Collider& c);
  const phys::Pair* FindPair(const Collider& a, const Collider& b) const;

  // Queries.
  bool Accepts(const b2Fixture* f, uint32_t mask, bool includeTriggers) const;
  void Overlap(const b2Shape& shape, const b2Transform& xf, uint32_t mask, bool includeTriggers,
               std::vector<Collider*>& out, bool firstOnly);

  void Sync();
  /// Adds the rigs and switched-on colliders on `moved` and below it to the scratch lists.
  void Gather(Transform& moved);
  void Step(float dt, int velocityIterations, int positionIterations);
  void WriteBack();
};

}  // namespace wl
