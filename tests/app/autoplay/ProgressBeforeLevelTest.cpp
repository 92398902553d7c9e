// A level started directly (--scene Level1) finds the progress a launch
// through the start screen would have loaded, and nothing stored is replaced
// by a default.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "app/Launch.h"
#include "app/autoplay/PlayWatcher.h"
#include "engine/Ads.h"
#include "engine/Analytics.h"
#include "engine/Assets.h"
#include "fixture/GameFixture.h"
#include "game/channel/AdsController.h"
#include "game/channel/AnalyticsController.h"
#include "game/channel/AndroidProxy.h"
#include "game/channel/ChannelKit.h"
#include "game/player/PlayerController.h"
#include "game/progress/AchievementListRecorder.h"
#include "game/progress/GemController.h"
#include "game/progress/Global.h"
#include "game/progress/StoredKeys.h"

namespace {

using wl::test::Game;

// Compared as a whole string, so the order of the keys and the spacing count too. The two arrays
// run in parallel, and here newCardNumber equals the number of true entries: 2.
constexpr const char* kInitialCards =
    R"({"cardsName":["NoAchievementCard","FakeNewManCard"],"cardsClickable":[true,true],"newCardNumber":2})";
// Differs from the initial list in every field, so a default written over it cannot go unnoticed;
// one true entry, hence newCardNumber 1.
constexpr const char* kLaterCards =
    R"({"cardsName":["ApeManCard","TenGemsPerDayCard"],"cardsClickable":[false,true],"newCardNumber":1})";
constexpr const char* kTwoCharacters = R"({"charactorsName":["GreenHatBoy","ApeMan"]})";

TEST(ProgressBeforeLevel, StoredProgressIsLoadedAndLeftAsItWas) {
  Game g;
  g.SetDate(2026, 12, 17);
  g.store().SetInt(StoredKeys::GemNumber, 7);
  g.store().SetString(StoredKeys::AchievementListRecorder, kLaterCards);
  g.store().SetString(StoredKeys::CharactorsActive, kTwoCharacters);
  g.store().SetString(StoredKeys::ChoosenPlayer, "ApeMan");
  // The same day as the date set above, so the stored count of 2 goes on to 3.
  g.store().SetString(StoredKeys::PreviousLoginDate, "2026:12:17");
  g.store().SetInt(StoredKeys::TodayLoginTimes, 2);

  // No scene is loaded in this test, so everything checked below is the work of this call alone.
  wl::app::LoadProgressBefore(g.engine(), "Level1");

  EXPECT_EQ(GemController::Number, 7);
  EXPECT_EQ(Global::TodayLoginTimes, 3);  // this launch counts as a login
  EXPECT_EQ(Global::PackageName, g.platform().build().PackageName());
  EXPECT_EQ(g.store().GetInt(StoredKeys::GemNumber), 7);
  EXPECT_EQ(g.store().GetString(StoredKeys::AchievementListRecorder), kLaterCards);
  EXPECT_EQ(g.store().GetString(StoredKeys::CharactorsActive), kTwoCharacters);
  EXPECT_EQ(g.store().GetString(StoredKeys::ChoosenPlayer), "ApeMan");
  // Of the stored values checked here this is the only one that may change; the others must come
  // back exactly as they were written.
  EXPECT_EQ(g.store().GetInt(StoredKeys::TodayLoginTimes), 3);
}

TEST(ProgressBeforeLevel, FirstLaunchStoresWhatTheStartScreenWould) {
  // A first visit of the start screen, as the player has it...
  std::map<std::string, int> menuInts;
  std::map<std::string, std::string> menuStrings;
  {
    // The inner scope ends this Game before the next one begins, as GemController and Global keep
    // their values in statics that two live games would share. The settings are copied out because
    // the store belongs to the Game.
    Game menu;
    menu.SetDate(2027, 1, 5);
    menu.Load("StartScreen");
    menu.Steps(2);
    menuInts = menu.store().ints();
    menuStrings = menu.store().strings();
  }
  // Without these two checks a start screen that stored nothing would leave empty maps, and the
  // comparison at the end could pass without proving anything.
  ASSERT_TRUE(menuStrings.count(StoredKeys::CharactorsActive));
  ASSERT_TRUE(menuStrings.count(StoredKeys::ChoosenPlayer));
  // ... and a first launch straight into a level leave the same settings.
  Game g;
  // The same date as in the first run, so that a stored login date cannot make the two sets of
  // strings differ.
  g.SetDate(2027, 1, 5);
  wl::app::LoadProgressBefore(g.engine(), "Level2");
  EXPECT_EQ(GemController::Number, 3);
  EXPECT_EQ(Global::TodayLoginTimes, 1);
  EXPECT_EQ(g.store().GetString(StoredKeys::AchievementListRecorder), kInitialCards);
  // Whole maps are compared, so a key too many on either side fails just as a wrong value does.
  EXPECT_EQ(g.store().ints(), menuInts);
  EXPECT_EQ(g.store().strings(), menuStrings);
}

TEST(ProgressBeforeLevel, TheStartScreenLoadsForItself) {
  Game g;
  // With 7 in the store, a Number of 0 afterwards shows that the call read nothing for the start
  // screen; the missing keys show that it wrote no defaults either.
  g.store().SetInt(StoredKeys::GemNumber, 7);
  wl::app::LoadProgressBefore(g.engine(), "StartScreen");
  EXPECT_EQ(GemController::Number, 0);
  EXPECT_EQ(Global::TodayLoginTimes, 0);
  EXPECT_FALSE(g.store().HasKey(StoredKeys::AchievementListRecorder));
  EXPECT_FALSE(g.store().HasKey(StoredKeys::TodayLoginTimes));
}

TEST(ProgressBeforeLevel, UnreadableValuesAreKeptAndNamed) {
  Game g;
  // Text under a key that is otherwise read as an integer, and below it a card list cut off in the
  // middle of its array: two ways for a value to be unreadable.
  g.store().SetString(StoredKeys::GemNumber, "seven");
  g.store().SetString(StoredKeys::AchievementListRecorder, "{\"cardsName\":[");
  wl::app::LoadProgressBefore(g.engine(), "Level1");

  // The count plays on from the first launch's, and the odd text stays where it was.
  EXPECT_EQ(GemController::Number, 3);
  EXPECT_EQ(g.store().GetString(StoredKeys::GemNumber), "seven");
  // The broken card list is copied aside before a new one is stored.
  EXPECT_EQ(g.store().GetString(std::string(StoredKeys::AchievementListRecorder) + ".unreadable"),
            "{\"cardsName\":[");
  EXPECT_EQ(g.store().GetString(StoredKeys::AchievementListRecorder), kInitialCards);
  bool gemNamed = false, cardsNamed = false;
  for (const std::string& m : g.log) {
    // The key and the store's path must stand in the same message, so that one line of the log
    // tells what is wrong and where. The flags gather over the whole log, so the order of messages
    // does not matter.
    gemNamed = gemNamed || (m.find("\"GemNumber\"") != std::string::npos && m.find(g.store().FilePath()) != std::string::npos);
    cardsNamed = cardsNamed || m.find("\"AchievementListRecorder\"") != std::string::npos;
  }
  EXPECT_TRUE(gemNamed);
  EXPECT_TRUE(cardsNamed);
}

// Counts objects, not components. Those already marked for destruction are left out, since they
// can still be listed and would make a discarded copy look alive.
template <class T> int Count(wl::Engine& e) {
  int n = 0;
  for (wl::GameObject* o : e.objects())
    if (!o->destroyRequested() && o->GetComponent<T>()) ++n;
  return n;
}

// The objects that outlive scenes, by their names in their file.
std::vector<std::string> KeptObjects(wl::Engine& e) {
  std::vector<std::string> names;
  const nlohmann::ordered_json doc = e.Get<wl::Assets>().ReadJson(wl::app::kKeptObjectsFile);
  // The names keep the order of the file, and the test below relies on it when it takes the first
  // as the reporter. A missing "objects" or "name" throws instead of giving a shorter list.
  for (const auto& o : doc.at("objects")) names.push_back(o.at("name"));
  return names;
}

TEST(ProgressBeforeLevel, TheStartScreensKeptObjectsAreThereForALevelStartedDirectly) {
  wl::test::Launched l("com.norq.windloft.tt");
  Game& g = l.game;
  wl::app::LoadProgressBefore(g.engine(), "Level1");
  g.Load("Level1");
  g.Steps(2);

  const std::vector<std::string> names = KeptObjects(g.engine());
  // Keeps the loop from passing over an empty list and makes names[0] valid further down.
  ASSERT_EQ(names.size(), 3u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    wl::GameObject* o = g.Find(name);
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->keptOnLoad());
  }
  EXPECT_EQ(AnalyticsController::TheFirstObject.get(), g.Find(names[0]));
  EXPECT_EQ(l.analytics().channel(), "TapTap");
  EXPECT_TRUE(l.videos().initialized());
  EXPECT_EQ(AndroidProxy::instance->name(), AndroidProxy::kObjectName);
  // The level counts as played although the reporter started in it.
  EXPECT_TRUE(AnalyticsController::GamePlayed);

