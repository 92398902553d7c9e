// The StartScreen scene file as shipped: what the game needs it to hold, and
// every button in it wired to something that answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Launch.h"
#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/UI.h"
#include "game/channel/ChannelKit.h"
#include "game/progress/Global.h"

namespace wl::test {
namespace {

TEST(StartScreenSceneTest, GlobalComesFirstAndTheAchievementSoundIsThere) {
  Launched l;
  const auto doc = l.engine().Get<Assets>().ReadJson("scenes/StartScreen.json");
  ASSERT_FALSE(doc["objects"].empty());
  EXPECT_EQ(doc["objects"][0]["components"][0]["type"], "Global") << "everything else reads what Global sets";
  l.StartScreen();
  EXPECT_EQ(app::DefaultScene(l.engine()), std::string("StartScreen"));
  GameObject* sound = l.game.Find("AchievementSound");
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(Global::AchievementSound.get(), sound->GetComponent<AudioSource>());
  EXPECT_EQ(Global::PackageName, "com.norq.windloft.android");
}

TEST(StartScreenSceneTest, AFreshInstallStoresItsGemsAndTodaysFirstLogin) {
  Launched l;
  l.game.SetDate(2027, 1, 5);
  l.StartScreen();
  EXPECT_EQ(l.game.store().GetInt("GemNumber", -1), 3);
  EXPECT_EQ(l.game.store().GetString("PreviousLoginDate"), "2027:01:05");
  EXPECT_EQ(l.game.store().GetInt("TodayLoginTimes"), 1);
  EXPECT_EQ(l.game.Get<Text>("StartCanvas/MainCanvas/GemPanel/Number")->text, "X 3");
}

TEST(StartScreenSceneTest, EveryButtonAnswersItsBinding) {
  std::vector<std::string> paths;
  {
    Launched l;
    l.StartScreen();
    for (GameObject* o : l.engine().objects()) {
      if (!o->GetComponent<Button>()) continue;
      std::string path = o->name();
      for (Transform* t = o->transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
      paths.push_back(path);
    }
  }
  ASSERT_GE(paths.size(), 14u);
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    Launched l("com.norq.windloft.vivo");
    l.StartScreen();
    GameObject* o = l.game.Find(path);
    ASSERT_NE(o, nullptr);
    // Panels that hide the button are opened the way the player opens them.
    for (Transform* t = &o->transform(); t; t = t->parent()) t->gameObject().SetActive(true);
    l.game.Steps(1);
    // The achievements frame waits off screen until its tab slides it in.
    if (path.find("AchievementsFrame/") != std::string::npos) {
      ASSERT_TRUE(l.game.Click("AchievementsToggle"));
      l.game.Seconds(1);
    }
    EXPECT_TRUE(l.game.Click(path));
    l.game.Steps(1);
    for (const std::string& m : l.game.log) EXPECT_EQ(m.find("UI binding"), std::string::npos) << m;
  }
}

}  // namespace
}  // namespace wl::test
