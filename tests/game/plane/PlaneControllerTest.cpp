// The plane: its start, flight and wind, landing and what it costs the
// character, the marker line, the finish hold and the cat bookkeeping.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "fixture/Level.h"
#include "fixture/ShippedTuning.h"
#include "game/hazards/airborne/CatsController.h"

namespace {

using namespace level_fixture;
using P = PlaneController::States;

// The single step runs while the plane is still held, and Go() then lets it loose, so a test built
// on this starts with a plane that flies from its next step. Plain Level keeps the plane held.
struct Released : Level {
  explicit Released(LevelOptions o = {}) : Level(std::move(o)) {
    Step();
    Go();
  }
};

std::string WindText(int n) { return "风力：" + std::to_string(n); }

// The table's eighths are exact in binary, so their halves are true ties: 0.625 gives 32.5 and
// shows 32, 0.875 gives 37.5 and shows 38, 0.125 gives 22.5 and shows 22. Rounding halves up would
// fail on the first and the third of these.
TEST(WindText, ShowsTwentyPerUnitPlusTwentyWithHalvesToEven) {
  struct {
    float windforce;
    int shown;
  } const cases[] = {{1, 40}, {0.5f, 30}, {3, 80}, {0.625f, 32}, {0.875f, 38}, {0.125f, 22}, {0.375f, 28}, {2.2f, 64}};
  wl::Engine engine;
  wl::GameObject& o = engine.CreateObject("WindText");
  auto& text = o.AddComponent<wl::Text>();
  auto& updater = o.AddComponent<WindforceTextUpdater>();
  // One updater through the whole table: each number replaces the one before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.windforce);
    updater.CheckWindforce(c.windforce);
    EXPECT_EQ(updater.value, c.shown);
    EXPECT_EQ(updater.oldValue, c.shown);
    EXPECT_EQ(text.text, WindText(c.shown));
  }
}

