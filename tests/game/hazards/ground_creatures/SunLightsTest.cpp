// The sun and its lights: lighting from the step the sun's x reaches the
// character's, each light's jumps near the character, blinding all but the
// yellow hat boy and the dead, the blinder shown once until it hides, and
// the sun gone after all three lights have ended.
#include <gtest/gtest.h>

#include "game/hazards/ground_creatures/CreatureFixture.h"
#include "game/player/PlayerYellowHatBoyController.h"

namespace {

using namespace creatures;

std::vector<LightController*> Lights(SunLightsController& sun) {
  return {sun.light1->GetComponent<LightController>(), sun.light2->GetComponent<LightController>(),
          sun.light3->GetComponent<LightController>()};
}

TEST(SunLights, StartsAtTheCharactersXAndJumpsNearIt) {
  CreatureLevel l;
  SunLightsController& sun = l.AddSun(0.01f);
  l.Step(3);
  EXPECT_FALSE(sun.startLighting);
  EXPECT_FALSE(sun.light1->activeSelf());
  l.PlacePlayer({0.01f, kStandY});
  l.Step(2);
  EXPECT_TRUE(sun.startLighting);
  for (LightController* light : Lights(sun)) {
    ASSERT_TRUE(light->gameObject().activeSelf());
    for (int jump = 0; jump < 4; ++jump) {
      const float dx = light->transform().position().x - l.playerObject->transform().position().x;
      EXPECT_GE(dx, -10);
      EXPECT_LE(dx, 5);
      EXPECT_FLOAT_EQ(light->transform().position().y, 0.5f);
      light->Appear();
    }
  }
}

TEST(SunLights, GoesOnceAllThreeLightsHaveEnded) {
  CreatureLevel l;
  SunLightsController& sun = l.AddSun(-1);
  wl::Handle<wl::GameObject> handle(&sun.gameObject());
  l.Step(2);
  auto lights = Lights(sun);
  for (int i = 0; i < 3; ++i) {
    wl::Handle<wl::GameObject> light(&lights[i]->gameObject());
    for (int k = 0; k < 5; ++k) lights[i]->Appear();  // the fifth takes it below 0
    l.Step();
    EXPECT_FALSE(light);
    EXPECT_EQ(sun.lightingLight, 2 - i);
    l.Step();
    EXPECT_EQ(static_cast<bool>(handle), i < 2);
  }
}

TEST(Light, BlindsOnceUntilTheBlinderHides) {
  CreatureLevel l;
  SunLightsController& sun = l.AddSun(-1);
  l.Step(2);
  auto lights = Lights(sun);
  // Every light on the character, all sharing the first light's blinder.
  for (LightController* light : lights) {
    light->blinder = lights[0]->blinder;
    light->blindSound = lights[0]->blindSound;
    light->transform().SetPosition({0, 0.5f});
  }
  l.Step(2);
  wl::GameObject& blinder = *lights[0]->blinder;
  EXPECT_TRUE(blinder.activeSelf());
  EXPECT_TRUE(lights[0]->blindSound->isPlaying());
  // The glare stays on the view (as of the step before), wherever the light that set it off goes.
  lights[0]->Appear();
  l.Step();
  EXPECT_NEAR(blinder.transform().position().x, l.mainCamera->transform().position().x, 0.01);
  EXPECT_NEAR(blinder.transform().position().y, l.mainCamera->transform().position().y, 0.01);
  blinder.GetComponent<BlinderController>()->Disable();
  EXPECT_FALSE(blinder.activeSelf());
  // A light entered again shows it again.
  lights[1]->transform().SetPosition({30, 0.5f});
  l.Step(2);
  lights[1]->transform().SetPosition({0, 0.5f});
  l.Step(2);
  EXPECT_TRUE(blinder.activeSelf());
}

TEST(Light, SparesTheYellowHatBoyAndTheDead) {
  for (bool yellowHat : {true, false}) {
    LevelOptions o;
    if (yellowHat) o.character = Character<PlayerYellowHatBoyController>();
    CreatureLevel l(o);
    if (yellowHat)
      l.playerObject->SetName("PlayerYellowHatBoy");
    else
      l.player->Dead();
    SunLightsController& sun = l.AddSun(-1);
    l.Step(2);
    auto lights = Lights(sun);
    lights[0]->transform().SetPosition({0, 0.5f});
    l.Step(3);
    EXPECT_FALSE(lights[0]->blinder->activeSelf()) << yellowHat;
  }
}

}  // namespace
