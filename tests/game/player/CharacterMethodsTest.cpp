// The characters' callable methods: a variant answers through the default
// character's table (the clips and bindings are shared), and a name calls the
// variant's own version where it has one.
#include <gtest/gtest.h>

#include "fixture/Level.h"
#include "game/player/PlayerColoredEggController.h"

namespace {

using namespace level_fixture;

TEST(CharacterMethods, ANameCallsTheVariantsOwnVersion) {
  // The egg jumps off the ground with less than the default force.
  Level level({.character = Character<PlayerColoredEggController>()});
  level.Step();
  level.Go();
  level.Step();
  ASSERT_TRUE(level.playerObject->SendMessage("Jump"));
  level.Step();
  EXPECT_NEAR(level.playerBody->velocity().y, (520 - 9.81f * 4) * 0.02f, 1e-3f);
}

}  // namespace
