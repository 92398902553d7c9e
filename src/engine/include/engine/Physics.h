#pragma once
// 2D rigid-body physics: bodies, colliders (solid or trigger), a layer
// collision matrix, world queries and contact events. Units are metres,
// seconds and degrees counter-clockwise; gravity is (0, -9.81).
//
// One fixed step: the game's transform moves are carried over to the bodies,
// the world steps, every moving body's pose is written back to its transform,
// and only then are the contact events of the step sent to the components.
// The solver's own callbacks never reach game code.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Math.h"

namespace wl {

class Body;
class Collider;
class ShapeBuilder;  // private to the physics module

/// Every layer.
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
/// The mask bit of one layer (0 for a layer out of range).
constexpr uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

struct ContactPoint {
  Vec2 point;             ///< world position
  Vec2 normal;            ///< unit; from the other collider into the one being told
  float separation = 0;   ///< negative while the shapes overlap
};

/// What a component is told about a solid contact. The pointers are valid for
/// the call only; keep a Handle to hold on to any of them.
struct Collision {
  Collider* collider = nullptr;      ///< the other collider
  Collider* thisCollider = nullptr;  ///< the collider on this side of the contact
  Body* body = nullptr;              ///< the other collider's body; nullptr for a collider without one
  GameObject* gameObject = nullptr;  ///< the other side: its body's object, else its collider's
  std::vector<ContactPoint> contacts;  ///< empty in OnCollisionExit
  /// The other side's velocity minus this side's: as the contact began for
  /// Enter (before the solver resolved it), as of the step for Stay and Exit.
  Vec2 relativeVelocity;
};

struct RaycastHit {
  Collider* collider = nullptr;
  Vec2 point;
  Vec2 normal;          ///< surface normal at the hit; minus the direction for a ray that starts inside
  float distance = 0;   ///< from the origin
  float fraction = 0;   ///< distance / the ray's length
};

/// The physics world of one engine: engine.Get<Physics>().
class Physics : public Subsystem {
 public:
  /// After animation has posed this step's transforms, before drawing.
  static constexpr int kOrder = 20;

  explicit Physics(Engine& e);
  ~Physics() override;
  int order() const override { return kOrder; }

  Vec2 gravity() const;
  void SetGravity(Vec2 g);
  int velocityIterations = 8;
  int positionIterations = 3;

  // ---- Layers --------------------------------------------------------------
  /// Whether colliders on layers a and b make contacts (symmetric; all pairs do by default).
  void SetLayerCollision(int a, int b, bool collide);
  bool GetLayerCollision(int a, int b) const;
  /// The layers that `layer` collides with.
  uint32_t LayerCollisionMask(int layer) const;

  // ---- Queries -------------------------------------------------------------
  // Queries see the world as of the last step (or SyncTransforms). Colliders
  // switched off, on inactive objects or on bodies with simulation off are not
  // there. Of several hits, the single-result queries return the collider
  // created first, so a result never depends on the solver's internal order.
  Collider* OverlapPoint(Vec2 point, uint32_t layerMask = kAllLayers, bool includeTriggers = true);
  Collider* OverlapCircle(Vec2 center, float radius, uint32_t layerMask = kAllLayers, bool includeTriggers = true);
  /// Every collider overlapping the circle, in creation order.
  std::vector<Collider*> OverlapCircleAll(Vec2 center, float radius, uint32_t layerMask = kAllLayers,
                                          bool includeTriggers = true);
  Collider* OverlapBox(Vec2 center, Vec2 size, float angleDeg, uint32_t layerMask = kAllLayers,
                       bool includeTriggers = true);
  std::vector<Collider*> OverlapBoxAll(Vec2 center, Vec2 size, float angleDeg, uint32_t layerMask = kAllLayers,
                                       bool includeTriggers = true);
  /// Which of `count` (at most 32) layer masks have a collider overlapping
  /// the circle: bit i for masks[i]. One broad-phase walk for all of them,
  /// ended as soon as every mask has a hit; nothing is allocated. For probes
  /// that ask several questions of the same place every step.
  uint32_t OverlapCircleMasks(Vec2 center, float radius, const uint32_t* masks, int count,
                              bool includeTriggers = true);
  /// Whether any collider on the layers overlaps the box: what OverlapBox
  /// answers when only its being null matters, ended at the first hit.
  bool AnyOverlapBox(Vec2 center, Vec2 size, float angleDeg, uint32_t layerMask = kAllLayers,
                     bool includeTriggers = true);
  /// The nearest collider along the ray. A ray that starts inside a collider
  /// hits it at its origin.
  std::optional<RaycastHit> Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask = kAllLayers,
                                    bool includeTriggers = true);
  /// Whether the two colliders touch (overlap, for triggers) as of the last step.
  bool IsTouching(const Collider& a, const Collider& b) const;
  bool IsTouchingLayers(const Collider& c, uint32_t layerMask = kAllLayers) const;

  /// Carries transform moves over to the bodies now instead of at the next step.
  void SyncTransforms();

  // ---- Step hooks ------------------------------------------------------------
  void BeginFrame(float unscaledDt) override;
  void Simulate(float dt) override;
  void Dispatch() override;
  void SceneUnloading() override;
  void ComponentDestroyed(Component& c) override;

