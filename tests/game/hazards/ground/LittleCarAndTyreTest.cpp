// The little car and the tyre: their strict ranges, the car's armed hit with
// its flash and crash, the engine that hums only until the car has passed,
// the tyre that hangs, drops and rolls, hides in mid-air when left behind,
// knocks the plane down once and rumbles only on the ground.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/hazards/ground/LittleCarController.h"
#include "game/hazards/ground/TyreController.h"
#include "fixture/Level.h"

namespace {

using namespace level_fixture;

void CopySounds() {
  static const bool done = [] {
    for (const char* s : {"car_engine", "crash", "tyre"})
      std::filesystem::copy_file(wl::Assets::DefaultRoot() / "sounds" / (std::string(s) + ".json"),
                                 ScratchAssets() / "sounds" / (std::string(s) + ".json"),
                                 std::filesystem::copy_options::overwrite_existing);
    return true;
  }();
  (void)done;
}

struct VehicleLevel : Level {
  VehicleLevel() {
    CopySounds();
    Step();
    Go();
    player->ForceIdle();  // stands where it is put
  }

  wl::AudioSource& Sound(wl::GameObject& on, const char* clip) {
    auto& s = engine.CreateObject(std::string(clip) + "Sound", &on).AddComponent<wl::AudioSource>();
    s.clip = clip;
    return s;
  }

  /// A car at `at` (its probe at its front, 0.3 up) that has not yet had its first step.
  LittleCarController& AddCar(wl::Vec2 at) {
    wl::Engine::Batch batch(engine);
    wl::GameObject& o = engine.CreateObject("LittleCar");
    o.transform().SetPosition(at);
    o.AddComponent<wl::Body>().SetType(wl::BodyType::Kinematic);
    wl::GameObject& probe = engine.CreateObject("ColliderCheck", &o);
    probe.transform().SetLocalPosition({-0.7f, 0.3f});
    wl::GameObject& shock = engine.CreateObject("Shock", &o);
    shock.SetActive(false);
    auto& car = o.AddComponent<LittleCarController>();
    car.colliderCheck = &probe;
    car.whatIsCollider = wl::LayerBit(kPlayerLayer);
    car.shock = &shock;
    car.littleCarSound = &Sound(o, "car_engine");
    car.collideSound = &Sound(o, "crash");
    return car;
  }

