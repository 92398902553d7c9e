// The fan, the web and the wave: a push for every step in the draught, a
// plane caught and the character dead in the same step, a plane a rebirth
// took out of the web let through until it is blown, and the knock-back
// that keeps the character helpless until it has flown and landed.
#include <gtest/gtest.h>

#include <cmath>

#include "game/hazards/airborne/AirborneFixture.h"
#include "game/hazards/airborne/FanController.h"
#include "game/hazards/airborne/WaveController.h"
#include "game/hazards/airborne/WebController.h"

namespace {

using namespace airborne_fixture;

struct PushLevel : AirLevel {
  PushLevel() {
    Step();
    Go();
  }
};

TEST(Fan, EveryStepInTheDraughtIsOnePushForTheCharacterAndThePlaneAlike) {
  for (int n : {1, 10}) {
    SCOPED_TRACE(n);
    PushLevel level;
    // Left to physics, the character keeps whatever the pushes give it.
    level.player->canMove = false;
    level.planeObject->transform().SetPosition({1, 3});
    level.Step();
    FanController* fan;
    {
      wl::Engine::Batch batch(level.engine);
      wl::GameObject& o = level.engine.CreateObject("Fan");
      auto& box = o.AddComponent<wl::BoxCollider>();
      box.SetSize({40, 10});
      box.SetIsTrigger(true);
      fan = &o.AddComponent<FanController>();
      fan->plane = level.planeObject;
    }
    for (int i = 0; i < n; ++i) {
      level.Step();
      // The plane sets its own speed each step, so it shows one push at a time.
      if (i > 0) EXPECT_NEAR(level.planeBody->velocity().x, level.plane->windforce - 2, 1e-3f) << "step " << i;
    }
    fan->SetEnabled(false);
    level.Step();
    // Each push is 100 over one step of 0.02 s on a body of mass 1.
    EXPECT_NEAR(level.playerBody->velocity().x, -2.0f * n, 1e-3f);
  }
}

TEST(Web, ThePlaneStaysCaughtAtTheWebAndTheCharacterDiesInThatStep) {
  PushLevel level;
  const wl::Vec2 web{-18, 8.2f};
  {
    wl::Engine::Batch batch(level.engine);
    level.Trigger("Web", web, 0.55f).AddComponent<WebController>().planeController = level.plane;
  }
  level.Thing("", web);  // not the plane: nothing happens
  level.Step(2);
  ASSERT_FALSE(level.player->onDeadState);
  ASSERT_FALSE(level.plane->onForcedIdleState);
  int steps = 0;
  while (!level.plane->onForcedIdleState && steps < 5 * kStepsPerSecond) {
    level.Step();
    ++steps;
  }
  ASSERT_TRUE(level.plane->onForcedIdleState) << "the plane flew into the web";
  EXPECT_TRUE(level.player->onDeadState) << "in the same step";
  EXPECT_EQ(level.planeObject->transform().position().x, web.x);
  EXPECT_EQ(level.planeObject->transform().position().y, web.y);
  level.Step(kStepsPerSecond);
  EXPECT_NEAR(level.planeObject->transform().position().x, web.x, 1e-4f) << "it hangs there";
  EXPECT_NEAR(level.planeObject->transform().position().y, web.y, 1e-4f);
}

struct RebirthAtWebCase {
  const char* name;
  float standX;      ///< where the character is when the web takes the plane
  bool puff;         ///< a puff touches the reborn plane before it reaches the web
  bool anotherWeb;   ///< a second web hangs on the reborn plane's way
  bool heldAgain;
};

// A web hung where a reborn plane starts (five above the character) would take
// the plane again in the first second of every life: the rebirth puts the
// plane back at the web's x, or just behind it, out of any puff's reach.
TEST(Web, LetsThePlaneARebirthTookOutOfItFlyOnUntilAPuffHasTouchedIt) {
  const RebirthAtWebCase cases[] = {
      {"the character had passed the web: the plane is put back inside it", 12, false, false, false},
      {"the character stood just behind it: the plane flies back into it", 8, false, false, false},
      {"a puff has touched the plane since: the web holds it again", 8, true, false, true},
      {"another web holds it as ever", 12, false, true, true},
  };
  for (const RebirthAtWebCase& c : cases) {
    SCOPED_TRACE(c.name);
    PushLevel level;
    const float rebornPlaneY = kStandY + 5;
    const wl::Vec2 web{10, rebornPlaneY};
    wl::GameObject* other = nullptr;
    {
      wl::Engine::Batch batch(level.engine);
      level.Trigger("Web", web, 0.55f).AddComponent<WebController>().planeController = level.plane;
      if (c.anotherWeb) {
        other = &level.Trigger("OtherWeb", {13, rebornPlaneY}, 0.55f);
        other->AddComponent<WebController>().planeController = level.plane;
      }
    }
    level.PlacePlayer({c.standX, kStandY});
    level.planeObject->transform().SetPosition({web.x - 2, web.y});
    ASSERT_GT(level.StepUntil([&] { return level.plane->onForcedIdleState; }, 3 * kStepsPerSecond), 0);
    ASSERT_TRUE(level.player->onDeadState);
    level.Step();
    level.player->Rebirth();
    ASSERT_FALSE(level.player->onDeadState);
    ASSERT_LE(std::abs(level.planeObject->transform().position().x - web.x), 2.0f) << "put back at or near the web";
    if (c.puff) {
      level.plane->GetPower(0);
      level.plane->PushUp();
    }
    const int held = level.StepUntil([&] { return level.plane->onForcedIdleState; }, 5 * kStepsPerSecond);
    EXPECT_EQ(held > 0, c.heldAgain);
    EXPECT_EQ(level.player->onDeadState, c.heldAgain);
    if (c.anotherWeb) EXPECT_EQ(level.planeObject->transform().position().x, 13) << "in the other web";
    if (!c.heldAgain) EXPECT_GT(level.planeObject->transform().position().x, web.x + 1) << "flown on through";
  }
}

TEST(Wave, ThrowsTheCharacterBackAndLeavesItHelplessUntilItHasFlownAndLanded) {
  PushLevel level;
  level.PlacePlayer({10, kStandY});
  level.Step(2);
  ASSERT_TRUE(level.player->onGround);
  WaveController* wave;
  wl::AudioSource* splash;
  {
    wl::Engine::Batch batch(level.engine);
    wave = &level.Trigger("Wave", {10.2f, 0.5f}, 0.4f).AddComponent<WaveController>();
    splash = &level.Sound("HitSound", "wave_hit");
    wave->hitSound = splash;
  }
  EXPECT_FALSE(wave->colliding);
  EXPECT_FALSE(wave->collided);
  level.Step();  // the contact begins
  EXPECT_TRUE(wave->colliding);
  EXPECT_FALSE(wave->collided);
  EXPECT_FALSE(level.player->canMove);
  EXPECT_TRUE(splash->isPlaying());
  EXPECT_EQ(level.playerBody->velocity().x, -7);
  EXPECT_EQ(level.playerBody->velocity().y, 10);

  // Held on the ground (as if pinned there), it stays colliding and cannot walk.
  level.input().SetRawAxis(1);
  level.playerBody->SetVelocity({0, 0});
  level.Step(5);
  ASSERT_TRUE(level.player->onGround);
  EXPECT_TRUE(wave->colliding);
  EXPECT_FALSE(wave->collided);
  EXPECT_NEAR(level.playerBody->velocity().x, 0, 1e-4f) << "the controls do nothing";
  // Off the ground: the flags swap, and still the controls do nothing.
  level.playerBody->SetVelocity(WaveController::kThrow);
  for (int i = 0; i < 10 && wave->colliding; ++i) level.Step();
  ASSERT_FALSE(level.player->onGround);
  EXPECT_FALSE(wave->colliding);
  EXPECT_TRUE(wave->collided);
  level.Step();
  EXPECT_NEAR(level.playerBody->velocity().x, -7, 1e-3f) << "the flight follows the throw, not the controls";
  EXPECT_FALSE(level.player->canMove);

  int steps = 0;
  while (wave->collided && steps < 3 * kStepsPerSecond) {
    level.Step();
    ++steps;
  }
  EXPECT_FALSE(wave->collided) << "landed";
  EXPECT_TRUE(level.player->canMove);
  EXPECT_LT(level.PlayerX(), 10 - 2) << "thrown back against the course";
}

TEST(Wave, AJumpInTimeClearsIt) {
  PushLevel level;
  level.PlacePlayer({0, kStandY});
  WaveController* wave;
  {
    wl::Engine::Batch batch(level.engine);
    wl::GameObject& o = level.engine.CreateObject("Wave");
    o.transform().SetPosition({8, 0});
    auto& box = o.AddComponent<wl::BoxCollider>();
    box.SetSize({0.7f, 0.75f});  // the shipped wave's trigger, standing on the ground
    box.SetOffset({0, 0.375f});
    box.SetIsTrigger(true);
    wave = &o.AddComponent<WaveController>();
  }
  // Walking as the keys make it, the jump taken a unit and a half before the
  // wave: at 4 units a second that leaves about a fifth of a second to spare
  // either way.
  level.input().SetRawAxis(1);
  bool jumped = false;
  for (int i = 0; i < 3 * kStepsPerSecond; ++i) {
    level.Frame();
    if (!jumped && level.PlayerX() > 8 - 1.5f) {
      level.player->Jump();
      jumped = true;
    }
    ASSERT_FALSE(wave->colliding) << "step " << i;
  }
  EXPECT_TRUE(jumped);
  EXPECT_GT(level.PlayerX(), 9);
}

}  // namespace
