// The UFO: asleep until the character reaches its x, the beam that misses and
// goes out at the ground, the abduction up the beam to death, no jump while
// the dead character is still in the beam and one as soon as it is out, the
// five jumps before it leaves, and the marker while it hangs above the view.
#include <gtest/gtest.h>

#include "game/hazards/airborne/AirborneFixture.h"
#include "game/hazards/airborne/UFOController.h"

namespace {

using namespace airborne_fixture;

/// The fixture's ground line is y = 0; the beam goes out half a unit above it.
constexpr float kCutOff = 0.49f;

struct UFOLevel : AirLevel {
  UFOLevel() {
    Step();
    Go();
  }

  /// A UFO hanging at `at`, its beam beside it, as the prefab builds them.
  UFOController& AddUFO(wl::Vec2 at) {
    wl::Engine::Batch batch(engine);
    wl::GameObject& ufo = engine.CreateObject("UFO");
    ufo.transform().SetPosition(at);
    engine.CreateObject("Body", &ufo).AddComponent<wl::SpriteRenderer>();
    ufo.AddComponent<wl::Animator>().controller = "anim/controllers/ufo.json";
    wl::GameObject& laser = engine.CreateObject("Laser");
    laser.transform().SetPosition({at.x, at.y - UFOController::kBeamBelow});
    laser.AddComponent<wl::Body>().SetType(wl::BodyType::Kinematic);
    auto& box = laser.AddComponent<wl::BoxCollider>();
    box.SetSize({0.6f, 1.6f});
    box.SetIsTrigger(true);
    UFOController& c = ufo.AddComponent<UFOController>();
    c.laser = &laser;
    c.ufoSound = &Sound("UFOSound", "ufo");
    c.whatIsPlayer = wl::LayerBit(kPlayerLayer);
    c.laserDisappearPositionY = kCutOff;
    wl::GameObject& marker = engine.CreateObject("Marker", &ufo);
    c.marker = &marker;
    return c;
  }

  /// Steps until `cond` holds, at most `seconds`; the steps taken, or -1.
  template <class F> int StepUntil(F cond, float seconds) {
    for (int i = 0; i < seconds * kStepsPerSecond; ++i) {
      if (cond()) return i;
      Step();
    }
    return cond() ? static_cast<int>(seconds * kStepsPerSecond) : -1;
  }

