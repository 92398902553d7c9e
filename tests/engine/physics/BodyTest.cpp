/*
 * Builds small scenes through the shared fixture, advances them with fixed steps and compares what
 * bodies, transforms and colliders then report. Data flows both ways at a step: a moved transform
 * is taken over by its body or collider first, and the simulated pose is written back to the
 * transform afterwards. Most checks therefore follow a Step(), while impulses and collider bounds
 * are read without one. The last test leaves the simulation aside and feeds components from
 * in-memory fields, including values they must refuse.
 */
#include <map>

#include "engine/ContentError.h"
#include "engine/Fields.h"
#include "engine/physics/PhysicsFixture.h"

namespace wl::phystest {
namespace {

// Step() takes no duration, so this has to equal the engine's fixed step; the expected speeds and
// distances are worked out from it.
constexpr float kDt = 0.02f;

TEST_F(PhysicsTest, AForceActsOverOneStepAndTheMassIsExactWhateverTheShape) {
  struct Case {
    float mass;
    Vec2 size;
    Vec2 resizedTo;  // the mass must not follow the collider's area
    Vec2 force;
  };
  // With no gravity, one step gives force / mass * 0.02: 10 / 1 gives 0.2 on x, 650 / 2 gives 6.5
  // on y, and -3 / 0.25 gives -0.24.
  const Case cases[] = {
      {1, {1, 1}, {1, 1}, {10, 0}},
      {2, {3, 0.2f}, {0.5f, 0.5f}, {0, 650}},
      {0.25f, {0.1f, 0.1f}, {4, 4}, {-3, 7}},
  };
  for (const Case& c : cases) {
    GameObject& o = Object("crate", {0, 0});
    Body& b = AddBody(o, BodyType::Dynamic, 0);
    b.SetMass(c.mass);
    BoxCollider& box = AddBox(o, c.size);
    // Resized after the mass was set, because Box2D works out mass from density and area. In the
    // second case the area falls from 0.6 to 0.25 while the mass has to stay 2.
    box.SetSize(c.resizedTo);
    b.AddForce(c.force);
    Step();
    EXPECT_NEAR(b.velocity().x, c.force.x / c.mass * kDt, 1e-4) << c.mass;
    EXPECT_NEAR(b.velocity().y, c.force.y / c.mass * kDt, 1e-4) << c.mass;
    const Vec2 after = b.velocity();
    Step();
    EXPECT_EQ(b.velocity(), after) << "the force lasted one step only";
    // An impulse changes the velocity at once, with no step in between and no factor of kDt: the
    // first case goes from 0.2 to 10.2.
    b.AddForce(c.force, ForceMode::Impulse);
    EXPECT_NEAR(b.velocity().x, after.x + c.force.x / c.mass, 1e-3);
    // The next case builds its crate at the same origin, so this one has to be gone first or the
    // two could push each other apart.
    engine.Destroy(o);
    Step();
  }
}

TEST_F(PhysicsTest, GravityScaleAndFrozenRotation) {
  for (float g : {0.0f, 1.0f, 4.0f}) {
    GameObject& o = Object("faller", {g * 3, 10});
    Body& b = AddBody(o, BodyType::Dynamic, g);
    AddCircle(o, 0.5f);
    Step();
    // One step from rest, so the speed is the gravity of a single step: -0.1962 at scale 1 and
    // -0.7848 at scale 4.
    EXPECT_NEAR(b.velocity().y, -9.81f * g * kDt, 1e-5) << g;
    engine.Destroy(o);
  }
  GameObject& spinner = Object("spinner", {0, 0});
  Body& b = AddBody(spinner, BodyType::Dynamic, 0);
  AddBox(spinner, {2, 0.2f});
  b.SetFreezeRotation(true);
  b.AddTorque(50);
  Step();
  EXPECT_EQ(b.angularVelocity(), 0);
  // The same torque must now turn the same body, which shows that the zero above came from the
  // freeze.
  b.SetFreezeRotation(false);
  b.AddTorque(50);
  Step();
  EXPECT_GT(b.angularVelocity(), 0);
}

TEST_F(PhysicsTest, MovingATransformTeleportsItsBodyAndTheStepWritesThePoseBack) {
  GameObject& o = Object("mover", {0, 0});
  Body& b = AddBody(o, BodyType::Dynamic, 0);
  AddBox(o, {1, 1});
  b.SetVelocity({1, 0});
  Step();
  EXPECT_NEAR(o.transform().position().x, kDt, 1e-6) << "written back";

  o.transform().SetPosition({5, 5});
  o.transform().SetRotation(30);
  Step();
  // The new pose is taken in before the body advances, so the step still adds 1 * 0.02 to the 5.
  // Were the order reversed, the body would end at exactly 5 or return to its old place.
  EXPECT_NEAR(b.position().x, 5 + kDt, 1e-5);
  EXPECT_NEAR(b.position().y, 5, 1e-5);
  EXPECT_NEAR(b.rotation(), 30, 1e-4);
  EXPECT_NEAR(b.velocity().x, 1, 1e-6) << "a teleport keeps the velocity";
  EXPECT_NEAR(o.transform().position().x, 5 + kDt, 1e-5);

  // A collider without a body moves with its transform too.
  GameObject& post = Object("post", {-10, 0});
  AddBox(post, {1, 1});
  post.transform().SetPosition({-20, 0});
  Step();
  EXPECT_EQ(physics().OverlapPoint({-10, 0}), nullptr);
  EXPECT_EQ(physics().OverlapPoint({-20, 0}), post.GetComponent<Collider>());

  // So does a child collider on a body: moved, scaled, or reparented away.
  GameObject& carrier = Object("carrier", {20, 0});
  Body& cb = AddBody(carrier, BodyType::Dynamic, 0);
  GameObject& arm = Object("arm", {2, 0}, 0, &carrier);
  AddBox(arm, {1, 1});
  Step();
  // The arm's local (2, 0) on a carrier at x = 20 puts it at 22. The carrier has neither gravity
  // nor velocity, so these sums hold through all the steps.
  EXPECT_EQ(physics().OverlapPoint({22, 0}), arm.GetComponent<Collider>());
  arm.transform().SetLocalScale({3, 1});
  Step();
  // Three times as wide, the box spans 20.5 to 23.5. At its old width it ended at 22.5, so this
  // point is hit only if the shape was rebuilt.
  EXPECT_EQ(physics().OverlapPoint({23.3f, 0}), arm.GetComponent<Collider>());
  arm.transform().SetLocalPosition({-2, 0});
  Step();
  EXPECT_EQ(physics().OverlapPoint({22, 0}), nullptr);
  EXPECT_EQ(physics().OverlapPoint({18, 0}), arm.GetComponent<Collider>());
  EXPECT_EQ(arm.GetComponent<Collider>()->attachedBody(), &cb);
  arm.transform().SetParent(nullptr);
  Step();
  // Both ends of the link have to go: the collider forgets the body, and the body no longer counts
  // the collider.
  EXPECT_EQ(arm.GetComponent<Collider>()->attachedBody(), nullptr);
  EXPECT_EQ(cb.attachedColliderCount(), 0);
}

TEST_F(PhysicsTest, MovingAnAncestorCarriesEveryBodyAndColliderBelowIt) {
  // Physics re-reads only what moved: a move far up the hierarchy must still
  // reach a plain collider and a body several levels down.
  GameObject& group = Object("group", {0, 0});
  GameObject& shelf = Object("shelf", {0, 0}, 0, &group);
  GameObject& post = Object("post", {1, 0}, 0, &shelf);
  AddBox(post, {1, 1});
  GameObject& cart = Object("cart", {4, 0}, 0, &shelf);
  AddBody(cart, BodyType::Kinematic, 0);
  AddBox(cart, {1, 1});
  // Stands outside the group, to show that moving the group does not shift unrelated colliders.
  GameObject& other = Object("other", {-6, 0});
  AddBox(other, {1, 1});
  Step();
  ASSERT_EQ(physics().OverlapPoint({1, 0}), post.GetComponent<Collider>());
  ASSERT_EQ(physics().OverlapPoint({4, 0}), cart.GetComponent<Collider>());

  group.transform().SetPosition({0, 10});
  Step();
  EXPECT_EQ(physics().OverlapPoint({1, 0}), nullptr);
  EXPECT_EQ(physics().OverlapPoint({1, 10}), post.GetComponent<Collider>());
  EXPECT_EQ(physics().OverlapPoint({4, 10}), cart.GetComponent<Collider>());
  EXPECT_EQ(physics().OverlapPoint({-6, 0}), other.GetComponent<Collider>()) << "left alone";

  // A quarter turn about the shelf's origin, now at (0, 10), takes the post's local (1, 0) to (0,
  // 1), hence (0, 11) in the world.
  shelf.transform().SetLocalRotation(90);
  Step();
  EXPECT_EQ(physics().OverlapPoint({0, 11}), post.GetComponent<Collider>()) << "turned with its grandparent";
}

TEST_F(PhysicsTest, BodyPoseWritesKeepWhatTheTransformWasGivenEarlierInTheStep) {
  GameObject& o = Object("mixed", {0, 0});
  Body& b = AddBody(o, BodyType::Dynamic, 0);
  AddBox(o, {1, 1});
  Step();
  o.transform().SetPosition({7, 3});  // e.g. a rebirth placing the plane...
  b.SetRotation(15);                  // ...then its flight turning the nose
  o.transform().SetRotation(40);
  b.SetPosition({8, 3});
  Step();
  // For place and angle separately, the last write wins, whichever side made it: (8, 3) came
  // through the body and 40 through the transform. A body write that carried a whole stale pose
  // along would undo the transform's earlier change.
  EXPECT_NEAR(b.position().x, 8, 1e-4);
  EXPECT_NEAR(b.position().y, 3, 1e-4);
  EXPECT_NEAR(b.rotation(), 40, 1e-3);
  b.SetRotation(10);
  Step();
  EXPECT_NEAR(b.position().x, 8, 1e-4) << "turning leaves the place alone";
  EXPECT_NEAR(b.rotation(), 10, 1e-3);
}

TEST_F(PhysicsTest, KinematicMovePositionSweepsThereInOneStep) {
  GameObject& o = Object("platform", {0, 0});
  Body& b = AddBody(o, BodyType::Kinematic);
  AddBox(o, {2, 0.5f});
  // Covering this in one step of 0.02 s amounts to a velocity of (50, 25), which must be gone
  // afterwards or the platform would drift on in the next step.
  b.MovePosition({1, 0.5f});
  b.MoveRotation(10);
  Step();
  EXPECT_NEAR(b.position().x, 1, 1e-5);
  EXPECT_NEAR(b.position().y, 0.5f, 1e-5);
  EXPECT_NEAR(b.rotation(), 10, 1e-3);
  EXPECT_EQ(b.velocity(), Vec2(0, 0)) << "the sweep's speed is not kept";
  EXPECT_NEAR(o.transform().position().x, 1, 1e-5);
}

TEST_F(PhysicsTest, ShapesFollowTheObjectsLossyScale) {
  struct Case {
    const char* label;
    std::function<Collider&(GameObject&)> add;
    Vec2 scale;
    Rect bounds;  // relative to the object at (10, 0)
  };
  // Bounds are the lower left corner, then width and height. The offset scales with the shape: 1 *
  // 2 puts the second box's centre at x = 2, so it runs from 1 to 3. The circle's radius 0.5 is
  // multiplied by the larger factor, 3, to give 1.5.
  const Case cases[] = {
      {"box", [](GameObject& o) -> Collider& { return o.AddComponent<BoxCollider>(); }, {2, 3}, {-1, -1.5f, 2, 3}},
      {"box with offset",
       [](GameObject& o) -> Collider& {
         auto& c = o.AddComponent<BoxCollider>();
         c.SetOffset({1, 0});
         return c;
       },
       {2, 1}, {1, -0.5f, 2, 1}},
      {"circle takes the larger axis", [](GameObject& o) -> Collider& { return o.AddComponent<CircleCollider>(); },
       {1, 3}, {-1.5f, -1.5f, 3, 3}},
      {"vertical capsule", [](GameObject& o) -> Collider& { return o.AddComponent<CapsuleCollider>(); }, {2, 2},
       {-0.5f, -1, 1, 2}},
      {"horizontal capsule",
       [](GameObject& o) -> Collider& {
         auto& c = o.AddComponent<CapsuleCollider>();
         c.SetDirection(CapsuleDirection::Horizontal);
         c.SetSize({3, 1});
         return c;
       },
       {1, 1}, {-1.5f, -0.5f, 3, 1}},
      {"mirrored triangle",
       [](GameObject& o) -> Collider& {
         auto& c = o.AddComponent<PolygonCollider>();
         // A negative x scale puts the triangle between -2 and 0 and also reverses the order of
         // its corners from counter-clockwise to clockwise, so both orders have to yield a valid
         // shape.
         c.SetPoints({{0, 0}, {1, 0}, {0, 1}});
         return c;
       },
       {-2, 1}, {-2, 0, 2, 1}},
      {"edge",
       [](GameObject& o) -> Collider& {
         auto& c = o.AddComponent<EdgeCollider>();
         c.SetPoints({{-1, 0}, {0, 1}, {1, 0}});
         return c;
       },
       {1, 2}, {-1, 0, 2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    GameObject& holder = Object("holder", {10, 0});
    // The scale sits on the parent, so a collider that read only its own local scale would fail
    // here.
    holder.transform().SetLocalScale(c.scale);
    GameObject& o = Object("shape", {0, 0}, 0, &holder);
    Collider& col = c.add(o);
    // Read before any step: the bounds have to reflect the scale, offset and points as soon as
    // they are set.
    const Rect r = col.bounds();
    EXPECT_NEAR(r.x, 10 + c.bounds.x, 1e-4);
    EXPECT_NEAR(r.y, c.bounds.y, 1e-4);
    EXPECT_NEAR(r.w, c.bounds.w, 1e-4);
    EXPECT_NEAR(r.h, c.bounds.h, 1e-4);
    engine.Destroy(holder);
    Step();
  }
}

TEST_F(PhysicsTest, AConcavePolygonLeavesItsNotchEmptyAndEdgesAreSolidFromBothSides) {
  GameObject& l = Object("ell", {0, 0});
  l.AddComponent<PolygonCollider>().SetPoints({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
  EXPECT_NE(physics().OverlapPoint({2.5f, 0.5f}), nullptr);
  EXPECT_NE(physics().OverlapPoint({0.5f, 2.5f}), nullptr);
  // Inside the outline's 3 by 3 bounding box but in neither arm of the L, so a shape filled out to
  // its bounds would fail.
  EXPECT_EQ(physics().OverlapPoint({2, 2}), nullptr);

  GameObject& line = Object("line", {0, -5});
  line.AddComponent<EdgeCollider>().SetPoints({{-5, 0}, {5, 0}});
  for (float startY : {-3.0f, -7.0f}) {
    GameObject& ball = Object("ball", {0, startY});
    Body& b = AddBody(ball, BodyType::Dynamic, 0);
    AddCircle(ball, 0.25f);
    // Each ball starts 2 units from the line and flies towards it, down from -3 or up from -7.
    b.SetVelocity({0, startY < -5 ? 5.0f : -5.0f});
    Step(50);
    // In 50 steps, one second, an unhindered ball would cover 5 units and end 3 beyond the line.
    // Resting against it leaves the centre one radius away, and the absolute value lets one check
    // serve both sides.
    EXPECT_NEAR(std::fabs(ball.transform().position().y + 5), 0.25f, 0.02f) << "stopped at the line from " << startY;
    engine.Destroy(ball);
  }
}

/// Fields from a flat map, as a scene file would give them.
class MapFields final : public Fields {
 public:
  // One map for each kind of value. A name that is not in its map leaves the caller's variable as
  // it was, so a component keeps its current setting for fields a test does not give.
  std::map<std::string, std::string> strings;
  std::map<std::string, float> floats;
  std::map<std::string, bool> bools;
  std::map<std::string, std::vector<float>> lists;
  void Bool(const char* n, bool& v) override { if (bools.count(n)) v = bools[n]; }
  // The kinds no test here supplies have empty bodies, which likewise leave the value alone.
  void Int(const char*, int&) override {}
  void Float(const char* n, float& v) override { if (floats.count(n)) v = floats[n]; }
  void String(const char* n, std::string& v) override { if (strings.count(n)) v = strings[n]; }
  void Vector(const char* n, Vec2& v) override {
    // Vectors share the map with float lists, and an entry read this way must hold at least two
    // numbers.
    if (lists.count(n)) v = {lists[n][0], lists[n][1]};
  }
  void Colour(const char*, Color&) override {}
  void Mask(const char*, uint32_t&) override {}
  void FloatList(const char* n, std::vector<float>& v) override { if (lists.count(n)) v = lists[n]; }
  void StringList(const char*, std::vector<std::string>&) override {}
  void Object(const char*, Handle<GameObject>&) override {}
  void ObjectList(const char*, std::vector<Handle<GameObject>>&) override {}

 protected:
  bool ObjectRef(const char*, Handle<GameObject>&, bool (*)(GameObject&)) override { return false; }
};

TEST_F(PhysicsTest, ComponentsReadTheirFieldsFromSceneFiles) {
  GameObject& o = Object("thing", {0, 0});
  Body& b = o.AddComponent<Body>();
  MapFields f;
  f.strings["bodyType"] = "kinematic";
  f.floats["mass"] = 3;
  f.floats["gravityScale"] = 0.5f;
  f.bools["freezeRotation"] = true;
  f.bools["simulated"] = false;
  b.Describe(f);
  EXPECT_EQ(b.type(), BodyType::Kinematic);
  EXPECT_EQ(b.mass(), 3);
  EXPECT_EQ(b.gravityScale(), 0.5f);
  EXPECT_TRUE(b.freezeRotation());
  EXPECT_FALSE(b.simulated());

  auto& cap = o.AddComponent<CapsuleCollider>();
  MapFields cf;
  cf.strings["direction"] = "horizontal";
  // Stored as a list because the size is read as a vector, from the first two numbers.
  cf.lists["size"] = {3, 1};
  cf.bools["isTrigger"] = true;
  cf.floats["friction"] = 0.1f;
  cap.Describe(cf);
  EXPECT_EQ(cap.direction(), CapsuleDirection::Horizontal);
  EXPECT_EQ(cap.size(), Vec2(3, 1));
  EXPECT_TRUE(cap.isTrigger());
  EXPECT_EQ(cap.friction(), 0.1f);

  auto& poly = engine.CreateObject("poly").AddComponent<PolygonCollider>();
  MapFields pf;
  // Points come as a flat run of x, y pairs: six numbers make (0, 0), (2, 0) and (0, 2).
  pf.lists["points"] = {0, 0, 2, 0, 0, 2};
  poly.Describe(pf);
  ASSERT_EQ(poly.points().size(), 3u);
  EXPECT_EQ(poly.points()[1], Vec2(2, 0));

  MapFields bad;
  // An unknown type name has to stop the load with an error instead of falling back to some
  // default type.
  bad.strings["bodyType"] = "floaty";
  EXPECT_THROW(b.Describe(bad), ContentError);
  MapFields odd;
  // Three numbers leave the second point without a y, and an odd count is refused rather than cut
  // short.
  odd.lists["points"] = {0, 0, 1};
  EXPECT_THROW(poly.Describe(odd), ContentError);
}

}  // namespace
}  // namespace wl::phystest