TEST(Plane, StartsHeldWithoutPhysicsAtWindOneAndTheLevelsGroundLine) {
  struct {
    const char* scene;
    float authored;
    float groundY;
  } const cases[] = {{"Level1", 0, wl::test::GroundLine("Level1")},
                     {"Level2", 0, wl::test::GroundLine("Level2")},
                     {"Tutor", -2.5f, -2.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    Level level({.scene = c.scene, .planeAt = {3, 4}});
    // Set before the first step. The two levels begin with 0 and must end up with their scene's
    // ground line, while the tutorial's own -2.5 has to come through unchanged.
    level.plane->groundPositionY = c.authored;
    level.Step(20);
    EXPECT_EQ(level.plane->state, P::ForcedIdle);
    EXPECT_FALSE(level.planeBody->simulated());
    EXPECT_EQ(level.planeObject->transform().position(), (wl::Vec2{3, 4}));
    EXPECT_FLOAT_EQ(level.plane->windforce, 1);
    EXPECT_EQ(level.windText->text, WindText(40));
    EXPECT_FLOAT_EQ(level.plane->groundPositionY, c.groundY);
  }
}

TEST(Plane, FliesAtTheWindSpeedWithItsNoseAlongItsPath) {
  Released level({.planeAt = {0, 20}, .planeGravity = 1});
  level.Step();
  for (int i = 0; i < 10; ++i) {
    // Read before the step, because the nose follows the velocity the plane had when the step
    // began. Gravity changes the vertical speed during the step, so a value read afterwards would
    // give another angle.
    const wl::Vec2 v = level.planeBody->velocity();
    level.Step();
    EXPECT_EQ(level.plane->state, P::Fly);
    EXPECT_NEAR(level.planeBody->velocity().x, level.plane->windforce, 1e-5f);
    // The factor 57.29578 turns radians into degrees. The horizontal part is the wind and not v.x,
    // so the angle is that of the old vertical speed against the current wind.
    EXPECT_NEAR(level.planeBody->rotation(), std::atan2(v.y, level.plane->windforce) * 57.29578f, 1e-3f);
  }
}

TEST(Plane, TheWindChangesOnlyInFlightAndStaysWithinItsRange) {
  Released flying;
  Level held;
  std::set<float> seen;
  // At 0.02 seconds a step this is 200 seconds of flight, long enough for the wind to change
  // repeatedly. The held plane is stepped alongside as the control.
  for (int i = 0; i < 10000; ++i) {
    flying.Step();
    held.Step();
    seen.insert(flying.plane->windforce);
    ASSERT_GE(flying.plane->windforce, 0.5f);
    ASSERT_LE(flying.plane->windforce, 3.f);
  }
  // The starting wind of 1 is one of the values, so at least two others must have turned up.
  EXPECT_GT(seen.size(), 2u);
  // nearbyint rounds halves to even in the default rounding mode, which matches the rule the text
  // follows.
  EXPECT_EQ(flying.windText->text, WindText(static_cast<int>(std::nearbyint(flying.plane->windforce * 20 + 20))));
  EXPECT_FLOAT_EQ(held.plane->windforce, 1);
  EXPECT_EQ(held.windText->text, WindText(40));

  // The same seed flies the same way.
  Released again;
  // The step count has to equal the first flight's, since the two winds are compared exactly and
  // not within a tolerance.
  for (int i = 0; i < 10000; ++i) again.Step();
  EXPECT_EQ(again.plane->windforce, flying.plane->windforce);
}

TEST(Plane, ALandedPlaneSlidesOnAtADyingWindAndKillsTheCharacter) {
  Released level({.planeAt = {5, 0.4f}, .planeGravity = 1});
  int guard = 0;
  while (!level.plane->onGround) {
    level.Step();
    ASSERT_LT(++guard, 100);
  }
  EXPECT_FALSE(level.player->onDeadState);
  // Each dropped step takes 3 units per second off; one step may dip below 0.
  float expected = level.plane->windforce;
  for (int i = 0; i < 25; ++i) {
    level.Step();
    // From a wind of 1, sixteen steps leave 0.04, the seventeenth gives -0.02 and the eighteenth
    // sets 0. The 25 steps therefore run well past the stop and show that the wind stays there.
    expected = expected > 0 ? expected - 0.06f : 0;
    ASSERT_EQ(level.plane->state, P::Dropped);
    EXPECT_NEAR(level.plane->windforce, expected, 1e-4f) << "step " << i;
  }
  EXPECT_FLOAT_EQ(level.plane->windforce, 0);
  EXPECT_TRUE(level.player->onDeadState);
  // The plane has been in the dropped state for 25 steps by now, yet the death counts once.
  EXPECT_EQ(AnalyticsController::DeadTimes, 1);

  // A bounce up is capped at half a unit per second.
  level.planeBody->SetVelocity({0, 4});
  level.Step();
  EXPECT_LE(level.planeBody->velocity().y, 0.5f);
  // A dropped plane keeps the wind text it had.
  EXPECT_EQ(level.windText->text, WindText(40));
}

TEST(Plane, ALandedPlaneLiesDownFlatAsItSlidesWithoutSinkingOrFloating) {
  // Dropped from higher up, it comes down steeply, nose first.
  Released level({.planeAt = {5, 2.5f}, .planeGravity = 1});
  // The lowest corner of a tilted box with half sizes 0.4 and 0.15: flat it lies 0.15 below the
  // centre, at 30 degrees about 0.33. The centre must therefore sink as the plane levels out, or
  // it would be left floating above the grass at height 0.
  const auto lowest = [&] {
    const float r = level.planeBody->rotation() / 57.29578f;
    return level.planeObject->transform().position().y - 0.4f * std::abs(std::sin(r)) - 0.15f * std::abs(std::cos(r));
  };
  int guard = 0;
  while (!level.plane->onGround) {
    level.Step();
    ASSERT_LT(++guard, 200);
  }
  const float landedAt = level.planeBody->rotation();
  ASSERT_LT(landedAt, -20) << "a steep landing, nose down";
  float lastX = level.planeObject->transform().position().x, lastTilt = std::abs(landedAt);
  for (int i = 0; i < 50; ++i) {
    level.Step();
    ASSERT_EQ(level.plane->state, P::Dropped);
    const float tilt = std::abs(level.planeBody->rotation());
    // Equality is allowed because the tilt stays at 0 once the plane lies flat.
    EXPECT_LE(tilt, lastTilt) << "step " << i;
    EXPECT_NEAR(lowest(), 0, 0.03f) << "step " << i << ": its lowest point stays on the grass";
    // The check stops at a wind of 0.1, since the plane comes to rest when the wind runs out and x
    // no longer grows.
    if (level.plane->windforce > 0.1f) EXPECT_GT(level.planeObject->transform().position().x, lastX) << "still sliding";
    lastTilt = tilt;
    lastX = level.planeObject->transform().position().x;
  }
  EXPECT_FLOAT_EQ(level.planeBody->rotation(), 0) << "flat within a second of a dive at " << landedAt;
  // It is a landing as any other: the character died of it, once.
  EXPECT_TRUE(level.plane->onGround);
  EXPECT_TRUE(level.player->onDeadState);
  EXPECT_EQ(AnalyticsController::DeadTimes, 1);
  level.Step(50);
  EXPECT_FLOAT_EQ(level.planeBody->rotation(), 0);
  EXPECT_NEAR(lowest(), 0, 0.03f);
}

TEST(Plane, OnlyAFlatContactWithTheGroundOrARoadBlockIsALanding) {
  struct {
    const char* name;
    const char* tag;
    float angle;
    bool landed;
  } const cases[] = {{"flat road block", "RoadBlock", 0, true},
                     {"road block tilted 20 degrees", "RoadBlock", 20, true},
                     {"road block tilted 45 degrees", "RoadBlock", 45, false},
                     {"flat untagged box", "Untagged", 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Released level({.planeAt = {5, 3.9f}, .planeGravity = 1});
    {
      wl::Engine::Batch batch(level.engine);
      wl::GameObject& block = level.engine.CreateObject("Block");
      block.SetTag(c.tag);
      block.SetLayer(kGroundLayer);
      // The flat block's top is at 3.25 and the plane's underside starts at 3.75, so it falls half
      // a unit before contact. The block reaches 3 units to each side, far more than the wind
      // carries the plane in 40 steps.
      block.transform().SetPosition({5, 3});
      block.transform().SetRotation(c.angle);
      block.AddComponent<wl::BoxCollider>().SetSize({6, 0.5f});
    }
    bool touched = false;
    for (int i = 0; i < 40; ++i) {
      level.Step();
      touched = touched || level.planeBody->IsTouchingLayers(wl::LayerBit(kGroundLayer));
    }
    // Without this, the cases that expect no landing would also pass if the plane had never
    // reached the block.
    ASSERT_TRUE(touched);
    EXPECT_EQ(level.plane->onGround, c.landed);
    EXPECT_EQ(level.player->onDeadState, c.landed);
  }
}

TEST(Plane, AfterTheFinishItIsHeldStillAndALandingNoLongerKills) {
  Released level({.planeAt = {5, 3}, .planeGravity = 1});
  level.Step(3);
  // The plane must really be falling here, or the zero velocity checked below would prove nothing.
  ASSERT_LT(level.planeBody->velocity().y, 0);
  // The plane comes down in the step in which the character reaches the finish.
  level.player->onFinishLine = true;
  level.plane->onGround = true;
  // Both flags are up when this step begins, so the finish has to win over the landing.
  level.Step();
  EXPECT_FALSE(level.player->onDeadState);
  EXPECT_TRUE(level.plane->onForcedIdleState);
  EXPECT_FALSE(level.planeBody->simulated());
  EXPECT_FLOAT_EQ(level.planeBody->gravityScale(), 0);
  EXPECT_EQ(level.planeBody->velocity(), (wl::Vec2{0, 0}));
  EXPECT_FLOAT_EQ(level.plane->windforce, 0);
  // Further steps show that the death is cancelled and not merely delayed.
  level.Step(10);
  EXPECT_FALSE(level.player->onDeadState);
}

TEST(Plane, DisappearingHidesThePlaneAndKillsTheCharacter) {
  Released level;
  level.Step();
  level.plane->Disappear();
  // A repeated call before the next step must not change the outcome.
  level.plane->Disappear();
  level.Step();
  EXPECT_FALSE(level.planeObject->activeSelf());
  EXPECT_FLOAT_EQ(level.plane->windforce, 0);
  EXPECT_TRUE(level.player->onDeadState);
  EXPECT_EQ(level.plane->state, P::Disappeared);
}

TEST(MarkerLine, DrawnWhileThePlaneIsAtOrAboveTheTopOfTheView) {
  Level level;
  // Offsets from the top edge of the view (camera y + orthographic size 5).
  struct {
    float above;
    // Zero is the edge itself and still counts as on. The last row returns to it after an off row,
    // so the line must also come back on.
    bool on;
  } const cases[] = {{0, true}, {-0.01f, false}, {4, true}, {-6.5f, false}, {0, true}};
  level.Step();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.above);
    // The character (and its camera) settles on the ground over the first
    // steps; the plane compares with the camera as it stands at its step.
    const float y = level.mainCamera->transform().position().y + 5 + c.above;
    // The plane is still held and without physics, so it stays at the height it is given here.
    level.planeObject->transform().SetPosition({12, y});
    level.Step();
    EXPECT_EQ(level.line->enabled(), c.on);
    if (c.on) {
      EXPECT_EQ(level.line->GetPosition(0), (wl::Vec2{12, y}));
      // The lower end sits straight below the plane, on the level's ground line.
      EXPECT_EQ(level.line->GetPosition(1), (wl::Vec2{12, wl::test::GroundLine("Level1")}));
    }
  }
}

