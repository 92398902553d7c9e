// The finders as the shipped levels place them: the egg and the daily gem
// card float where a walk passes under them and a jump takes them, clear of
// the pits; the yellow-hat boy stands behind the start, where the course's
// way never leads; the nurse's button sits in the HUD, grouped with its click
// counter; and every finder finds what it refers to in the level.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Physics.h"
#include "fixture/GameFixture.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"
#include "game/progress/NurseButtonController.h"
#include "game/progress/YellowHatBoyComeOnStageController.h"

namespace {

TEST(FinderPlacement, BothLevelsPlaceEveryFinderWhereAPlayerCanFindItAndTheWalkDoesNot) {
  for (const char* level : {"Level1", "Level2"}) {
    SCOPED_TRACE(level);
    wl::test::Game g;
    g.Load(level);
    g.Steps(2);
    auto* player = PlayerChooser::ChoosePlayer(g.engine())->GetComponent<PlayerController>();
    ASSERT_TRUE(player);
    const wl::Rect body = player->gameObject().GetComponent<wl::BoxCollider>()->bounds();
    const float top = body.y + body.h, startX = player->transform().position().x;
    // The highest the character's top gets in a jump from standing.
    const float jumpSpeed = player->jumpForce * g.engine().time().fixedDeltaTime / player->body->mass();
    const float g4 = -g.engine().Get<wl::Physics>().gravity().y * player->body->gravityScale();
    const float reach = top + jumpSpeed * jumpSpeed / (2 * g4);
    std::vector<float> pits;
    for (wl::GameObject* o : g.engine().objects())
      if (o->name().rfind("Pit", 0) == 0 && !o->parent()) pits.push_back(o->transform().position().x);
    ASSERT_FALSE(pits.empty());

    for (const char* name : {"Finders/ColoredEgg", "Finders/TenGemsPerDay"}) {
      SCOPED_TRACE(name);
      wl::GameObject* o = g.engine().Find(name);
      ASSERT_TRUE(o);
      auto* c = o->GetComponent<wl::CircleCollider>();
      ASSERT_TRUE(c && c->isTrigger());
      const wl::Vec2 at = o->transform().position();
      EXPECT_GT(at.y - c->radius(), top + 0.2f) << "above a walking character";
      EXPECT_LT(at.y - c->radius(), reach - 0.3f) << "within a jump";
      for (float p : pits) EXPECT_GT(std::abs(at.x - p), 4) << "the jump for it lands clear of the pit at " << p;
    }

    auto* boy = g.Get<YellowHatBoyComeOnStageController>("Finders/YellowHatBoy");
    ASSERT_TRUE(boy);
    EXPECT_LT(boy->transform().position().x, startX - 5) << "behind the start";
    EXPECT_GT(boy->transform().position().x, g.engine().Find("StartWall")->transform().position().x + 1);
    EXPECT_TRUE(boy->planeController && boy->didNotPlayButtonController && boy->foundButton);
    EXPECT_FALSE(boy->foundButton->activeSelf());

    auto* nurse = g.Get<NurseButtonController>("HUDCanvas/NurseUI/NurseButton");
    ASSERT_TRUE(nurse);
    EXPECT_TRUE(nurse->clickTimesText && nurse->clickTimesBG);
    EXPECT_EQ(nurse->clickTimesBG->parent(), nurse->gameObject().parent()) << "one group, which goes once she is found";
    for (const std::string& m : g.log) ADD_FAILURE() << m;
  }
}

}  // namespace
