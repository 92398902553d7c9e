// The chooser activates the stored character; lookups then find it by its tag.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/Platform.h"
#include "game/player/PlayerChooser.h"

namespace {

struct ChooserCase {
  const char* stored;  // nullptr: no stored choice
  int active;          // the child expected active; 0 is the one the scene has active
};

TEST(PlayerChooser, ActivatesTheStoredCharacterAndLeavesTheSceneAloneOtherwise) {
  // The number is the child's index in creation order, so "ApeMan" expects child 1 on and child 0
  // switched off. Names match exactly: "greenhatboy" and "Nobody" change nothing.
  const ChooserCase cases[] = {{nullptr, 0},      {"GreenHatBoy", 0}, {"ApeMan", 1}, {"YellowHatBoy", 2},
                               {"WhiteNurse", 3}, {"ColoredEgg", 4},  {"", 0},     {"greenhatboy", 0},
                               {"Nobody", 0}};
  for (const ChooserCase& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(none)");
    // PlayerChooser::player is static and would otherwise carry over from the previous case.
    wl::ResetProcessStatics();
    wl::Engine engine;
    // The choice is stored before the scene loads, because the chooser is added during the load.
    if (c.stored) engine.Get<wl::Platform>().store().SetString("ChoosenPlayer", c.stored);
    wl::GameObject* children[5] = {};
    engine.RegisterScene("Level1", [&](wl::Engine& e) {
      wl::GameObject& chooser = e.CreateObject("PlayerChooser");
      for (int i = 0; i < 5; ++i) {
        children[i] = &e.CreateObject("Character" + std::to_string(i), &chooser);
        // All five carry the tag, so the lookup has to go by which one is active.
        children[i]->SetTag("Player");
        children[i]->SetActive(i == 0);
      }
      // Added after the children, so all five exist by then.
      chooser.AddComponent<PlayerChooser>();
    });
    engine.LoadSceneNow("Level1");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(children[i]->activeSelf(), i == c.active) << i;
    EXPECT_EQ(PlayerChooser::ChoosePlayer(engine), children[c.active]);
    EXPECT_EQ(PlayerChooser::player.get(), children[c.active]);
  }
}

TEST(PlayerChooser, FindsNothingWhenNoActiveObjectIsTaggedPlayer) {
  wl::ResetProcessStatics();
  wl::Engine engine;
  engine.CreateObject("Someone");
  EXPECT_EQ(PlayerChooser::ChoosePlayer(engine), nullptr);
  // The failed lookup must leave the static reference empty too.
  EXPECT_FALSE(PlayerChooser::player);
}

}  // namespace
