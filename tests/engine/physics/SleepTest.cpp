// Idle kinematic bodies fall asleep, as Box2D allows, so that a long course of
// waiting hazards costs the solver nothing; whatever moves one wakes it, and
// an asleep hazard still meets what walks into it. Dynamic bodies never sleep.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "physics/PhysicsInternal.h"

namespace wl::phystest {
namespace {

class SleepTest : public PhysicsTest {
 protected:
  bool Awake(const Body& b) {
    for (b2Body* x = physics().impl().world.GetBodyList(); x; x = x->GetNext())
      if (reinterpret_cast<const phys::Rig*>(x->GetUserData().pointer)->body == &b) return x->IsAwake();
    ADD_FAILURE() << "no Box2D body for " << b.gameObject().name();
    return false;
  }
};

TEST_F(SleepTest, AnIdleKinematicBodySleepsAndEveryMoveWakesIt) {
  GameObject& ground = Object("ground", {0, -1});
  AddBox(ground, {40, 1});
  GameObject& hazard = Object("hazard", {5, 0.5f});
  Body& h = AddBody(hazard, BodyType::Kinematic);
  AddBox(hazard, {1, 1}, true);
  auto& log = hazard.AddComponent<ContactLog>();
  GameObject& crate = Object("crate", {0, 0});
  Body& c = AddBody(crate);
  AddBox(crate, {1, 1});
  Step(100);
  EXPECT_FALSE(Awake(h)) << "two seconds standing still";
  EXPECT_TRUE(Awake(c)) << "a dynamic body resting on the ground stays awake";

  // Moved through its transform: awake, and the body is where the object is.
  hazard.transform().SetPosition({6, 0.5f});
  Step();
  EXPECT_TRUE(Awake(h));
  EXPECT_NEAR(h.position().x, 6, 1e-5);
  Step(100);
  ASSERT_FALSE(Awake(h));
  h.MovePosition({7, 0.5f});
  Step();
  EXPECT_TRUE(Awake(h));
  EXPECT_NEAR(h.position().x, 7, 1e-5);
  Step(100);
  ASSERT_FALSE(Awake(h));
  h.SetVelocity({-1, 0});
  Step();
  EXPECT_TRUE(Awake(h));
  h.SetVelocity({0, 0});
  Step(100);
  ASSERT_FALSE(Awake(h));

  // Asleep, it still meets the crate pushed into it.
  log.Take();
  c.SetVelocity({20, 0});
  bool met = false;
  for (int i = 0; i < 50 && !met; ++i) {
    Step();
    for (const std::string& e : log.Take()) met = met || e == "TriggerEnter crate";
  }
  EXPECT_TRUE(met);
}

}  // namespace
}  // namespace wl::phystest