/// A cats container with plain cat objects: what the plane keeps track of.
struct WithCats : Released {
  // The base has already stepped and released the plane when this body runs, so the plane gets its
  // cats only after its start. The order of the names is the order of capture.
  WithCats() {
    wl::Engine::Batch batch(engine);
    cats = &engine.CreateObject("Cats");
    for (const char* name : {"Cat", "EvilCat", "Cat3"}) engine.CreateObject(name, cats);
    plane->cats = cats;
  }
  std::string First() const { return cats->GetChild(0)->name(); }
  wl::GameObject* cats = nullptr;
};

TEST(PlaneCats, EachCaptureTakesTheFirstCatAndTheEvilMarkStays) {
  WithCats level;
  level.plane->CaptureACat();
  EXPECT_TRUE(level.plane->hasACat);
  EXPECT_EQ(level.plane->catTransform->name(), "Cat");
  EXPECT_FALSE(level.plane->hasAEvil);
  level.plane->ReleaseACat();
  // Releasing takes the cat out of the container, which is what moves the next one to the front.
  EXPECT_EQ(level.First(), "EvilCat");
  level.plane->CaptureACat();
  EXPECT_TRUE(level.plane->hasAEvil);
  level.plane->ReleaseACat();
  EXPECT_EQ(level.First(), "Cat3");
  level.plane->CaptureACat();
  EXPECT_EQ(level.plane->catTransform->name(), "Cat3");
  // The mark was set by the second capture and outlasts both that cat's release and the capture of
  // an ordinary one.
  EXPECT_TRUE(level.plane->hasAEvil);
}

