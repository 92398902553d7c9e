/*
 * Turns authored collider shapes into Box2D fixtures and answers contact questions about them. A
 * collider's BuildShapes hands its points to a ShapeBuilder, which maps them into the frame of the
 * body that carries them, discards degenerate shapes and creates the fixtures. Changes to geometry
 * or trigger state rebuild those fixtures, while friction and bounciness are altered in place.
 * Awake must create native_ before OnEnable attaches the collider. Fixtures carry a pointer to
 * that native part, which is how a contact is traced back to its collider.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ContentError.h"
#include "engine/Fields.h"
#include "physics/PhysicsInternal.h"

namespace wl {

namespace {

// Below these the solver's mass and hull code refuses the shape.
constexpr float kMinExtent = 0.0005f;
constexpr float kMinArea = 1e-5f;

// Positive when b lies counter-clockwise from a; the winding and convexity tests below rest on
// this sign.
float Cross(b2Vec2 a, b2Vec2 b) { return a.x * b.y - a.y * b.x; }

// Shoelace formula: positive for counter-clockwise points, negative for clockwise. For (0,0),
// (1,0), (1,1), (0,1) the cross products are 0, 1, 1, 0, giving an area of 1.
float SignedArea(const std::vector<b2Vec2>& p) {
  float a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) a += Cross(p[i], p[(i + 1) % n]);
  return a * 0.5f;
}

bool IsConvex(const std::vector<b2Vec2>& p) {  // counter-clockwise input
  for (size_t i = 0, n = p.size(); i < n; ++i) {
    const b2Vec2 e1 = p[(i + 1) % n] - p[i];
    const b2Vec2 e2 = p[(i + 2) % n] - p[(i + 1) % n];
    // The small negative tolerance lets nearly straight corners pass despite rounding.
    if (Cross(e1, e2) < -1e-7f) return false;
  }
  return true;
}

bool InTriangle(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
  // Needs a counter-clockwise triangle. Points on the border count as inside, so a vertex touching
  // a candidate ear blocks it.
  return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

/// Ear clipping of a simple counter-clockwise polygon into triangles.
std::vector<std::array<b2Vec2, 3>> Triangulate(const std::vector<b2Vec2>& poly) {
  std::vector<std::array<b2Vec2, 3>> out;
  std::vector<size_t> idx(poly.size());
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
  // A pass removes one vertex, so a simple polygon of n points ends as n - 2 triangles: an L shape
  // with 6 corners gives 4. The caller must supply at least three points, which Polygon checks.
  while (idx.size() > 3) {
    bool clipped = false;
    for (size_t i = 0, n = idx.size(); i < n; ++i) {
      const b2Vec2 a = poly[idx[(i + n - 1) % n]], b = poly[idx[i]], c = poly[idx[(i + 1) % n]];
      if (Cross(b - a, c - b) <= 0) continue;  // reflex or flat: not an ear
      bool empty = true;
      for (size_t j = 0; j < n && empty; ++j) {
        const size_t v = idx[j];
        // The ear's own corners lie on its border and would count as inside, so they are skipped
        // by index.
        if (v == idx[(i + n - 1) % n] || v == idx[i] || v == idx[(i + 1) % n]) continue;
        empty = !InTriangle(poly[v], a, b, c);
      }
      if (!empty) continue;
      out.push_back({a, b, c});
      idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      // The erase makes n and the neighbour indices stale, so the search starts afresh.
      break;
    }
    if (!clipped) return out;  // self-intersecting: keep what was found
  }
  out.push_back({poly[idx[0]], poly[idx[1]], poly[idx[2]]});
  return out;
}

std::vector<float> Flatten(const std::vector<Vec2>& pts) {
  std::vector<float> f;
  for (Vec2 p : pts) {
    f.push_back(p.x);
    f.push_back(p.y);
  }
  return f;
}

std::vector<Vec2> Unflatten(const std::vector<float>& f) {
  // Rejected here because the loop below would silently drop an unpaired last number.
  if (f.size() % 2 != 0) throw ContentError("points: expected pairs of numbers [x0, y0, x1, y1, ...], got an odd count");
  std::vector<Vec2> pts;
  for (size_t i = 0; i + 1 < f.size(); i += 2) pts.push_back({f[i], f[i + 1]});
  return pts;
}

}  // namespace

// ---- ShapeBuilder ------------------------------------------------------------------

ShapeBuilder::ShapeBuilder(Physics::Impl& impl, Collider& c, phys::Rig& rig)
    : impl_(impl), c_(c), rig_(rig), sameObject_(rig.transform == &c.transform()), scale_(c.transform().lossyScale()) {
  if (!sameObject_) {
    rigPos_ = rig.transform->position();
    rigRot_ = rig.transform->rotation();
    // The collider's angle as seen from the body, in radians for Box2D, while rigRot_ stays in
    // degrees for Rotate.
    relAngle_ = (c.transform().rotation() - rigRot_) * kDegToRad;
  }
}

Vec2 ShapeBuilder::Map(Vec2 p) const {
  // On the body's own object the mapping is the scale alone: computing it
  // through world space would round a box's faces off the exact axes.
  if (sameObject_) return {p.x * scale_.x, p.y * scale_.y};
  // Goes to world space, then undoes the body's position and rotation. With the body at (2,0)
  // turned 90 degrees, the world point (2,3) becomes (0,3) and then (3,0). The body's scale is not
  // undone, since a Box2D body has none and the fixture must carry it.
  return Rotate(c_.transform().TransformPoint(p) - rigPos_, -rigRot_);
}

void ShapeBuilder::Add(const b2Shape& s) {
  b2FixtureDef d;
  d.shape = &s;
  d.friction = c_.friction_;
  d.restitution = c_.bounciness_;
  d.isSensor = c_.isTrigger_;
  d.density = 0;  // the body's mass is solved for once every shape is in
  // NativeOf reads this back to find the collider, so the native part must stay alive as long as
  // its fixtures.
  d.userData.pointer = reinterpret_cast<uintptr_t>(c_.native_.get());
  // CreateFixture clones the shape, so callers can pass a local one and reuse it, as Capsule does
  // for its two ends.
  c_.native_->fixtures.push_back(rig_.b2->CreateFixture(&d));
}

void ShapeBuilder::Circle(Vec2 center, float radius) {
  // A Box2D circle cannot become an ellipse, so the larger scale decides: radius 0.5 at scale
  // (2,1) gives 1.
  const float r = std::fabs(radius) * std::max(std::fabs(scale_.x), std::fabs(scale_.y));
  // Written as a negated comparison so that a NaN radius is refused too.
  if (!(r >= kMinExtent)) return;
  b2CircleShape s;
  s.m_p = ToB2(Map(center));
  s.m_radius = r;
  Add(s);
}

void ShapeBuilder::Box(Vec2 center, Vec2 size) {
  // SetAsBox takes half extents, and the absolute values keep them positive on a mirrored object.
  const float hx = std::fabs(size.x * scale_.x) * 0.5f, hy = std::fabs(size.y * scale_.y) * 0.5f;
  if (!(hx >= kMinExtent) || !(hy >= kMinExtent)) return;
  b2PolygonShape s;
  const b2Vec2 c = ToB2(Map(center));
  // A centred, unrotated box needs no transform, so its corners stay exactly at plus and minus the
  // half extents.
  if (c.x == 0 && c.y == 0 && relAngle_ == 0) s.SetAsBox(hx, hy);
  else s.SetAsBox(hx, hy, c, relAngle_);
  Add(s);
}

void ShapeBuilder::Capsule(Vec2 center, Vec2 size, bool vertical) {
  const float w = std::fabs(size.x * scale_.x), h = std::fabs(size.y * scale_.y);
  const float r = (vertical ? w : h) * 0.5f;
  // A vertical capsule of size (1,2) has r = 0.5 and half = 1 - 0.5 = 0.5, so its round ends are
  // centred half a unit above and below the centre.
  const float half = (vertical ? h : w) * 0.5f - r;  // from the centre to each round end's centre
  if (!(r >= kMinExtent)) return;
  const b2Vec2 c = ToB2(Map(center));
  b2CircleShape end;
  end.m_radius = r;
  // A capsule no longer than it is wide collapses to one circle. A vertical size of (2,1) gives
  // half = -0.5 and a circle of radius 1.
  if (half < kMinExtent) {
    end.m_p = c;
    Add(end);
    return;
  }
  // The long axis in the body's frame: the y or x direction turned by relAngle_.
  const b2Vec2 axis = vertical ? b2Vec2(-std::sin(relAngle_), std::cos(relAngle_))
                               : b2Vec2(std::cos(relAngle_), std::sin(relAngle_));
  end.m_p = c + half * axis;
  Add(end);
  end.m_p = c - half * axis;
  Add(end);
  // The box's skin would stand proud of the round ends; inset it by that much.
  const float side = std::max(r - b2_polygonRadius, kMinExtent);
  b2PolygonShape mid;
  mid.SetAsBox(vertical ? side : half, vertical ? half : side, c, relAngle_);
  Add(mid);
}

void ShapeBuilder::AddConvex(const std::vector<b2Vec2>& pts) {
  // Box2D's polygon shape accepts a limited vertex count and needs real area. The area test also
  // catches slivers produced by triangulation.
  if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices || std::fabs(SignedArea(pts)) < kMinArea) return;
  b2PolygonShape s;
  s.Set(pts.data(), static_cast<int32>(pts.size()));
  Add(s);
}

void ShapeBuilder::Polygon(const std::vector<Vec2>& points) {
  std::vector<b2Vec2> m;
  for (Vec2 p : points) {
    const b2Vec2 q = ToB2(Map(p));
    // Neighbours within twice the linear slop are merged, since the solver treats such points as
    // one. The loop after this does the same across the seam between the last and first points.
    if (m.empty() || b2DistanceSquared(m.back(), q) > 4 * b2_linearSlop * b2_linearSlop) m.push_back(q);
  }
  while (m.size() > 1 && b2DistanceSquared(m.front(), m.back()) <= 4 * b2_linearSlop * b2_linearSlop) m.pop_back();
  // Merging can leave too few points for a polygon, in which case the collider gets no fixture
  // from it.
  if (m.size() < 3) return;
  const float area = SignedArea(m);
  if (std::fabs(area) < kMinArea) return;
  if (area < 0) std::reverse(m.begin(), m.end());  // a mirrored object turns the winding
  // One fixture is used when the outline is convex and within the vertex limit. Anything else is
  // split, even a convex outline with too many corners. Both tests rely on the counter-clockwise
  // order established above.
  if (m.size() <= b2_maxPolygonVertices && IsConvex(m)) {
    AddConvex(m);
    return;
  }
  for (const auto& t : Triangulate(m)) AddConvex({t[0], t[1], t[2]});
}

void ShapeBuilder::Edges(const std::vector<Vec2>& points) {
  std::vector<b2Vec2> m;
  for (Vec2 p : points) {
    const b2Vec2 q = ToB2(Map(p));
    if (m.empty() || b2DistanceSquared(m.back(), q) > 4 * b2_linearSlop * b2_linearSlop) m.push_back(q);
  }
  // Separate two-sided segments: the solver's chains are solid from one side only.
  for (size_t i = 0; i + 1 < m.size(); ++i) {
    b2EdgeShape s;
    s.SetTwoSided(m[i], m[i + 1]);
    Add(s);
  }
}

// ---- Collider ------------------------------------------------------------------------

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::Awake() {
  // A second call keeps the existing native part and with it the collider's id.
  if (native_) return;
  native_ = std::make_unique<Native>();
  native_->phys = &engine().Get<Physics>().impl();
  native_->self = this;
  native_->id = native_->phys->nextColliderId++;
}

// Uses native_ unchecked, so Awake must have run. OnDestroy does check, which covers a collider
// that was not awakened.
void Collider::OnEnable() { native_->phys->Attach(*this); }

void Collider::OnDisable() { native_->phys->Detach(*this); }

void Collider::OnDestroy() {
  if (native_) native_->phys->Detach(*this);
}

void Collider::Rebuild() {
  // Without a rig there are no fixtures to replace; the changed fields are used when shapes are
  // next built.
  if (native_ && native_->rig) native_->phys->Rebuild(*this);
}

void Collider::SetOffset(Vec2 o) {
  // An unchanged value returns early, because a rebuild would end current contacts for nothing.
  if (offset_ == o) return;
  offset_ = o;
  Rebuild();
}

void Collider::SetIsTrigger(bool on) {
  if (isTrigger_ == on) return;
  isTrigger_ = on;
  Rebuild();  // a contact changes kind: the old one ends, a new one begins
}

namespace {
// Visits this collider's share of the body's contacts, since several colliders can hang on one
// body. Pairs that merely have overlapping bounding boxes are included, so callers check
// IsTouching where it matters. The callback must not destroy the contact, as the loop reads
// e->next afterwards.
template <class F> void ForOwnContacts(const Collider::Native& n, F&& f) {
  if (!n.rig || !n.rig->b2) return;
  for (b2ContactEdge* e = n.rig->b2->GetContactList(); e; e = e->next)
    if (Physics::Impl::NativeOf(e->contact->GetFixtureA()) == &n ||
        Physics::Impl::NativeOf(e->contact->GetFixtureB()) == &n)
      f(*e->contact);
}
}  // namespace

void Collider::SetFriction(float f) {
  friction_ = std::max(f, 0.0f);
  if (!native_) return;
  for (b2Fixture* fx : native_->fixtures) fx->SetFriction(friction_);
  // Box2D mixes the friction of both fixtures when a contact begins and keeps the result, so
  // existing contacts need a reset to notice the change.
  ForOwnContacts(*native_, [](b2Contact& k) { k.ResetFriction(); });
}

void Collider::SetBounciness(float b) {
  bounciness_ = std::max(b, 0.0f);
  if (!native_) return;
  for (b2Fixture* fx : native_->fixtures) fx->SetRestitution(bounciness_);
  // As with friction, the mixed restitution is stored in the contact.
  ForOwnContacts(*native_, [](b2Contact& k) { k.ResetRestitution(); });
}

// Null when detached, and also when the carrying rig has no Body component.
Body* Collider::attachedBody() const { return native_ && native_->rig ? native_->rig->body : nullptr; }

Rect Collider::bounds() const {
  // With no fixtures, as when detached or too small to build, the result is an empty rectangle at
  // the object's position.
  if (!native_ || native_->fixtures.empty()) {
    const Vec2 p = transform().position();
    return {p.x, p.y, 0, 0};
  }
  float lx = 0, ly = 0, ux = 0, uy = 0;
  bool first = true;
  for (const b2Fixture* f : native_->fixtures) {
    const b2Shape* s = f->GetShape();
    for (int32 i = 0; i < s->GetChildCount(); ++i) {
      b2AABB box;
      s->ComputeAABB(&box, f->GetBody()->GetTransform(), i);
      // Without the solver's skin: the bounds of the shape as authored.
      const float skin = s->GetType() == b2Shape::e_circle ? 0.0f : s->m_radius;
      const float x0 = box.lowerBound.x + skin, y0 = box.lowerBound.y + skin;
      const float x1 = box.upperBound.x - skin, y1 = box.upperBound.y - skin;
      // The first box seeds the limits; starting from zero would stretch the bounds to the world
      // origin. A capsule's result joins its two circles and middle box.
      lx = first ? x0 : std::min(lx, x0);
      ly = first ? y0 : std::min(ly, y0);
      ux = first ? x1 : std::max(ux, x1);
      uy = first ? y1 : std::max(uy, y1);
      first = false;
    }
  }
  return {lx, ly, ux - lx, uy - ly};
}

bool Collider::IsTouching(const Collider& other) const {
  if (!native_ || !native_->phys) return false;
  // Uses the pair record kept by the physics side instead of walking the solver's contacts, and
  // counts as touching while that record holds a contact.
  const phys::Pair* p = native_->phys->FindPair(*this, other);
  return p && !p->contacts.empty();
}

bool Collider::IsTouchingLayers(uint32_t mask) const {
  if (!native_) return false;
  bool touching = false;
  ForOwnContacts(*native_, [&](b2Contact& k) {
    // ForOwnContacts cannot be stopped early, so later visits return at once after a match.
    if (touching || !k.IsTouching()) return;
    const Collider::Native* a = Physics::Impl::NativeOf(k.GetFixtureA());
    const Collider::Native* other = a == native_.get() ? Physics::Impl::NativeOf(k.GetFixtureB()) : a;
    if (other && (mask & LayerBit(LayerIndex(other->self->gameObject().layer())))) touching = true;
  });
  return touching;
}

bool Collider::OverlapPoint(Vec2 p) const {
  if (!native_) return false;
  for (const b2Fixture* f : native_->fixtures)
    if (f->TestPoint(ToB2(p))) return true;
  return false;
}

void Collider::DescribeCommon(Fields& f) {
  f.Vector("offset", offset_);
  f.Bool("isTrigger", isTrigger_);
  f.Float("friction", friction_);
  f.Float("bounciness", bounciness_);
  // Fields writes straight to the members, so the limits from the setters are applied again.
  friction_ = std::max(friction_, 0.0f);
  bounciness_ = std::max(bounciness_, 0.0f);
}

// ---- Shapes ------------------------------------------------------------------------

void BoxCollider::SetSize(Vec2 s) {
  if (size_ == s) return;
  size_ = s;
  Rebuild();
}

void BoxCollider::Describe(Fields& f) {
  f.Vector("size", size_);
  DescribeCommon(f);
  // Runs after DescribeCommon so that the new fixtures pick up the offset, trigger flag and
  // materials as well as the size.
  Rebuild();
}

void BoxCollider::BuildShapes(ShapeBuilder& b) const { b.Box(offset(), size_); }

void CircleCollider::SetRadius(float r) {
  if (radius_ == r) return;
  radius_ = r;
  Rebuild();
}

void CircleCollider::Describe(Fields& f) {
  f.Float("radius", radius_);
  DescribeCommon(f);
  Rebuild();
}

void CircleCollider::BuildShapes(ShapeBuilder& b) const { b.Circle(offset(), radius_); }

void CapsuleCollider::SetSize(Vec2 s) {
  if (size_ == s) return;
  size_ = s;
  Rebuild();
}

void CapsuleCollider::SetDirection(CapsuleDirection d) {
  if (direction_ == d) return;
  direction_ = d;
  Rebuild();
}

void CapsuleCollider::Describe(Fields& f) {
  f.Vector("size", size_);
  std::string dir = direction_ == CapsuleDirection::Vertical ? "vertical" : "horizontal";
  f.String("direction", dir);
  // Unknown text throws before direction_ is changed and before the shapes are rebuilt.
  if (dir == "vertical") direction_ = CapsuleDirection::Vertical;
  else if (dir == "horizontal") direction_ = CapsuleDirection::Horizontal;
  else throw ContentError("direction: expected \"vertical\" or \"horizontal\", got \"" + dir + "\"");
  DescribeCommon(f);
  Rebuild();
}

void CapsuleCollider::BuildShapes(ShapeBuilder& b) const {
  b.Capsule(offset(), size_, direction_ == CapsuleDirection::Vertical);
}

// A unit square around the origin, listed counter-clockwise.
PolygonCollider::PolygonCollider() : points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}} {}

void PolygonCollider::SetPoints(std::vector<Vec2> pts) {
  points_ = std::move(pts);
  // Rebuilds without comparing old and new points, unlike the scalar setters, so setting equal
  // points still replaces the fixtures.
  Rebuild();
}

void PolygonCollider::Describe(Fields& f) {
  std::vector<float> flat = Flatten(points_);
  f.FloatList("points", flat);
  // Unflatten throws on an odd count before the assignment, so the previous points survive.
  points_ = Unflatten(flat);
  DescribeCommon(f);
  Rebuild();
}

void PolygonCollider::BuildShapes(ShapeBuilder& b) const {
  std::vector<Vec2> pts = points_;
  // The offset is added in local space, before the builder maps the points, so it scales and turns
  // with the object. Working on a copy leaves the authored points unshifted.
  for (Vec2& p : pts) p += offset();
  b.Polygon(pts);
}

EdgeCollider::EdgeCollider() : points_{{-0.5f, 0}, {0.5f, 0}} {}

void EdgeCollider::SetPoints(std::vector<Vec2> pts) {
  points_ = std::move(pts);
  Rebuild();
}

void EdgeCollider::Describe(Fields& f) {
  std::vector<float> flat = Flatten(points_);
  f.FloatList("points", flat);
  points_ = Unflatten(flat);
  DescribeCommon(f);
  Rebuild();
}

void EdgeCollider::BuildShapes(ShapeBuilder& b) const {
  std::vector<Vec2> pts = points_;
  for (Vec2& p : pts) p += offset();
  // Passed on as an open line, with no area or winding requirement, unlike the polygon version.
  b.Edges(pts);
}

}  // namespace wl