  // Back on the start screen its own copies give way to the kept ones.
  g.Load("StartScreen");
  g.Steps(2);
  EXPECT_EQ(Count<AnalyticsController>(g.engine()), 1);
  EXPECT_EQ(Count<AdsController>(g.engine()), 1);
  EXPECT_EQ(Count<AndroidProxy>(g.engine()), 1);
  // Still one call after two scenes: the start screen's own copy must go before it sets the videos
  // up a second time.
  EXPECT_EQ(l.videos().initializeCalls(), 1);
  EXPECT_TRUE(AnalyticsController::GamePlayed);
  // Passing true brings in the session events, which the plain call leaves out. A single
  // session_start shows that the second reporter opened no session of its own.
  EXPECT_EQ(l.Events(true), std::vector<std::string>{"session_start"});
}

TEST(ProgressBeforeLevel, OutsideTheSdkChannelsTheAdvertisingSetUpGoes) {
  wl::test::Launched l("com.norq.windloft.m4399");
  Game& g = l.game;
  wl::app::LoadProgressBefore(g.engine(), "Level2");
  g.Load("Level2");
  g.Steps(2);
  // Only the advertising object goes; the proxy and the reporter from the same file must stay.
  EXPECT_EQ(Count<AdsController>(g.engine()), 0);
  EXPECT_EQ(Count<AndroidProxy>(g.engine()), 1);
  EXPECT_EQ(Count<AnalyticsController>(g.engine()), 1);
  EXPECT_NE(AndroidProxy::joM4399, nullptr);
  EXPECT_FALSE(l.videos().initialized());
  EXPECT_EQ(l.analytics().channel(), "M4399");
}

