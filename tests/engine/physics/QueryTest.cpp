/*
 * Asks the physics world what lies at a point, in a circle or box or along a ray, and which
 * colliders touch, and checks how layers, triggers and switched-off objects change the answers.
 * Scenes are laid out by hand so that each probe reaches or misses a shape by a small known
 * margin. Spatial queries need no contacts, whereas the touching tests report what the last step
 * found and so depend on stepping first. The last test changes which layers collide and watches
 * bodies land or fall through.
 */
#include <functional>

#include "engine/physics/PhysicsFixture.h"

namespace wl::phystest {
namespace {

// Layer indices, not masks: objects take them as they are, and queries need them turned into bits
// with LayerBit.
constexpr int kSolid = 3, kZone = 4, kOther = 5;

// Turns a miss into a name as well, so that a table can expect hits and misses with the same
// string comparison.
std::string NameOf(const Collider* c) { return c ? c->gameObject().name() : "(none)"; }

struct QueryCase {
  const char* label;
  std::function<const Collider*(Physics&)> query;
  const char* expected;
};

TEST_F(PhysicsTest, QueriesHonourLayerMasksAndTheTriggerFlag) {
  // A solid block and a trigger zone in the same place, plus a block switched off.
  GameObject& wall = Object("wall", {0, 0}, kSolid);
  AddBox(wall, {2, 2});
  GameObject& zone = Object("zone", {0, 0}, kZone);
  AddBox(zone, {2, 2}, true);
  GameObject& off = Object("off", {0, 0}, kSolid);
  // Reaches 3 units from the origin, well past the wall's 1, so the point (2.5, 0) lies in this
  // block alone and would find it if disabling had no effect.
  AddBox(off, {6, 6}).SetEnabled(false);
  Step();

  const uint32_t all = kAllLayers, solid = LayerBit(kSolid), zoneL = LayerBit(kZone), other = LayerBit(kOther);
  // The wall ends at x = 1. A circle of radius 0.5 at 1.4 reaches in to 0.9, at 1.6 only to 1.1.
  // The box at 1.5 reaches 0.9, but turned by 90 degrees at 1.6 it is 0.2 wide and stops at 1.5.
  // Rays from y = 5 need 4 units to meet the top at y = 1, so a length of 3 falls short.
  const QueryCase cases[] = {
      {"point, every layer: the first created", [&](Physics& p) { return p.OverlapPoint({0, 0}, all); }, "wall"},
      {"point, the zone's layer", [&](Physics& p) { return p.OverlapPoint({0, 0}, zoneL); }, "zone"},
      {"point, zone layer without triggers", [&](Physics& p) { return p.OverlapPoint({0, 0}, zoneL, false); },
       "(none)"},
      {"point, an empty layer", [&](Physics& p) { return p.OverlapPoint({0, 0}, other); }, "(none)"},
      {"point, only the switched-off block there", [&](Physics& p) { return p.OverlapPoint({2.5f, 0}, all); },
       "(none)"},
      {"circle reaching the wall", [&](Physics& p) { return p.OverlapCircle({1.4f, 0}, 0.5f, solid); }, "wall"},
      {"circle short of it", [&](Physics& p) { return p.OverlapCircle({1.6f, 0}, 0.5f, solid); }, "(none)"},
      {"circle, triggers only by mask, none wanted",
       [&](Physics& p) { return p.OverlapCircle({0, 0}, 0.5f, zoneL, false); }, "(none)"},
      {"box reaching in", [&](Physics& p) { return p.OverlapBox({1.5f, 0}, {1.2f, 0.2f}, 0, solid); }, "wall"},
      {"box turned away", [&](Physics& p) { return p.OverlapBox({1.6f, 0}, {1.2f, 0.2f}, 90, solid); }, "(none)"},
      {"ray down onto the wall",
       [&](Physics& p) { auto h = p.Raycast({0, 5}, {0, -1}, 10, solid); return h ? h->collider : nullptr; },
       "wall"},
      {"ray too short", [&](Physics& p) { auto h = p.Raycast({0, 5}, {0, -1}, 3, solid); return h ? h->collider : nullptr; },
       "(none)"},
      {"ray to the zone",
       [&](Physics& p) { auto h = p.Raycast({0, 5}, {0, -1}, 10, zoneL); return h ? h->collider : nullptr; },
       "zone"},
      {"ray through the zone without triggers",
       [&](Physics& p) { auto h = p.Raycast({0, 5}, {0, -1}, 10, zoneL, false); return h ? h->collider : nullptr; },
       "(none)"},
  };
  for (const QueryCase& c : cases) EXPECT_EQ(NameOf(c.query(physics())), c.expected) << c.label;

  // The direction is deliberately not of unit length: the distance must still come out as 4 world
  // units, not as 2 multiples of the vector.
  auto hit = physics().Raycast({0.5f, 5}, {0, -2}, 10, solid);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.x, 0.5f, 1e-5);
  EXPECT_NEAR(hit->point.y, 1, 1e-5);
  EXPECT_NEAR(hit->normal.y, 1, 1e-5);
  EXPECT_NEAR(hit->distance, 4, 1e-4);
  // A ray that starts inside a collider reports that collider at distance 0 instead of passing out
  // of it unnoticed.
  auto inside = physics().Raycast({0, 0}, {1, 0}, 10, solid);
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside->collider, wall.GetComponent<Collider>());
  EXPECT_EQ(inside->distance, 0);

