// The tutorial played through the input a player has: clicks on the words
// panel, the "Horizontal" axis, presses of the jump and blow buttons.
#include <gtest/gtest.h>

#include "engine/UI.h"
#include "fixture/GameFixture.h"
#include "game/progress/AchievementListRecorder.h"
#include "game/progress/StoredKeys.h"
#include "game/tutorial/TutorPlaneController.h"
#include "game/tutorial/TutorPlayerController.h"
#include "game/tutorial/TutorWordsController.h"

namespace {

constexpr const char* kPanel = "WordsCanvas/WordsPanel";

class Tutor : public ::testing::Test {
 protected:
  void SetUp() override {
    g.Load("Tutor");
    g.Steps(2);
    words = g.Get<TutorWordsController>(kPanel);
    player = g.Get<TutorPlayerController>("TutorPlayer");
    plane = g.Get<TutorPlaneController>("TutorPlane");
    ASSERT_TRUE(words && player && plane);
  }
  int Line() const { return words->wordsNumber; }
  std::string Text() { return g.Get<wl::Text>(std::string(kPanel) + "/Words")->text; }
  bool SignShown() { return g.Find("NextSign")->activeSelf(); }
  void ClickPanel() {
    g.Click(kPanel);
    g.Steps(1);
  }
  /// Walks with the axis until the character passes x (either way).
  void WalkTo(float x) {
    const float from = player->transform().position().x;
    g.SetAxis(x > from ? 1.f : -1.f);
    ASSERT_TRUE(g.Until([&] {
      const float at = player->transform().position().x;
      return x > from ? at >= x : at <= x;
    }, 10));
    g.SetAxis(0);
    g.Steps(20);
  }
  /// Holds the blow button for `steps` and lets go; waits for the blow to end.
  void BlowFor(int steps) {
    ASSERT_TRUE(g.Press("HUDCanvas/Blow"));
    g.Steps(steps);
    g.Release("HUDCanvas/Blow");
    ASSERT_TRUE(g.Until([&] { return !player->onBlowState; }, 5));
    g.Steps(30);  // the blow clip's DisappearAir
  }
  /// Clicks through the lines that wait for nothing but a click.
  void ClickTo(int line) {
    for (int guard = 0; Line() < line && guard < 30; ++guard) ClickPanel();
    ASSERT_EQ(Line(), line);
  }

