// The settings panel as a player meets it on the start screen and on the pause panel:
// the two volumes and a rebound key are kept across a restart and an achievements reset,
// the key being chosen does nothing else, and a key in use elsewhere is refused.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Store.h"
#include "engine/UI.h"
#include "fixture/GameFixture.h"
#include "game/menus/PlayerSettings.h"
#include "game/menus/SettingsCanvasController.h"
#include "game/progress/AchievementsAndHighscoresController.h"
#include "game/progress/Global.h"

namespace wl::test {
namespace {

constexpr const char* kWindow = "StartCanvas/SettingsCanvas/Window";

std::string TextOf(Game& g, const std::string& path) {
  auto* t = g.Get<Text>(path);
  return t ? t->text : "<no text at " + path + ">";
}

void Tap(Game& g, const char* key) {
  g.engine().Get<Input>().KeyDown(key);
  g.Steps(1);
  g.engine().Get<Input>().KeyUp(key);
  g.Steps(1);
}

// Opens the start screen's panel, turns music down twice and effects once, and gives
// jumping the K key.
void ChangeSome(Game& g) {
  g.Load("StartScreen");
  g.Steps(2);
  ASSERT_FALSE(g.Find(kWindow)->activeSelf());
  ASSERT_TRUE(g.Click("SettingsButton"));
  g.Steps(1);
  ASSERT_TRUE(g.Find(kWindow)->activeSelf());
  EXPECT_EQ(TextOf(g, "StartCanvas/SettingsCanvas/Window/Frame/MusicValue"), "80%");
  EXPECT_EQ(TextOf(g, "StartCanvas/SettingsCanvas/Window/Frame/JumpKey/Value"), "空格 / W / ↑");
  g.Click("MusicDown");
  g.Click("MusicDown");
  g.Click("EffectsDown");
  ASSERT_TRUE(g.Click("JumpKey"));
  g.Steps(1);
  EXPECT_FALSE(TextOf(g, "StartCanvas/SettingsCanvas/Window/Frame/Hint").empty()) << "asks for a key";
  Tap(g, "K");
}

TEST(Settings, VolumesAndAReboundKeySurviveARestartAndTheAchievementsReset) {
  Game a;
  ChangeSome(a);
  EXPECT_EQ(TextOf(a, "StartCanvas/SettingsCanvas/Window/Frame/MusicValue"), "60%");
  EXPECT_EQ(TextOf(a, "StartCanvas/SettingsCanvas/Window/Frame/EffectsValue"), "90%");
  EXPECT_EQ(TextOf(a, "StartCanvas/SettingsCanvas/Window/Frame/JumpKey/Value"), "K");
  EXPECT_FLOAT_EQ(a.engine().Get<Audio>().musicVolume(), 0.6f);
  EXPECT_FLOAT_EQ(a.engine().Get<Audio>().effectsVolume(), 0.9f);
  EXPECT_EQ(a.store().GetInt("MusicVolume", -1), 60);
  EXPECT_EQ(a.store().GetInt("EffectsVolume", -1), 90);
  EXPECT_EQ(a.store().GetString("KeyJump"), "K");

  // The achievements reset takes the progress and leaves the settings.
  a.Get<AchievementsAndHighscoresController>("StartCanvas/AchievementsFrame")->ResetAchievements();
  EXPECT_FALSE(a.store().HasKey("GemNumber"));
  EXPECT_EQ(a.store().GetInt("MusicVolume", -1), 60);
  EXPECT_EQ(a.store().GetInt("EffectsVolume", -1), 90);
  EXPECT_EQ(a.store().GetString("KeyJump"), "K");

  // A restart: a new engine on the same data folder (the first lets go of it).
  Game b;
  const std::string kept = a.dataDir();
  a.platform().SetStore(std::make_unique<Store>(b.dataDir(), [](const std::string&) {}));
  b.platform().SetStore(std::make_unique<Store>(kept, [](const std::string&) {}));
  EXPECT_FLOAT_EQ(b.engine().Get<Audio>().musicVolume(), 1.0f) << "nothing applied before the start screen";
  b.Load("StartScreen");
  b.Steps(2);
  EXPECT_FLOAT_EQ(b.engine().Get<Audio>().musicVolume(), 0.6f);
  EXPECT_FLOAT_EQ(b.engine().Get<Audio>().effectsVolume(), 0.9f);
  EXPECT_EQ(b.engine().Get<Input>().ReboundKey("jump"), "K");
  EXPECT_TRUE(Global::SoundEnabled) << "the sound switch is never kept";

  // In the level the jump button answers to K and says so.
  b.Load("Level1");
  b.Steps(2);
  EXPECT_EQ(TextOf(b, "HUDCanvas/Jump/KeyLabel"), "K");
  EXPECT_EQ(TextOf(b, "HUDCanvas/Blow/KeyLabel"), "J / 回车");
}

TEST(Settings, AKeyInUseIsRefusedAndTheChosenKeyDoesNothingElse) {
  Game g;
  ChangeSome(g);
  // Blowing cannot take K, which jumping has now; W, one of jumping's built-in keys, is
  // free again, since jumping answers to K alone.
  g.Click("BlowKey");
  g.Steps(1);
  Tap(g, "K");
  EXPECT_EQ(TextOf(g, "StartCanvas/SettingsCanvas/Window/Frame/BlowKey/Value"), "J / 回车");
  EXPECT_NE(TextOf(g, "StartCanvas/SettingsCanvas/Window/Frame/Hint"), "");
  EXPECT_FALSE(g.store().HasKey("KeyBlow"));
  g.Click("BlowKey");
  g.Steps(1);
  Tap(g, "W");
  EXPECT_EQ(g.store().GetString("KeyBlow"), "W");
  g.Click("PauseKey");
  g.Steps(1);
  Tap(g, "F11");
  EXPECT_FALSE(g.store().HasKey("KeyPause")) << "fullscreen stays the game's";

  // The reset of the keys brings the built-in ones back and forgets the stored ones.
  g.Click("ResetKeys");
  EXPECT_FALSE(g.store().HasKey("KeyJump"));
  EXPECT_FALSE(g.store().HasKey("KeyBlow"));
  EXPECT_EQ(g.engine().Get<Input>().ReboundKey("jump"), "");

  // Volumes stop at their ends.
  for (int i = 0; i < 12; ++i) g.Click("MusicDown");
  EXPECT_EQ(g.store().GetInt("MusicVolume", -1), 0);
  for (int i = 0; i < 12; ++i) g.Click("MusicUp");
  EXPECT_EQ(g.store().GetInt("MusicVolume", -1), 100);

  // The sound switch here is the main menu's: off here, off there.
  g.Click("StartCanvas/SettingsCanvas/Window/Frame/SoundButton");
  EXPECT_FALSE(Global::SoundEnabled);
  EXPECT_TRUE(g.engine().Get<Audio>().pause());
  g.Click("SettingsBack");
  EXPECT_FALSE(g.Find(kWindow)->activeSelf());
  EXPECT_EQ(g.Get<Image>("StartCanvas/MainCanvas/SoundButton")->sprite, "ui/sound_off.svg");
}

TEST(Settings, ThePausePanelsKeyPressWhileChoosingReachesNoButton) {
  Game g;
  g.Load("Level1");
  g.Steps(1);
  auto* panel = g.Find("PausePanel");
  ASSERT_NE(panel, nullptr);
  panel->SetActive(true);  // as the pause button opens it
  g.Steps(1);
  ASSERT_TRUE(g.Click("PausePanel/SettingsButton"));
  g.Steps(1);
  ASSERT_TRUE(g.Find("PausePanel/Settings/Window")->activeSelf());
  ASSERT_TRUE(g.Click("PausePanel/Settings/Window/Frame/PauseKey"));
  g.Steps(1);
  // Escape is the pause panel's own "back to the game" key: chosen here, it must not close it.
  Tap(g, "Escape");
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(g.store().GetString("KeyPause"), "Escape");
  EXPECT_EQ(TextOf(g, "PausePanel/Back/KeyLabel"), "Esc");
  // Then Q: the pause button and the panel's back button follow.
  ASSERT_TRUE(g.Click("PausePanel/Settings/Window/Frame/PauseKey"));
  g.Steps(1);
  Tap(g, "Q");
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(g.store().GetString("KeyPause"), "Q");
  EXPECT_EQ(TextOf(g, "PauseButton/KeyLabel"), "Q");
  EXPECT_EQ(TextOf(g, "PausePanel/Back/KeyLabel"), "Q");
}

}  // namespace
}  // namespace wl::test
