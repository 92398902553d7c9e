/*
 * Steps small worlds through the shared fixture and compares the text each ContactLog gathered
 * with the events that contact should have produced. Step makes the events and Take hands them
 * over and empties the log, so a Take covers only the steps since the one before. Take clears the
 * stored collisions too, so a test that needs normals, points or speeds reads them first. The
 * determinism test stands apart: it steps two engines of its own side by side and compares poses,
 * with no log.
 */
#include <cmath>
#include <functional>

#include "engine/physics/PhysicsFixture.h"

namespace wl::phystest {
namespace {

constexpr int kZoneLayer = 2;
constexpr int kMoverLayer = 8;

// One way to take the mover out of the world and the way to undo it. Both callbacks receive the
// mover as an argument, so the table can be built before any object exists.
struct Removal {
  const char* label;
  std::function<void(GameObject&)> off, on;
  bool moverHearsExit;  // an inactive object hears nothing
};

TEST_F(PhysicsTest, TakingAPartyOutEndsItsContactsAndPuttingItBackBeginsThemAgain) {
  const Removal cases[] = {
      {"collider switched off", [](GameObject& m) { m.GetComponent<Collider>()->SetEnabled(false); },
       [](GameObject& m) { m.GetComponent<Collider>()->SetEnabled(true); }, true},
      {"simulation off", [](GameObject& m) { m.GetComponent<Body>()->SetSimulated(false); },
       [](GameObject& m) { m.GetComponent<Body>()->SetSimulated(true); }, true},
      {"body switched off", [](GameObject& m) { m.GetComponent<Body>()->SetEnabled(false); },
       [](GameObject& m) { m.GetComponent<Body>()->SetEnabled(true); }, true},
      {"object deactivated", [](GameObject& m) { m.SetActive(false); }, [](GameObject& m) { m.SetActive(true); },
       false},
  };
  for (const Removal& c : cases) {
    SCOPED_TRACE(c.label);
    // The label goes into the zone's name, so the mover's log shows which round's zone it heard:
    // "TriggerEnter zone-simulation off".
    GameObject& zone = engine.CreateObject(std::string("zone-") + c.label);
    zone.SetLayer(kZoneLayer);
    AddBox(zone, {4, 4}, true);
    auto& zoneLog = zone.AddComponent<ContactLog>();
    GameObject& mover = engine.CreateObject("mover");
    mover.SetLayer(kMoverLayer);
    // Gravity scale 0 keeps the mover at the centre of the 4 by 4 zone, so nothing but the case's
    // own off call can end the contact.
    AddBody(mover, BodyType::Dynamic, 0);
    AddCircle(mover, 0.5f);
    auto& moverLog = mover.AddComponent<ContactLog>();

    Step();
    EXPECT_EQ(zoneLog.Take(), Events{"TriggerEnter mover"});
    EXPECT_EQ(moverLog.Take(), Events{"TriggerEnter " + zone.name()});
    Step();
    EXPECT_EQ(zoneLog.Take(), Events{"TriggerStay mover"});
    EXPECT_EQ(moverLog.Take(), Events{"TriggerStay " + zone.name()});
    // The control for the null checks after the removal: the same query must find the mover first.
    // The mask leaves out the zone, which covers this point as well.
    ASSERT_EQ(physics().OverlapPoint({0, 0}, LayerBit(kMoverLayer)), mover.GetComponent<Collider>());

    // No step runs between the removal and the two queries. Queries must follow the change
    // immediately, while the exit events wait for the next step.
    c.off(mover);
    EXPECT_EQ(physics().OverlapPoint({0, 0}, LayerBit(kMoverLayer)), nullptr) << "gone from queries at once";
    EXPECT_EQ(physics().OverlapCircle({0, 0}, 3, LayerBit(kMoverLayer)), nullptr);
    Step();
    EXPECT_EQ(zoneLog.Take(), Events{"TriggerExit mover"});
    EXPECT_EQ(moverLog.Take(), c.moverHearsExit ? Events{"TriggerExit " + zone.name()} : Events{});
    EXPECT_FALSE(zone.GetComponent<Collider>()->IsTouching(*mover.GetComponent<Collider>()));
    // Three more steps stay silent, which shows that the exit is sent once and no stay follows it.
    Step(3);
    EXPECT_EQ(zoneLog.Take(), Events{});
    EXPECT_EQ(moverLog.Take(), Events{});

    // Coming back counts as a new contact, so the first event is an enter although the mover never
    // changed place.
    c.on(mover);
    Step();
    EXPECT_EQ(zoneLog.Take(), Events{"TriggerEnter mover"});
    EXPECT_EQ(moverLog.Take(), Events{"TriggerEnter " + zone.name()});
    EXPECT_TRUE(zone.GetComponent<Collider>()->IsTouching(*mover.GetComponent<Collider>()));
    // The next round puts its mover at the same spot on the same layer, so this pair has to be
    // gone before then or it would add events and query hits.
    engine.Destroy(zone);
    engine.Destroy(mover);
    Step();
  }
}

TEST_F(PhysicsTest, ContactNormalsPointFromTheOtherColliderIntoTheOneTold) {
  // The ground's top is at y = 0, so the lower box rests from the start, spanning 0 to 1. The
  // upper box has its underside at 2.5 and falls 1.5 units onto it.
  GameObject& ground = Object("ground", {0, -0.5f});
  AddBox(ground, {10, 1});
  GameObject& lower = Object("lower", {0, 0.5f});
  AddBody(lower);
  AddBox(lower, {1, 1});
  auto& lowerLog = lower.AddComponent<ContactLog>();
  GameObject& upper = Object("upper", {0, 3});
  AddBody(upper);
  AddBox(upper, {1, 1});
  auto& upperLog = upper.AddComponent<ContactLog>();

  // The result points into the log's own vector, so it holds only until that log stores another
  // collision or is emptied by Take. No match gives null.
  auto first = [](const ContactLog& log, const char* what) -> const Collision* {
    for (const Collision& c : log.collisions)
      if (c.gameObject->name() == what) return &c;
    return nullptr;
  };
  // Stops at the first step in which the upper box hears a collision, so its log holds the enter
  // alone. The limit of 100 turns a missed landing into a failure, not a hang.
  for (int i = 0; i < 100 && upperLog.collisions.empty(); ++i) Step();
  ASSERT_EQ(upperLog.events, Events{"CollisionEnter lower"});
  const Collision* onUpper = first(upperLog, "lower");
  const Collision* onLower = first(lowerLog, "upper");
  ASSERT_TRUE(onUpper && onLower);
  // Only the last event is compared, because the lower box has been logging its contact with the
  // ground all along.
  EXPECT_EQ(lowerLog.events.back(), "CollisionEnter upper");
  ASSERT_FALSE(onUpper->contacts.empty());
  // The loop below reads both lists with one index, so their lengths must agree first.
  ASSERT_EQ(onUpper->contacts.size(), onLower->contacts.size());
  for (size_t i = 0; i < onUpper->contacts.size(); ++i) {
    EXPECT_NEAR(onUpper->contacts[i].normal.y, 1, 1e-5);
    EXPECT_NEAR(onUpper->contacts[i].normal.x, 0, 1e-3);
    EXPECT_NEAR(onLower->contacts[i].normal.y, -1, 1e-5);
    EXPECT_NEAR(onUpper->contacts[i].point.y, 1, 0.05);
  }
  EXPECT_EQ(onUpper->collider, lower.GetComponent<Collider>());
  EXPECT_EQ(onUpper->thisCollider, upper.GetComponent<Collider>());
  EXPECT_EQ(onUpper->body, lower.GetComponent<Body>());
  // The impact speed, from before the solver stopped the fall.
  EXPECT_GT(onUpper->relativeVelocity.y, 3);
  // Each side is told the other's velocity minus its own. With the lower box at rest and the upper
  // falling at -5, the upper reads 0 - (-5) = 5 and the lower reads -5.
  EXPECT_NEAR(onLower->relativeVelocity.y, -onUpper->relativeVelocity.y, 1e-5);

  // Empties the stored collisions, so index 0 below is the stay. The pointers into this log are
  // dead from here on.
  upperLog.Take();
  Step();
  EXPECT_EQ(upperLog.events, Events{"CollisionStay lower"});
  ASSERT_FALSE(upperLog.collisions[0].contacts.empty());
  EXPECT_NEAR(upperLog.collisions[0].contacts[0].normal.y, 1, 1e-5);
}

TEST_F(PhysicsTest, CollisionsReachTheBodysObjectTooTriggersOnlyTheCollidersOwn) {
  GameObject& ground = Object("ground", {0, -0.5f});
  AddBox(ground, {10, 1});
  auto& groundLog = ground.AddComponent<ContactLog>();
  GameObject& hero = Object("hero", {0, 1});
  // The body sits on the parent, which has no collider itself. It is added before the children's
  // colliders so that they attach without a step, as the two checks below expect.
  Body& body = AddBody(hero);
  auto& heroLog = hero.AddComponent<ContactLog>();
  GameObject& feet = Object("feet", {0, -0.25f}, 0, &hero);
  AddBox(feet, {0.5f, 0.5f});
  auto& feetLog = feet.AddComponent<ContactLog>();
  // The sensor's lowest point is at 1 - 0.5 - 0.3 = 0.2 and the feet's underside at 1 - 0.25 -
  // 0.25 = 0.5, so the sensor reaches the ground first.
  GameObject& sensor = Object("sensor", {0, -0.5f}, 0, &hero);
  AddCircle(sensor, 0.3f, true);
  auto& sensorLog = sensor.AddComponent<ContactLog>();
  EXPECT_EQ(feet.GetComponent<Collider>()->attachedBody(), &body);
  EXPECT_EQ(body.attachedColliderCount(), 2);

  for (int i = 0; i < 100 && feetLog.events.empty(); ++i) Step();
  EXPECT_EQ(feetLog.events, Events{"CollisionEnter ground"});
  // The exact comparison also proves the negative: the sensor's trigger events did not reach the
  // body's object.
  EXPECT_EQ(heroLog.events, Events{"CollisionEnter ground"});
  ASSERT_FALSE(sensorLog.events.empty());
  EXPECT_EQ(sensorLog.events.front(), "TriggerEnter ground") << "the sensor hangs lower: it touched first";
  ASSERT_EQ(groundLog.collisions.size(), 1u);
  EXPECT_EQ(groundLog.collisions[0].gameObject, &hero) << "the other side is its body's object";
  EXPECT_EQ(groundLog.collisions[0].collider, feet.GetComponent<Collider>());
  EXPECT_EQ(groundLog.events.front(), "TriggerEnter sensor");
  EXPECT_EQ(groundLog.events.back(), "CollisionEnter hero");
}

TEST_F(PhysicsTest, ADestroyedObjectHearsNoMoreAndItsPartnerHearsTheEnd) {
  GameObject& zone = Object("zone", {0, 0});
  AddBox(zone, {4, 4}, true);
  auto& zoneLog = zone.AddComponent<ContactLog>();
  GameObject& mover = Object("mover", {0, 0});
  AddBody(mover, BodyType::Dynamic, 0);
  AddCircle(mover, 0.5f);
  auto& moverLog = mover.AddComponent<ContactLog>();
  // Turns false once the object is gone, so the test can ask without touching the dead mover.
  Handle<GameObject> moverHandle(&mover);
  Step(2);
  zoneLog.Take();
  moverLog.Take();

  engine.Destroy(mover);
  Step();
  EXPECT_FALSE(moverHandle);
  // The mover still takes part in the step that follows Destroy, hence one last stay before the
  // exit.
  EXPECT_EQ(zoneLog.Take(), (Events{"TriggerStay mover", "TriggerExit mover"}));
  Step(3);
  EXPECT_EQ(zoneLog.Take(), Events{});

  // A pickup that removes itself in its own handler: the other side still
  // hears the touch, then its end, within the same step.
  GameObject& coin = Object("coin", {5, 0});
  AddBox(coin, {1, 1}, true);
  auto& coinLog = coin.AddComponent<ContactLog>();
  // Runs inside the coin's first event, while contacts are still being reported.
  coinLog.onEvent = [&](const std::string&) { engine.Destroy(coin); };
  // The player's left edge, 2.6, is clear of the zone's edge at 2, so its log can name only the
  // coin.
  GameObject& player = Object("player", {3, 0});
  AddBody(player, BodyType::Dynamic, 0);
  AddCircle(player, 0.4f);
  auto& playerLog = player.AddComponent<ContactLog>();
  player.GetComponent<Body>()->SetVelocity({25, 0});
  for (int i = 0; i < 20 && playerLog.events.empty(); ++i) Step();
  EXPECT_EQ(playerLog.Take(), (Events{"TriggerEnter coin", "TriggerExit coin"}));
  Step(3);
  EXPECT_EQ(playerLog.Take(), Events{});
}

TEST_F(PhysicsTest, EveryStepWhileTouchingSendsStayAndASecondShapeOfTheSameColliderAddsNoEvents) {
  GameObject& ground = Object("ground", {0, -0.5f});
  AddBox(ground, {10, 1});
  GameObject& pill = Object("pill", {0, 1});
  // Without rotation the pill stays level and lands along its whole length, not on one end.
  AddBody(pill).SetFreezeRotation(true);
  pill.AddComponent<CapsuleCollider>().SetDirection(CapsuleDirection::Horizontal);
  pill.GetComponent<CapsuleCollider>()->SetSize({2, 0.5f});
  auto& log = pill.AddComponent<ContactLog>();
  for (int i = 0; i < 100 && log.events.empty(); ++i) Step();
  ASSERT_EQ(log.Take(), Events{"CollisionEnter ground"});
  Step(5);
  // Five steps must give exactly five stays. One event per touching shape would make the list
  // longer.
  EXPECT_EQ(log.Take(), Events(5, "CollisionStay ground"));
}

TEST(PhysicsDeterminism, TheSameSetupGivesTheSamePosesStepForStep) {
  auto build = [](Engine& e) {
    GameObject& ground = e.CreateObject("ground");
    ground.transform().SetPosition({0, -1});
    ground.AddComponent<BoxCollider>().SetSize({30, 2});
    std::vector<Body*> bodies;
    for (int i = 0; i < 24; ++i) {
      GameObject& o = e.CreateObject("b" + std::to_string(i));
      // Four rows of six, each row shifted 0.1 sideways. Body 8 is in column 2 of row 1: x = 1.8 -
      // 2.5 + 0.1 = -0.6 and y = 2.1.
      o.transform().SetPosition({(i % 6) * 0.9f - 2.5f + 0.1f * (i / 6), 1.0f + (i / 6) * 1.1f});
      o.transform().SetRotation(7.0f * i);
      bodies.push_back(&o.AddComponent<Body>());
      if (i % 2) o.AddComponent<BoxCollider>().SetSize({0.8f, 0.6f});
      else o.AddComponent<CircleCollider>().SetRadius(0.4f);
    }
    return bodies;
  };
  Engine a, b;
  auto ba = build(a);
  auto bb = build(b);
  for (int step = 0; step < 150; ++step) {
    a.StepFixed();
    b.StepFixed();
    for (size_t i = 0; i < ba.size(); ++i) {
      // Compared exactly, with no tolerance, and checked every step, so the first difference stops
      // the test and names its step and body.
      ASSERT_EQ(ba[i]->transform().position(), bb[i]->transform().position()) << "step " << step << " body " << i;
      ASSERT_EQ(ba[i]->transform().rotation(), bb[i]->transform().rotation());
    }
  }
  // The pile did move, so the comparison meant something.
  EXPECT_LT(ba.back()->transform().position().y, 4.0f);
}

}  // namespace
}  // namespace wl::phystest
