// What the exit report says about a level: deaths and rebirths as they
// happen, the character's stored name, the finish screen's text.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Launch.h"
#include "app/Report.h"
#include "app/autoplay/PlayWatcher.h"
#include "engine/Audio.h"
#include "fixture/GameFixture.h"
#include "game/player/PlayerController.h"
#include "game/progress/StoredKeys.h"

namespace {

using wl::test::Game;

nlohmann::ordered_json Report(Game& g) {
  nlohmann::ordered_json r;
  wl::app::FillReport(g.engine(), r);
  return r;
}

TEST(PlayWatcher, ALoneLevelEndsInDeathThenTheOfferThenARebirth) {
  Game g;
  wl::app::LoadProgressBefore(g.engine(), "Level1");
  g.Load("Level1");
  PlayerController* c = wl::app::PlayWatcher::FindCharacter(g.engine());
  ASSERT_NE(c, nullptr);
  wl::GameObject* offer = g.Find("RebirthConfirm");
  ASSERT_NE(offer, nullptr);

  // Nobody touches anything: the plane comes down and the character dies.
  ASSERT_TRUE(g.Until([&] { return c->onDeadState; }, 30));
  EXPECT_EQ(Report(g)["deaths"], 1);
  EXPECT_EQ(Report(g)["rebirths"], 0);
  EXPECT_EQ(Report(g)["deathCauses"], nlohmann::ordered_json({{"Plane", 1}})) << "the plane came down";
  EXPECT_FALSE(offer->activeSelf());

  // The offer waits for the death sound to end.
  const wl::AudioSource* deadSound = c->deadSound.get();
  ASSERT_NE(deadSound, nullptr);
  ASSERT_TRUE(g.Until([&] { return offer->activeSelf(); }, 10));
  EXPECT_FALSE(deadSound->isPlaying());
  g.Steps(1);

  c->Rebirth();
  g.Steps(2);
  auto r = Report(g);
  EXPECT_EQ(r["deaths"], 1);
  EXPECT_EQ(r["rebirths"], 1);
  EXPECT_EQ(r["finished"], false);
  EXPECT_TRUE(r["finishText"].is_null());
  EXPECT_EQ(r["score"], c->scoreNumber);

  // A hazard that kills names its kind; a second call while dead counts nothing.
  c->Dead("UFO");
  c->Dead("Pit");
  g.Steps(1);
  EXPECT_EQ(Report(g)["deaths"], 2);
  EXPECT_EQ(Report(g)["deathCauses"], nlohmann::ordered_json({{"Plane", 1}, {"UFO", 1}}));
}

TEST(PlayWatcher, TheReportNamesTheStoredCharacter) {
  for (const char* name : {"GreenHatBoy", "ApeMan", "YellowHatBoy", "WhiteNurse", "ColoredEgg"}) {
    SCOPED_TRACE(name);
    Game g;
    g.store().SetString(StoredKeys::ChoosenPlayer, name);
    wl::app::LoadProgressBefore(g.engine(), "Level2");
    g.Load("Level2");
    g.Steps(1);
    auto r = Report(g);
    EXPECT_EQ(r["character"], name);
    EXPECT_EQ(r["distance"], 0);
    EXPECT_EQ(r["score"], 0);
    EXPECT_EQ(r["deaths"], 0);
  }
}

TEST(PlayWatcher, AScoreThatWentBelowZeroIsReportedAsSuch) {
  Game g;
  wl::app::LoadProgressBefore(g.engine(), "Level1");
  g.Load("Level1");
  PlayerController* c = wl::app::PlayWatcher::FindCharacter(g.engine());
  ASSERT_NE(c, nullptr);
  // Walking back from the start takes points and shows a negative distance.
  g.Seconds(3.5);  // the countdown
  g.SetAxis(-1);
  ASSERT_TRUE(g.Until([&] { return c->distanceValueString == "-1"; }, 5));
  auto r = Report(g);
  EXPECT_EQ(r["distance"], -1);
  EXPECT_EQ(r["score"], -1);
}

}  // namespace