TEST(ProgressBeforeLevel, TheQuitOfALevelStartedDirectlyReportsItsDeaths) {
  // The two sides of the limit: 2 deaths must report nothing, 3 exactly one event.
  for (int deaths : {2, 3}) {
    SCOPED_TRACE(deaths);
    wl::test::Launched l;
    Game& g = l.game;
    wl::app::LoadProgressBefore(g.engine(), "Level1");
    g.Load("Level1");
    g.Steps(2);
    PlayerController* c = g.engine().FindObjectOfType<PlayerController>();
    ASSERT_NE(c, nullptr);
    for (int i = 0; i < deaths; ++i) {
      c->Dead();
      g.Steps(1);
      // Brings the character back so that the next Dead call meets a living one and counts as a
      // new death.
      c->Rebirth();
      g.Steps(1);
    }
    g.engine().NotifyQuit();
    std::vector<std::string> expected;
    if (deaths >= 3) expected.push_back("退出时死亡次数大于等于3的次数");
    EXPECT_EQ(l.Events(), expected);
    EXPECT_EQ(l.Events(true).back(), "session_end");
  }
}

TEST(ProgressBeforeLevel, ABrokenKeptObjectsFileIsNamedAndTheLevelRunsWithoutItsObjects) {
  // The shipped assets, with a kept-objects file whose reporter has a field it does not know.
  Game g;
  namespace fs = std::filesystem;
  // Taken before SetRoot below, after which root() would no longer lead to the shipped files.
  const fs::path shipped = g.engine().Get<wl::Assets>().root();
  const fs::path assets = fs::path(g.dataDir()) / "assets";
  // An ofstream creates no folders, so they have to exist before the file is written. The scenes
  // folder is a real one, not a link, which keeps the broken file out of the shipped assets.
  fs::create_directories(assets / "scenes" / "parts");
  for (const auto& e : fs::directory_iterator(shipped))
    if (e.path().filename() != "scenes") fs::create_directory_symlink(fs::absolute(e.path()), assets / e.path().filename());
  // The targets are made absolute because a relative one would be resolved from the link's own
  // folder.
  fs::create_symlink(fs::absolute(shipped / "scenes" / "Level1.json"), assets / "scenes" / "Level1.json");
  // The unnamed stream closes at the end of this statement, so the file is complete before
  // anything reads it.
  std::ofstream(assets / wl::app::kKeptObjectsFile)
      << R"({"objects":[{"name":"AnalyticsController","components":[{"type":"AnalyticsController","channel":"x"}]},)"
      << R"({"name":"AndroidProxy","components":[{"type":"AndroidProxy"}]}]})";
  g.engine().Get<wl::Assets>().SetRoot(assets);

  wl::app::LoadProgressBefore(g.engine(), "Level1");
  g.Load("Level1");
  g.Steps(2);
  EXPECT_EQ(Count<AnalyticsController>(g.engine()), 0);
  // The proxy's own entry has nothing wrong with it, yet it is not built either: one bad object
  // refuses the whole file.
  EXPECT_EQ(Count<AndroidProxy>(g.engine()), 0);
  EXPECT_FALSE(AndroidProxy::instance);
  bool named = false;
  for (const std::string& m : g.log)
    named = named || (m.find(wl::app::kKeptObjectsFile) != std::string::npos && m.find("channel") != std::string::npos);
  EXPECT_TRUE(named) << ::testing::PrintToString(g.log);
  EXPECT_NE(wl::app::PlayWatcher::FindCharacter(g.engine()), nullptr);
}

