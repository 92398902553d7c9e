// The main camera's framing on the real levels: an ordinary jump leaves the
// view still, a fall into a pit is not followed, a throw is, and the second
// level keeps its lower camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/Launch.h"
#include "engine/Camera.h"
#include "fixture/GameFixture.h"
#include "game/player/CameraFollow.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"
#include "game/progress/StoredKeys.h"

namespace {

using wl::test::Game;

struct LevelRun {
  Game g;
  PlayerController* pc = nullptr;
  wl::GameObject* camera = nullptr;
  CameraFollow* follow = nullptr;

  explicit LevelRun(const std::string& scene, const std::string& character = "GreenHatBoy") : g(3) {
    g.store().SetString(StoredKeys::ChoosenPlayer, character);
    wl::app::LoadProgressBefore(g.engine(), scene);
    g.Load(scene);
    wl::GameObject* player = PlayerChooser::ChoosePlayer(g.engine());
    pc = player ? player->GetComponent<PlayerController>() : nullptr;
    camera = player ? player->GetChild(0) : nullptr;
    follow = camera ? camera->GetComponent<CameraFollow>() : nullptr;
  }
  bool Ready() const { return pc && camera && follow; }
  float CameraY() const { return camera->transform().position().y; }
  float CharacterY() const { return pc->transform().position().y; }
  /// Released by the countdown and standing.
  bool Standing() { return g.Until([&] { return !pc->onForcedIdleState && pc->onGround; }, 6); }
};

TEST(CameraFollow, AnOrdinaryJumpLeavesTheViewStill) {
  for (const char* who : {"GreenHatBoy", "ApeMan"}) {
    SCOPED_TRACE(who);
    LevelRun r("Level1", who);
    ASSERT_TRUE(r.Ready());
    ASSERT_TRUE(r.Standing());
    r.g.Seconds(0.5);
    const float y0 = r.CameraY(), ground = r.CharacterY();
    r.pc->Jump();
    float top = ground, moved = 0;
    for (int i = 0; i < 150; ++i) {
      r.g.Steps(1);
      top = std::max(top, r.CharacterY());
      moved = std::max(moved, std::abs(r.CameraY() - y0));
    }
    EXPECT_GT(top - ground, 0.8f * r.follow->OrdinaryJumpHeight());  // it did jump
    EXPECT_LT(moved, 0.01f);
    // The horizontal follow stays exact.
    EXPECT_FLOAT_EQ(r.camera->transform().position().x - r.pc->transform().position().x,
                    r.camera->transform().localPosition().x);
  }
}

TEST(CameraFollow, AFallIntoAPitIsNotFollowed) {
  LevelRun r("Level1");
  ASSERT_TRUE(r.Ready());
  ASSERT_TRUE(r.Standing());
  wl::GameObject* pit = r.g.Find("Pit1");
  ASSERT_NE(pit, nullptr);
  r.g.Seconds(0.5);
  const float y0 = r.CameraY(), stand = r.CharacterY();
  // Drop the character into the pit's hole from standing height.
  r.pc->transform().SetPosition({pit->transform().position().x, r.CharacterY()});
  float moved = 0, lowest = r.CharacterY();
  ASSERT_TRUE(r.g.Until([&] {
    moved = std::max(moved, std::abs(r.CameraY() - y0));
    lowest = std::min(lowest, r.CharacterY());
    return r.pc->onDeadState;
  }, 5));
  r.g.Seconds(1);  // dead in the pit: still nothing to follow
  moved = std::max(moved, std::abs(r.CameraY() - y0));
  EXPECT_LT(lowest, stand - 0.3f);  // it fell
  EXPECT_LT(moved, 0.01f);
}

TEST(CameraFollow, AThrowHigherThanAJumpIsFollowedAndTheCharacterStaysInView) {
  LevelRun r("Level1");
  ASSERT_TRUE(r.Ready());
  ASSERT_TRUE(r.Standing());
  r.g.Seconds(0.5);
  const float y0 = r.CameraY();
  const auto* cam = r.camera->GetComponent<wl::Camera>();
  ASSERT_NE(cam, nullptr);
  r.pc->body->SetVelocity({0, 24});  // some eight units up
  float highestCamera = y0, worstTop = -1e9f;
  for (int i = 0; i < 200; ++i) {
    r.g.Steps(1);
    highestCamera = std::max(highestCamera, r.CameraY());
    // The character's head (about half a unit above its origin) below the view's top.
    worstTop = std::max(worstTop, r.CharacterY() + 0.6f - (r.CameraY() + cam->halfHeight()));
  }
  EXPECT_GT(highestCamera - y0, 3.f);
  EXPECT_LT(worstTop, 0.f);
  // Back on the ground the view settles where it was.
  ASSERT_TRUE(r.g.Until([&] { return r.pc->onGround; }, 5));
  r.g.Seconds(2);
  EXPECT_NEAR(r.CameraY(), y0, 0.02f);
}

// Level2's scene raises its cameras by what its corrector takes off again:
// framed on a standing character, both levels show it the same way.
TEST(CameraFollow, TheSecondLevelKeepsItsCorrectedCamera) {
  float above[2];
  int i = 0;
  for (const char* scene : {"Level1", "Level2"}) {
    LevelRun r(scene);
    ASSERT_TRUE(r.Ready());
    ASSERT_TRUE(r.Standing());
    r.g.Seconds(1);
    above[i++] = r.CameraY() - r.CharacterY();
  }
  EXPECT_NEAR(above[0], 2.4f, 1e-3f);
  EXPECT_NEAR(above[1], 2.4f, 1e-3f);
}

}  // namespace