  // Without further arguments the query covers these layers and includes triggers; the results
  // come in the order of creation.
  auto both = physics().OverlapCircleAll({0, 0}, 0.5f);
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(NameOf(both[0]), "wall");
  EXPECT_EQ(NameOf(both[1]), "zone");
  EXPECT_EQ(physics().OverlapBoxAll({0, 0}, {1, 1}, 45, all, false).size(), 1u);
}

TEST_F(PhysicsTest, ProbesOfSeveralMasksAnswerAsTheSingleQueriesWould) {
  GameObject& wall = Object("wall", {0, 0}, kSolid);
  AddBox(wall, {2, 2});
  GameObject& zone = Object("zone", {3, 0}, kZone);
  AddBox(zone, {2, 2}, true);
  // Not in the world for queries: a body with its simulation off.
  GameObject& held = Object("held", {0, 0}, kOther);
  // Covers the origin on the third mask's layer, so bit 2 would appear in the answers if bodies
  // that are not simulated were still found.
  AddBody(held, BodyType::Kinematic, 0).SetSimulated(false);
  AddBox(held, {6, 6});
  Step();

  const uint32_t masks[] = {LayerBit(kSolid), LayerBit(kZone), LayerBit(kOther), LayerBit(kSolid) | LayerBit(kZone)};
  struct Probe {
    Vec2 at;
    float radius;
    bool triggers;
  };
  const Probe probes[] = {
      {{0, 0}, 0.5f, true},      // inside the wall only
      {{1.5f, 0}, 0.6f, true},   // reaching both
      {{1.5f, 0}, 0.6f, false},  // both, but the zone is a trigger
      {{1.5f, 5}, 0.6f, true},   // neither
      {{3, 0}, 0, true},         // a point in the zone
      {{-1.5f, 0}, 0.4f, true},  // just short of the wall
  };
  for (const Probe& p : probes) {
    // Builds the answer from single queries, with bit i standing for masks[i]. A circle at 1.5
    // with radius 0.6 spans 0.9 to 2.1 and meets the wall and the zone: bits 0, 1 and 3, or 11.
    // Without triggers bit 1 drops out, leaving 9.
    uint32_t expected = 0;
    for (int i = 0; i < 4; ++i)
      if (physics().OverlapCircle(p.at, p.radius, masks[i], p.triggers)) expected |= 1u << i;
    EXPECT_EQ(physics().OverlapCircleMasks(p.at, p.radius, masks, 4, p.triggers), expected)
        << p.at.x << "," << p.at.y << " r " << p.radius;
    for (float angle : {0.f, 30.f}) {
      const Vec2 size{p.radius * 2, 0.3f};
      // The yes-or-no query must agree with the one that returns a collider; masks[3] takes in
      // both wall and zone, so the trigger flag matters here too.
      EXPECT_EQ(physics().AnyOverlapBox(p.at, size, angle, masks[3], p.triggers),
                physics().OverlapBox(p.at, size, angle, masks[3], p.triggers) != nullptr)
          << p.at.x << "," << p.at.y << " box " << size.x << " at " << angle;
    }
  }
  EXPECT_EQ(physics().OverlapCircleMasks({0, 0}, 0.5f, masks, 0), 0u) << "no masks, no hits";

  // A layer changed since the last step is seen as the single queries see it.
  wall.SetLayer(kOther);
  EXPECT_EQ(physics().OverlapCircleMasks({0, 0}, 0.5f, masks, 4), 4u) << "only the third mask has it now";
  // Bits count from the start of the array passed in, so the mask that was bit 2 above is bit 0
  // here.
  EXPECT_EQ(physics().OverlapCircleMasks({0, 0}, 0.5f, masks + 2, 1), 1u);
  Step();
  // The same answers as before the step: taking in the layer change must not alter what queries
  // already saw.
  EXPECT_EQ(physics().OverlapCircleMasks({0, 0}, 0.5f, masks, 4), 4u);
  EXPECT_EQ(physics().OverlapCircleMasks({0, 0}, 0.5f, masks + 2, 1), 1u);
  EXPECT_FALSE(physics().AnyOverlapBox({0, 0}, {1, 1}, 0, LayerBit(kSolid)));
  EXPECT_TRUE(physics().AnyOverlapBox({0, 0}, {1, 1}, 0, LayerBit(kOther)));
}

