// The kissing girls: kissing by range at its strict bounds, a heart aimed at
// the character, the forest girl's four fixed directions, hearts hidden when
// kissing stops, and a heart's touch loving anyone but the white nurse.
#include <gtest/gtest.h>

#include <cmath>

#include "game/hazards/ground_creatures/CreatureFixture.h"
#include "game/player/PlayerWhiteNurseController.h"

namespace {

using namespace creatures;

TEST(SexyGirl, KissesStrictlyInsideItsRange) {
  // The two ends of the range differ: a girl at -5.5 still kisses while one at 5.5 does not, so a
  // change of comparison on either side shows up here.
  for (auto [x, kissing] : {std::pair{5.5f, false}, {5.49f, true}, {-5.5f, true}, {-5.51f, false}}) {
    CreatureLevel l;
    SexyGirlController& girl = l.AddGirl(x);
    l.Step();
    EXPECT_EQ(girl.startKiss, kissing) << x;
  }
}

TEST(SexyGirl, AimsEachHeartFromHerMouthAtTheCharacterAndHidesItOnceOutOfRange) {
  CreatureLevel l;
  SexyGirlController& girl = l.AddGirl(4);
  l.Step();
  // The mouth lies 0.2 to the left of the girl, who stands at 4.
  const wl::Vec2 mouth{3.8f, 1.2f};
  EXPECT_NEAR(girl.mouthPosition.x, mouth.x, 1e-4);
  EXPECT_FALSE(girl.kissHeart->activeSelf());  // hidden by its own first step
  girl.Kiss();
  ASSERT_TRUE(girl.kissHeart->activeSelf());
  // Read before another step runs, so the character is still where Kiss aimed. The offset from
  // mouth to character is divided by its length and doubled, which makes the speed 2 at whatever
  // distance.
  const wl::Vec2 v = girl.kissHeartBody->velocity();
  const wl::Vec2 at = l.playerObject->transform().position();
  const wl::Vec2 to{at.x - mouth.x, at.y - mouth.y};
  const float d = std::sqrt(to.x * to.x + to.y * to.y);
  EXPECT_NEAR(v.x, 2 * to.x / d, 1e-3);
  EXPECT_NEAR(v.y, 2 * to.y / d, 1e-3);
  EXPECT_TRUE(girl.kissSound->isPlaying());

  // The character is now 16 units away. The step has to come before Kiss, because the girl judges
  // her range while stepping.
  l.PlacePlayer({20, kStandY});
  l.Step();
  girl.Kiss();
  EXPECT_FALSE(girl.kissHeart->activeSelf());
}

TEST(ForestSexyGirl, SendsFourHeartsInFixedDirections) {
  CreatureLevel l;
  auto& girl = l.AddGirl<ForestSexyGirlController>(-3);  // the character is past her: directions stay
  l.Step();
  girl.Kiss();
  // Two hearts fly level and two diagonally upwards. 1.4142 is 2 divided by the square root of 2,
  // so the diagonal ones also have speed 2.
  const std::pair<wl::Handle<wl::Body>*, wl::Vec2> hearts[] = {{&girl.kissHeartBody, {2, 0}},
                                                               {&girl.kissHeartBody2, {-2, 0}},
                                                               {&girl.kissHeartBody3, {1.4142f, 1.4142f}},
                                                               {&girl.kissHeartBody4, {-1.4142f, 1.4142f}}};
  for (auto& [body, v] : hearts) {
    ASSERT_TRUE(*body);
    EXPECT_TRUE((*body)->gameObject().activeSelf());
    EXPECT_NEAR((*body)->gameObject().transform().position().x, girl.mouthPosition.x, 1e-4);
    EXPECT_FLOAT_EQ((*body)->velocity().x, v.x);
    EXPECT_FLOAT_EQ((*body)->velocity().y, v.y);
  }
  l.PlacePlayer({10, kStandY});
  l.Step();
  girl.Kiss();
  for (auto& [body, v] : hearts) EXPECT_FALSE((*body)->gameObject().activeSelf());
}

TEST(KissHeart, LovesTheCharacterButNotTheNurseAndHidesItself) {
  for (bool nurse : {false, true}) {
    LevelOptions o;
    if (nurse) o.character = Character<PlayerWhiteNurseController>();
    CreatureLevel l(o);
    SexyGirlController& girl = l.AddGirl(2);
    l.Step();
    girl.Kiss();
    // The cap ends the loop if the heart never arrives, and the check below then fails instead of
    // the test hanging.
    int steps = 0;
    while (girl.kissHeart->activeSelf() && steps++ < 200) l.Step();
    // The heart has to vanish for the nurse too; only the loved state tells the two runs apart.
    EXPECT_FALSE(girl.kissHeart->activeSelf()) << nurse;
    EXPECT_EQ(l.player->onLovedState, !nurse);
  }
}

}  // namespace
