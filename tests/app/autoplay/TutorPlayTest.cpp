// The built-in player in the tutorial: it plays the twenty lines to the end
// through the panel, the tilt and the two buttons, leaves every line on
// screen long enough to be read, and the last line awards the ape man's card.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/tutor/TutorPlay.h"
#include "fixture/GameFixture.h"
#include "game/progress/AchievementListRecorder.h"
#include "game/progress/StoredKeys.h"
#include "game/tutorial/TutorWordsController.h"

namespace {

TEST(TutorPlay, PlaysEveryLineToTheAwardAndLeavesEachOnScreenToBeRead) {
  wl::test::Game g;
  g.Load("Tutor");
  wl::app::StartAutoplay(g.engine());
  auto* words = g.engine().FindObjectOfType<TutorWordsController>();
  ASSERT_TRUE(words);
  g.Steps(1);
  ASSERT_TRUE(words->wordsText);

  struct Shown {
    std::string text;
    double seconds = 0;  ///< on screen, the panel showing
  };
  std::vector<Shown> shown{{words->wordsText->text}};
  const double dt = g.engine().time().fixedDeltaTime;
  const bool done = g.Until(
      [&] {
        const std::string& now = words->wordsText->text;
        if (now != shown.back().text) shown.push_back({now});
        if (words->gameObject().activeInHierarchy()) shown.back().seconds += dt;
        return words->wordsNumber == 20 && !words->nextSign->activeSelf();
      },
      60);
  ASSERT_TRUE(done) << "stuck at line " << words->wordsNumber << ": " << words->wordsText->text;

  ASSERT_EQ(shown.size(), 21u) << "the greeting and twenty lines";
  EXPECT_EQ(shown.front().text, TutorWordsController::kGreeting);
  EXPECT_NE(shown.back().text.find("恭喜您完成了新手教学"), std::string::npos) << shown.back().text;
  for (size_t i = 0; i + 1 < shown.size(); ++i)
    EXPECT_GE(shown[i].seconds, wl::app::TutorPlay::kReadSeconds - 0.05) << "line " << i << ": " << shown[i].text;
  const auto record = AchievementListRecorder::FromJson(g.store().GetString(StoredKeys::AchievementListRecorder));
  ASSERT_TRUE(record);
  EXPECT_TRUE(record->Has("ApeManCard"));
  for (const std::string& m : g.log) ADD_FAILURE() << m;
}

}  // namespace