  wl::test::Game g;
  TutorWordsController* words = nullptr;
  TutorPlayerController* player = nullptr;
  TutorPlaneController* plane = nullptr;
};

TEST_F(Tutor, PlayedToTheEndAwardsTheApeManCardOnce) {
  EXPECT_EQ(Line(), 1);
  EXPECT_EQ(Text(), TutorWordsController::kGreeting);
  ClickTo(3);
  ClickPanel();  // line 3: the sign hides and the walk begins
  EXPECT_FALSE(SignShown());
  EXPECT_TRUE(player->canMove);
  ClickPanel();  // waits for the walk, not a click
  EXPECT_EQ(Line(), 3);

  WalkTo(9.5f);
  EXPECT_EQ(Line(), 3) << "the finish line only arms the start line";
  WalkTo(-0.5f);  // the start line stops the walk as it touches it
  EXPECT_EQ(Line(), 5) << "there and back: row 4 ran";
  EXPECT_FALSE(player->canMove);
  EXPECT_TRUE(SignShown());

  ClickPanel();  // line 5: the jump button comes on
  ASSERT_TRUE(g.Press("HUDCanvas/Jump"));
  g.Release("HUDCanvas/Jump");
  EXPECT_EQ(Line(), 7);
  g.Seconds(1);
  ClickPanel();  // line 7: the blow button
  BlowFor(10);
  EXPECT_EQ(Line(), 9);
  EXPECT_TRUE(g.Find(kPanel)->activeSelf()) << "back when the blow ended";
  ClickTo(10);
  ClickPanel();  // line 10: hold until the bar is full
  BlowFor(90);
  EXPECT_EQ(Line(), 12);

  ClickTo(17);
  ClickPanel();  // line 17: the plane is released
  ASSERT_TRUE(g.Until([&] { return Line() == 19; }, 20)) << "the plane hangs below y -1.5";
  const wl::Vec2 hang = plane->transform().position();
  EXPECT_LT(hang.y, TutorPlaneController::kHangBelowY);
  g.Seconds(1);
  EXPECT_NEAR(plane->transform().position().x, hang.x, 1e-3);
  EXPECT_NEAR(plane->transform().position().y, hang.y, 1e-3);

  ClickPanel();  // line 19: the panel goes, everything is the player's
  EXPECT_FALSE(g.Find(kPanel)->activeSelf());
  EXPECT_EQ(Line(), 20);
  WalkTo(hang.x - 1.6f);
  BlowFor(40);
  EXPECT_FLOAT_EQ(plane->windforce, 1);
  EXPECT_FALSE(plane->onForcedIdleState);
  ASSERT_TRUE(g.Find(kPanel)->activeSelf());
  g.Seconds(0.5);
  EXPECT_GT(plane->transform().position().x, hang.x + 0.2f) << "flying again";

  ClickPanel();
  EXPECT_FALSE(SignShown());
  const std::string stored = g.store().GetString(StoredKeys::AchievementListRecorder);
  auto record = AchievementListRecorder::FromJson(stored);
  ASSERT_TRUE(record) << stored;
  EXPECT_EQ(record->cardsName, std::vector<std::string>{"ApeManCard"}) << "the placeholders made way";
  EXPECT_EQ(record->newCardNumber, 1);
  ClickPanel();
  EXPECT_EQ(g.store().GetString(StoredKeys::AchievementListRecorder), stored) << "awarded once";
}

TEST_F(Tutor, TheStartLineCountsOnlyAfterTheFinishLine) {
  ClickTo(3);
  ClickPanel();
  WalkTo(-2.5f);  // straight over the start line
  EXPECT_EQ(Line(), 3);
  EXPECT_TRUE(player->canMove);
}

TEST_F(Tutor, ABlowBelowAFullBarAtLineTenWaitsAndGivesTheButtonBack) {
  words->wordsNumber = 7;
  g.Find("NextSign")->SetActive(true);
  ClickPanel();
  BlowFor(5);
  ClickTo(10);
  ClickPanel();
  auto* blow = g.Get<wl::Button>("HUDCanvas/Blow");
  ASSERT_TRUE(g.Press("HUDCanvas/Blow"));
  g.Steps(20);
  g.Release("HUDCanvas/Blow");
  g.Steps(1);
  EXPECT_FALSE(g.Find(kPanel)->activeSelf());
  ASSERT_TRUE(g.Until([&] { return !player->onBlowState; }, 5));
  EXPECT_EQ(Line(), 10);
  EXPECT_TRUE(g.Find(kPanel)->activeSelf());
  EXPECT_TRUE(blow->interactable);
}

TEST_F(Tutor, AHeldBlowStopsChargingAtItsFirstFullValue) {
  player->onInhaleState = true;
  g.Steps(120);
  // 84 steps of 0.012 from 0 are the first value of at least 1.
  float expect = 0;
  for (int i = 0; i < 84; ++i) expect += 0.012f;
  EXPECT_FLOAT_EQ(player->powerBarAmount, expect);
}

TEST_F(Tutor, WalkingLeftOfTheStartLowersTheScoreEveryThreeUnits) {
  player->canMove = true;
  g.engine().Destroy(*g.Find("Coins"));  // their points would mix in
  player->transform().SetPosition({5.f, player->transform().position().y});
  g.Steps(2);
  const int before = player->scoreNumber;
  WalkTo(-3.2f);  // passes x 0 and -3 going back
  EXPECT_EQ(player->scoreNumber, before - 2);
  EXPECT_EQ(g.Get<wl::Text>("HUDCanvas/Stats/Distance")->text, "路程：-1");
}

TEST_F(Tutor, ACoinTouchedByThePlaneScoresForTheCharacter) {
  wl::GameObject* coin = g.Find("Coins/Coin1");
  ASSERT_TRUE(coin);
  coin->transform().SetPosition(plane->transform().position());
  const int before = player->scoreNumber;
  plane->Release();
  g.Steps(3);
  EXPECT_EQ(player->scoreNumber, before + 1);
  EXPECT_EQ(g.Find("Coins/Coin1"), nullptr);
}

TEST(TutorBack, TheBackButtonLeavesAtAnyLine) {
  for (int line : {1, 3, 20}) {
    wl::test::Game g;
    g.Load("StartScreen");  // the way there, so the kept objects exist as in play
    g.Load("Tutor");
    g.Steps(2);
    g.Get<TutorWordsController>(kPanel)->wordsNumber = line;
    ASSERT_TRUE(g.Click("HUDCanvas/Back"));
    g.Steps(1);
    EXPECT_EQ(g.engine().activeSceneName(), "StartScreen") << "line " << line;
  }
}

}  // namespace