  wl::Vec2 At(const wl::Component& c) const { return c.transform().position(); }
};

TEST(UFO, SleepsWhileTheCharacterIsToItsLeftHoweverCloseAndWakesAtItsX) {
  UFOLevel level;
  UFOController& ufo = level.AddUFO({5, 4});
  level.PlacePlayer({4.99f, kStandY});
  level.Step(kStepsPerSecond);
  EXPECT_FALSE(ufo.alive);
  EXPECT_FALSE(ufo.animator->enabled());
  EXPECT_FALSE(ufo.laser->activeSelf());
  EXPECT_FALSE(ufo.ufoSound->isPlaying());
  level.PlacePlayer({5, kStandY});
  level.Step();
  EXPECT_TRUE(ufo.alive);
  EXPECT_TRUE(ufo.animator->enabled());
  EXPECT_TRUE(ufo.ufoSound->isPlaying());
}

TEST(UFO, AMissGoesOutAtTheGroundAndThreeSecondsAfterFiringItShowsUpAheadOfTheCharacter) {
  UFOLevel level;
  UFOController& ufo = level.AddUFO({5, 4});
  level.PlacePlayer({6.5f, kStandY});  // woken, and clear of the beam
  level.Step();
  ASSERT_TRUE(ufo.alive);
  // Its waking animation fires the beam.
  ASSERT_GE(level.StepUntil([&] { return ufo.laser->activeSelf(); }, 2), 0);
  EXPECT_NEAR(ufo.laserBody->velocity().y, -UFOController::kFallSpeed, 1e-4f);
  EXPECT_TRUE(ufo.animator->GetCurrentStateInfo(0).IsName("UFOLase"));
  const wl::Vec2 home = level.At(ufo);
  ASSERT_GE(level.StepUntil([&] { return !ufo.laser->activeSelf(); }, 2), 0);
  EXPECT_LE(ufo.laser->transform().position().y, kCutOff);
  EXPECT_GT(ufo.laser->transform().position().y, kCutOff - UFOController::kFallSpeed / kStepsPerSecond - 1e-4f);
  EXPECT_FALSE(level.player->onForcedIdleState);
  EXPECT_EQ(level.At(ufo).x, home.x);

  const float playerX = level.PlayerX();
  ASSERT_GE(level.StepUntil([&] { return level.At(ufo).x != home.x; }, 3), 0);
  EXPECT_EQ(ufo.appearNumber, UFOController::kAppearances - 1);
  EXPECT_GE(level.At(ufo).x, playerX);
  EXPECT_LE(level.At(ufo).x, playerX + UFOController::kAheadMax);
  EXPECT_GE(level.At(ufo).y, 0);
  EXPECT_LE(level.At(ufo).y, UFOController::kHeightMax);
  EXPECT_TRUE(ufo.animator->GetCurrentStateInfo(0).IsName("UFOAppear"));
}

TEST(UFO, TheBeamCarriesTheCharacterUpToItsDeathAndTheUFOJumpsOnlyOnceItIsOut) {
  UFOLevel level;
  UFOController& ufo = level.AddUFO({5, 5});
  level.PlacePlayer({5, kStandY});
  level.Step();
  // Its waking takes a second before the beam falls: time to see it coming.
  EXPECT_GT(level.StepUntil([&] { return ufo.onCollidePlayer; }, 3), kStepsPerSecond);
  level.Step();
  // Held: no buttons, no gravity, no controls, and rising with the beam.
  EXPECT_FALSE(level.jumpButton->interactable);
  EXPECT_FALSE(level.blowButton->interactable);
  EXPECT_EQ(level.playerBody->gravityScale(), 0);
  EXPECT_TRUE(level.player->onForcedIdleState);
  EXPECT_FALSE(level.player->onDeadState);
  EXPECT_NEAR(ufo.laserBody->velocity().y, UFOController::kPullSpeed, 1e-4f);
  const float y0 = level.playerObject->transform().position().y;
  level.Step(10);
  EXPECT_NEAR(level.playerObject->transform().position().y - y0, 10 * UFOController::kPullSpeed / kStepsPerSecond, 0.02f)
      << "four units a second";
  EXPECT_NEAR(level.PlayerX(), 5, 1e-3f);

  ASSERT_GE(level.StepUntil([&] { return level.player->onDeadState; }, 3), 0);
  EXPECT_TRUE(ufo.onPlayerCaptured);
  EXPECT_GE(ufo.laser->transform().position().y, 5 - UFOController::kBeamBelow - 1e-4f);
  EXPECT_EQ(ufo.laserBody->velocity().y, 0);

  // The dead character hangs in the beam: the timed jump is skipped.
  const wl::Vec2 home = level.At(ufo);
  level.Step(4 * kStepsPerSecond);
  EXPECT_EQ(level.At(ufo).x, home.x);
  EXPECT_EQ(level.At(ufo).y, home.y);
  EXPECT_EQ(ufo.appearNumber, UFOController::kAppearances);

  // Its rebirth puts it on the ground, out of the beam: the UFO jumps at once.
  level.player->Rebirth();
  level.Step(2);
  EXPECT_FALSE(ufo.onPlayerCaptured);
  EXPECT_EQ(ufo.appearNumber, UFOController::kAppearances - 1);
  EXPECT_NE(level.At(ufo).x, home.x);
  EXPECT_EQ(level.playerBody->gravityScale(), 4) << "the rebirth gives the gravity back";
}

TEST(UFO, JumpsFiveTimesAndLeavesOnTheSixth) {
  UFOLevel level;
  wl::Handle<UFOController> ufo = &level.AddUFO({30, 4});
  level.Step();
  for (int i = 0; i < UFOController::kAppearances; ++i) {
    ASSERT_TRUE(ufo->Invoke("Phase", ""));
    level.Step();
    ASSERT_TRUE(ufo) << "jump " << i + 1;
  }
  EXPECT_EQ(ufo->appearNumber, 0);
  ufo->Phase();
  EXPECT_TRUE(ufo) << "the removal waits for the end of the step";
  level.Step();
  EXPECT_FALSE(ufo);
}

TEST(UFO, AMarkerAtTheTopOfTheViewShowsAUFOThatHangsAboveIt) {
  UFOLevel level;
  UFOController& ufo = level.AddUFO({5, 4});
  level.PlacePlayer({5, kStandY});
  level.Step(2);
  const float top = level.mainCamera->transform().position().y + 5;
  ASSERT_LT(4, top);
  EXPECT_FALSE(ufo.marker->activeSelf()) << "in view";
  ufo.transform().SetPosition({6, top + 1.5f});
  level.Step();
  ASSERT_TRUE(ufo.marker->activeSelf());
  EXPECT_NEAR(ufo.marker->transform().position().y, top - UFOController::kMarkerBelowTop, 1e-3f);
  EXPECT_NEAR(ufo.marker->transform().position().x, 6, 1e-3f);
}

}  // namespace