TEST(ProgressBeforeLevel, TheStartScreenAndALevelStartedDirectlyBuildTheSameKeptObjects) {
  // Whichever way the run starts, the objects that outlive scenes are the
  // same ones, from one file: the start screen's come through its include.
  auto kept = [](bool throughTheStartScreen) {
    wl::test::Launched l("com.norq.windloft.tt");
    Game& g = l.game;
    if (throughTheStartScreen) {
      l.StartScreen();
    } else {
      wl::app::LoadProgressBefore(g.engine(), "Level1");
      g.Load("Level1");
      g.Steps(2);
    }
    std::map<std::string, int> count;  // kept objects by name, of those in the file
    // Starting each name at 0 makes an object that was never built show up as 0 instead of
    // dropping out of the map.
    for (const std::string& name : KeptObjects(g.engine())) count[name] = 0;
    for (wl::GameObject* o : g.engine().objects())
      if (!o->destroyRequested() && o->keptOnLoad() && count.count(o->name())) ++count[o->name()];
    return count;
  };
  const std::map<std::string, int> viaStart = kept(true);
  EXPECT_EQ(viaStart, kept(false));
  // Equality alone would also hold if both ways built none or two of an object, so each count must
  // be 1 as well.
  for (const auto& [name, n] : viaStart) EXPECT_EQ(n, 1) << name;
}

}  // namespace
