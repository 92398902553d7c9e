// The built-in player knows each character from the character on screen:
// its walk, tilt, jump, fall and power bar as the level has set them up.
#include <gtest/gtest.h>

#include "app/Launch.h"
#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/PlayWatcher.h"
#include "fixture/GameFixture.h"
#include "game/progress/StoredKeys.h"

namespace {

TEST(AutoplayerCharacter, EachCharacterIsReadFromTheOneOnScreen) {
  struct Case {
    const char* name;
    float maxSpeed, sensitivity, jumpSpeed, fillPerStep;
    bool jumpsInAir;
  };
  const Case cases[] = {
      {"GreenHatBoy", 5, 40, 13, 0.012f, false},  {"ApeMan", 5, 40, 18, 0.012f, false},
      {"YellowHatBoy", 7, 60, 13, 0.006f, false}, {"WhiteNurse", 3.5f, 40, 13, 0.012f, false},
      {"ColoredEgg", 5, 40, 10.4f, 0.012f, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    wl::test::Game g(1);
    g.store().SetString(StoredKeys::ChoosenPlayer, k.name);
    wl::app::LoadProgressBefore(g.engine(), "Level1");
    g.Load("Level1");
    wl::app::StartAutoplay(g.engine());
    g.Seconds(1);
    ASSERT_EQ(wl::app::PlayWatcher::CharacterName(g.engine(), *wl::app::PlayWatcher::FindCharacter(g.engine())),
              k.name);
    const auto& s = g.engine().Get<wl::app::Autoplayer>().traits();
    EXPECT_FLOAT_EQ(s.maxSpeed, k.maxSpeed);
    EXPECT_FLOAT_EQ(s.sensitivity, k.sensitivity);
    EXPECT_NEAR(s.jumpSpeed, k.jumpSpeed, 1e-4);
    EXPECT_FLOAT_EQ(s.fillPerStep, k.fillPerStep);
    EXPECT_EQ(s.jumpsInAir, k.jumpsInAir);
    EXPECT_NEAR(s.gravity, 9.81f * 4, 1e-3);  // the characters fall at four times the world's gravity
  }
}

}  // namespace