TEST_F(PhysicsTest, TouchingTestsSeeTheLastStepsContactsAgainstLayers) {
  GameObject& ground = Object("ground", {0, -0.5f}, kSolid);
  AddBox(ground, {10, 1});
  // Starts 0.1 above the ground's top at y = 0. Ten steps, 0.2 s, let it fall about 0.2 if nothing
  // stops it, enough to land.
  GameObject& crate = Object("crate", {0, 0.6f}, kOther);
  Body& body = AddBody(crate);
  Collider& box = AddBox(crate, {1, 1});
  GameObject& beam = Object("beam", {0, 0.6f}, kZone);
  AddBox(beam, {0.2f, 3}, true);
  EXPECT_FALSE(body.IsTouchingLayers(LayerBit(kSolid))) << "nothing before the first step";
  Step(10);
  EXPECT_TRUE(body.IsTouchingLayers(LayerBit(kSolid)));
  EXPECT_TRUE(body.IsTouchingLayers(LayerBit(kZone))) << "triggers count";
  // The crate's own layer does not count; only what it touches does.
  EXPECT_FALSE(body.IsTouchingLayers(LayerBit(kOther)));
  EXPECT_TRUE(box.IsTouching(*ground.GetComponent<Collider>()));
  // Asked from the other side: a contact can be found from the beam, which has no body of its own.
  EXPECT_TRUE(physics().IsTouchingLayers(*beam.GetComponent<Collider>(), LayerBit(kOther)));
  EXPECT_TRUE(body.IsTouching(*beam.GetComponent<Collider>()));
  body.SetSimulated(false);
  // No step follows the switch, so the contacts have to vanish at once.
  EXPECT_FALSE(body.IsTouchingLayers(kAllLayers));
  EXPECT_FALSE(physics().IsTouching(box, *ground.GetComponent<Collider>()));
}

TEST_F(PhysicsTest, TheLayerMatrixDecidesWhatCollides) {
  const int kCrate = 6, kFloor = 7;
  GameObject& floor = Object("floor", {0, -0.5f}, kFloor);
  AddBox(floor, {10, 1});
  GameObject& kept = Object("kept", {-2, 1}, kCrate);
  AddBody(kept);
  AddBox(kept, {1, 1});
  Step(30);
  EXPECT_NEAR(kept.transform().position().y, 0.5f, 0.05f);

  physics().SetLayerCollision(kCrate, kFloor, false);
  // Set as crate and floor, read as floor and crate: the matrix is symmetric, and the mask below
  // must agree with it.
  EXPECT_FALSE(physics().GetLayerCollision(kFloor, kCrate));
  EXPECT_EQ(physics().LayerCollisionMask(kFloor) & LayerBit(kCrate), 0u);
  // Falling freely from 0.5 for 0.6 s covers about 1.8 units, which takes the crate clearly below
  // -1.
  Step(30);
  EXPECT_LT(kept.transform().position().y, -1) << "an existing contact is dropped too";

  // A layer change at run time takes effect at the next step.
  GameObject& late = Object("late", {2, 1}, kCrate);
  AddBody(late);
  AddBox(late, {1, 1});
  // Created on the layer that now ignores the floor. If the change to layer 0 were missed, it
  // would fall through as the first crate did.
  late.SetLayer(0);
  Step(30);
  EXPECT_NEAR(late.transform().position().y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace wl::phystest