TEST(PlaneCats, WithACatALandingStartsOneRescueInsteadOfADeath) {
  WithCats level;
  {
    wl::Engine::Batch batch(level.engine);
    // Only the cat about to be captured gets the controller; the other two stay plain objects.
    level.cats->GetChild(0)->AddComponent<CatsController>();
  }
  level.Step();
  // The capture has to come before the landing, because the step that handles the landing chooses
  // between rescue and death by whether the plane has a cat.
  level.plane->CaptureACat();
  level.plane->onGround = true;
  level.Step();
  EXPECT_TRUE(level.plane->onMercy);
  EXPECT_FALSE(level.player->onDeadState);
  level.Step(10);
  EXPECT_FALSE(level.player->onDeadState);
  // A rebirth leaves the plane to the cat.
  level.plane->ReviveWithCat("plane/plane_cat.svg", {30, 6});
  EXPECT_EQ(level.planeObject->transform().position(), (wl::Vec2{30, 6}));
  EXPECT_EQ(level.planeObject->GetComponent<wl::SpriteRenderer>()->sprite, "plane/plane_cat.svg");
  // All three flags must be cleared: a landing flag left up would count as a new landing at the
  // next step, this time with no cat to help.
  EXPECT_FALSE(level.plane->onMercy || level.plane->onGround || level.plane->hasACat);
  EXPECT_FLOAT_EQ(level.plane->windforce, 1);
  EXPECT_EQ(level.planeBody->velocity(), (wl::Vec2{0, 0}));
  // The next landing with no cat kills.
  level.plane->onGround = true;
  level.Step();
  // Cats still waiting in the container do not save the character; only a captured one does.
  EXPECT_TRUE(level.player->onDeadState);
}

}  // namespace