  struct Impl;
  Impl& impl() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

enum class BodyType { Dynamic, Kinematic, Static };
enum class ForceMode {
  Force,    ///< applied over the next step: velocity changes by F / mass × step
  Impulse,  ///< velocity changes by F / mass at once
};

/// A rigid body. Colliders on its object and on descendants without a body of
/// their own move with it (a compound body). The body owns the object's pose:
/// after each step it writes it to the transform; moving the transform moves
/// (teleports) the body at the next step.
class Body : public Component {
 public:
  Body();
  ~Body() override;

  BodyType type() const { return type_; }
  void SetType(BodyType t);
  /// The mass, whatever the size of the colliders (1 by default).
  float mass() const { return mass_; }
  void SetMass(float m);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float s);
  float linearDrag() const { return linearDrag_; }
  void SetLinearDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool on);
  /// A body that is not simulated leaves the world: no contacts (its current
  /// ones end), invisible to queries, no motion.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool on);

  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  float angularVelocity() const;  ///< degrees per second
  void SetAngularVelocity(float degPerSecond);

  /// World pose of the body.
  Vec2 position() const;
  float rotation() const;  ///< degrees
  /// Places the body (and its transform) at once.
  void SetPosition(Vec2 p);
  void SetRotation(float deg);
  /// Moves to the pose during the next step; a kinematic body sweeps there
  /// and pushes what is in its way.
  void MovePosition(Vec2 p);
  void MoveRotation(float deg);

  /// A force at the centre of mass (see ForceMode).
  void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode = ForceMode::Force);
  /// A torque in newton-metres over the next step, or an angular impulse.
  void AddTorque(float torque, ForceMode mode = ForceMode::Force);

  /// Whether any of the body's colliders touches `other` / a collider on these layers.
  bool IsTouching(const Collider& other) const;
  bool IsTouchingLayers(uint32_t layerMask = kAllLayers) const;
  int attachedColliderCount() const;

  void Describe(Fields& f) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  struct Native;
  Native* native() const { return native_.get(); }

 private:
  friend struct Physics::Impl;
  Native& EnsureNative();
  void Apply();  // pushes every setting to the world body

  BodyType type_ = BodyType::Dynamic;
  float mass_ = 1;
  float gravityScale_ = 1;
  float linearDrag_ = 0;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  bool simulated_ = true;
  Vec2 velocity_{};         // until the world body exists
  float angularVelocity_ = 0;
  std::unique_ptr<Native> native_;
};

/// The base of every collider shape. A collider belongs to the Body on its own
/// object or the nearest ancestor's; without one it is static. Shapes follow
/// the object's lossy scale (circles take the larger axis). Switching a
/// collider off ends its contacts; switching it on starts them again.
class Collider : public Component {
 public:
  ~Collider() override;

  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 o);
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool on);
  float friction() const { return friction_; }
  void SetFriction(float f);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float b);

  /// The body this collider moves with; nullptr for a static collider without one.
  Body* attachedBody() const;
  /// World-space bounds of the shapes as placed in the world (empty while off).
  Rect bounds() const;
  bool IsTouching(const Collider& other) const;
  bool IsTouchingLayers(uint32_t layerMask = kAllLayers) const;
  bool OverlapPoint(Vec2 worldPoint) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  struct Native;
  Native* native() const { return native_.get(); }
  /// Describes the shape in the collider object's local space, before scale.
  virtual void BuildShapes(ShapeBuilder& b) const = 0;

 protected:
  Collider();
  /// Rebuilds the shapes after a change of geometry.
  void Rebuild();
  /// "offset", "isTrigger", "friction", "bounciness".
  void DescribeCommon(Fields& f);

 private:
  friend struct Physics::Impl;
  friend class ShapeBuilder;
  Vec2 offset_{};
  bool isTrigger_ = false;
  float friction_ = 0.4f;
  float bounciness_ = 0;
  std::unique_ptr<Native> native_;
};

class BoxCollider : public Collider {
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 s);
  void Describe(Fields& f) override;  ///< "size" and the common fields
  void BuildShapes(ShapeBuilder& b) const override;

 private:
  Vec2 size_{1, 1};
};

class CircleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float r);
  void Describe(Fields& f) override;  ///< "radius" and the common fields
  void BuildShapes(ShapeBuilder& b) const override;

 private:
  float radius_ = 0.5f;
};

enum class CapsuleDirection { Vertical, Horizontal };

/// Two half-circles joined by a box: a vertical capsule of size (w, h) has
/// round ends of radius w/2 at the top and bottom.
class CapsuleCollider : public Collider {
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 s);
  CapsuleDirection direction() const { return direction_; }
  void SetDirection(CapsuleDirection d);
  /// "size", "direction" ("vertical" or "horizontal") and the common fields.
  void Describe(Fields& f) override;
  void BuildShapes(ShapeBuilder& b) const override;

 private:
  Vec2 size_{0.5f, 1};
  CapsuleDirection direction_ = CapsuleDirection::Vertical;
};

/// Any simple polygon (concave ones are split into convex pieces).
class PolygonCollider : public Collider {
 public:
  PolygonCollider();
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> pts);
  /// "points" as a flat list [x0, y0, x1, y1, ...] and the common fields.
  void Describe(Fields& f) override;
  void BuildShapes(ShapeBuilder& b) const override;

 private:
  std::vector<Vec2> points_;
};

/// An open line through the points, solid from both sides.
class EdgeCollider : public Collider {
 public:
  EdgeCollider();
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> pts);
  /// "points" as a flat list [x0, y0, x1, y1, ...] and the common fields.
  void Describe(Fields& f) override;
  void BuildShapes(ShapeBuilder& b) const override;

 private:
  std::vector<Vec2> points_;
};

}  // namespace wl