  TyreController& AddTyre(wl::Vec2 at, float gravity = 1, bool solid = true) {
    wl::Engine::Batch batch(engine);
    wl::GameObject& o = engine.CreateObject("Tyre");
    o.transform().SetPosition(at);
    o.AddComponent<wl::Body>().SetGravityScale(gravity);
    auto& rim = o.AddComponent<wl::CircleCollider>();
    rim.SetRadius(0.42f);
    rim.SetIsTrigger(!solid);
    wl::GameObject& probe = engine.CreateObject("ColliderCheck", &o);
    auto& tyre = o.AddComponent<TyreController>();
    tyre.plane = planeObject;
    tyre.colliderCheck = &probe;
    tyre.whatIsCollider = wl::LayerBit(kPlayerLayer);
    tyre.whatIsCollider2 = wl::LayerBit(kPlaneLayer);
    tyre.whatIsGround = wl::LayerBit(kGroundLayer);
    tyre.tyreSound = &Sound(o, "tyre");
    return tyre;
  }
};

// ---- The little car ------------------------------------------------------------------

TEST(LittleCar, DrivesWithinTenHumsUntilItHasPassedAndLeavesPastTen) {
  struct {
    const char* name;
    float dx;
    bool drives, hums, removed;
  } const cases[] = {
      {"ten ahead waits", 10, false, false, false},
      {"just inside ten drives and hums", 9.99f, true, true, false},
      {"exactly half a unit past is quiet", -0.5f, true, false, false},
      {"exactly ten past still drives", -10, true, false, false},
      {"more than ten past is gone", -10.01f, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VehicleLevel level;
    level.PlacePlayer({50, kStandY});
    wl::Handle<LittleCarController> car = &level.AddCar({50 + c.dx, 20});
    level.Step();
    EXPECT_EQ(!car, c.removed);
    if (!car) continue;
    EXPECT_EQ(car->body->velocity(), c.drives ? (wl::Vec2{-2, 0}) : (wl::Vec2{0, 0}));
    EXPECT_EQ(car->littleCarSound->isPlaying(), c.hums);
  }
}

TEST(LittleCar, AHummingCarGoesOnHummingOnceItHasPassed) {
  VehicleLevel level;
  level.PlacePlayer({50, kStandY});
  auto& car = level.AddCar({55, 20});
  level.Step();
  ASSERT_TRUE(car.littleCarSound->isPlaying());
  level.PlacePlayer({60, kStandY});
  level.Frame(5);
  EXPECT_TRUE(car.littleCarSound->isPlaying());
}

TEST(LittleCar, AHitFlashesAndSoundsOnceUntilTheProbeMissesOnce) {
  VehicleLevel level;
  // The probe's point, where the character stands: 0.7 ahead of the car, 0.3 up.
  level.PlacePlayer({0, kStandY});
  auto& car = level.AddCar({0.7f, 0.0f});
  level.Step();
  EXPECT_TRUE(level.player->onDeadState);
  EXPECT_TRUE(car.shock->activeSelf());
  EXPECT_TRUE(car.collideSound->isPlaying());
  EXPECT_FALSE(car.firstCollide);
  EXPECT_EQ(AnalyticsController::DeadTimes, 1);

  // Still touching: no second flash. The one flash lasts 0.1 s.
  car.collideSound->Stop();
  car.transform().SetPosition({0.7f, 0});  // held in place against its own driving
  level.Step(4);
  EXPECT_TRUE(car.shock->activeSelf());
  EXPECT_FALSE(car.collideSound->isPlaying());
  level.Step(2);
  EXPECT_FALSE(car.shock->activeSelf());

  // One step apart re-arms it; a new touch flashes and sounds again, dead or not.
  // (A moved character is where the probe finds it after the next physics step.)
  level.PlacePlayer({-5, kStandY});
  level.Step(2);
  EXPECT_TRUE(car.firstCollide);
  level.PlacePlayer({car.colliderCheck->transform().position().x, kStandY});
  level.Step(2);
  EXPECT_TRUE(car.shock->activeSelf());
  EXPECT_TRUE(car.collideSound->isPlaying());
  EXPECT_EQ(AnalyticsController::DeadTimes, 1);
}

TEST(LittleCar, TwoHitsWithinAFlashEachStartOneAndTheFirstEndsItEarly) {
  VehicleLevel level;
  auto& car = level.AddCar({0.7f, 0});
  level.Step();  // hit 1
  ASSERT_TRUE(car.shock->activeSelf());
  level.PlacePlayer({-5, kStandY});
  level.Step(2);  // re-armed
  ASSERT_TRUE(car.firstCollide);
  level.PlacePlayer({car.colliderCheck->transform().position().x, kStandY});
  level.Step(2);  // hit 2, 0.08 s after the first
  ASSERT_FALSE(car.firstCollide);
  level.PlacePlayer({-20, kStandY});
  level.Step();
  EXPECT_FALSE(car.shock->activeSelf()) << "hidden 0.1 s after the first hit";
  // The second hit's own sequence hides it 0.1 s after that hit.
  car.shock->SetActive(true);
  level.Step(3);
  EXPECT_TRUE(car.shock->activeSelf());
  level.Step();
  EXPECT_FALSE(car.shock->activeSelf());
}

// ---- The tyre --------------------------------------------------------------------------

TEST(Tyre, HangsUntilTheCharacterIsWithinTenThenDropsAndRollsLeft) {
  VehicleLevel level;
  level.PlacePlayer({50, kStandY});
  auto& tyre = level.AddTyre({60, 2});
  level.Step(5);
  EXPECT_FALSE(tyre.body->simulated());
  EXPECT_NEAR(tyre.transform().position().y, 2, 1e-4f);
  level.PlacePlayer({50.01f, kStandY});
  level.Step();
  EXPECT_TRUE(tyre.body->simulated());
  EXPECT_FLOAT_EQ(tyre.body->velocity().x, -1);
  EXPECT_FALSE(tyre.tyreSound->isPlaying()) << "silent in the air";
  for (int i = 0; i < 100 && !tyre.onGround; ++i) level.Step();
  ASSERT_TRUE(tyre.onGround);
  level.Step();
  EXPECT_TRUE(tyre.tyreSound->isPlaying());
  // On the ground the rim's grip turns some of that into spin; it still rolls left about a unit a second.
  const float x = tyre.transform().position().x;
  level.Step(50);
  EXPECT_NEAR(tyre.transform().position().x, x - 1, 0.2f);
}

TEST(Tyre, KillsOnTouch) {
  VehicleLevel level;
  level.AddTyre({0.3f, kStandY}, 0);
  level.Step(2);
  EXPECT_TRUE(level.player->onDeadState);
}

TEST(Tyre, LeftBehindInTheAirItHidesAndNeverSounds) {
  VehicleLevel level;
  level.PlacePlayer({50, kStandY});
  auto& tyre = level.AddTyre({55, 30});
  level.Step(3);
  ASSERT_TRUE(tyre.body->simulated());
  level.PlacePlayer({65.01f, kStandY});
  level.Step();
  EXPECT_FALSE(tyre.gameObject().activeSelf());
  EXPECT_GT(tyre.transform().position().y, 20) << "hidden in mid-air";
  EXPECT_FALSE(tyre.tyreSound->isPlaying());
}

TEST(Tyre, KnocksThePlaneDownOnceKeepingItsHorizontalSpeed) {
  VehicleLevel level;
  level.planeObject->transform().SetPosition({3, 5});
  level.Step();
  level.planeBody->SetVelocity({0.5f, 0});
  // Weightless and without a rim to push the plane away, so that it stays by the plane for several steps.
  auto& tyre = level.AddTyre({3, 5}, 0, false);
  level.Step();
  EXPECT_FALSE(tyre.firstCollidePlane);
  const wl::Vec2 knocked = level.planeBody->velocity();
  EXPECT_NEAR(knocked.y, -2, 1e-4f);
  level.Step(3);
  EXPECT_TRUE(tyre.collidedPlane);
  EXPECT_NEAR(level.planeBody->velocity().y, -2, 1e-4f) << "once only";
}

}  // namespace
