// Figures of the camera's feel, printed, not asserted (run with
// --gtest_also_run_disabled_tests --gtest_filter='*CameraFigures*'):
// the view's vertical movement over a Level1 run of the built-in player, and
// the longest still stretch at the finish over seeds 1-10 of both levels.
// "before" is the camera as a rigid child of the character (its position
// less what the framing adds), "after" the framed camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/Launch.h"
#include "app/autoplay/Autoplayer.h"
#include "engine/Camera.h"
#include "fixture/GameFixture.h"
#include "game/plane/FinishHandler.h"
#include "game/player/CameraFollow.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"

namespace {

// Runs the built-in player through real levels and reads the camera after each step in two forms,
// with and without what CameraFollow adds, so one run yields both sets of figures. The first part
// counts vertical movement per frame on Level1. The second waits for the finish line, then times
// how long the picture stays unchanged until the plane goes inactive. In both, the previous
// frame's readings are compared first and replaced last.
constexpr float kPixelsPerUnit = 720.f / 10.f;
// At 72 pixels to a unit this is about 0.007 units; smaller moves in a frame count as still.
constexpr float kStillPixels = 0.5f;

struct Cam {
  wl::Vec2 before, after;
};

// A camera without CameraFollow gives the same position twice, so its before and after figures
// agree.
Cam Read(wl::GameObject& camera) {
  const auto* f = camera.GetComponent<CameraFollow>();
  const wl::Vec2 p = camera.transform().position();
  return {f ? p - f->added() : p, p};
}

// The view's centre is passed in rather than read from the camera, so the same lens can be tried
// at the before position, where no camera really stands. Only the point p counts, not the size of
// what is drawn there.
bool InView(const wl::Camera& cam, wl::Vec2 at, wl::Vec2 p) {
  return std::abs(p.x - at.x) < cam.halfWidth() && std::abs(p.y - at.y) < cam.halfHeight();
}

TEST(CameraFigures, DISABLED_Level1VerticalMovementAndStillFinishes) {
  {
    wl::test::Game g(1);
    wl::app::LoadProgressBefore(g.engine(), "Level1");
    g.Load("Level1");
    wl::app::StartAutoplay(g.engine());
    wl::GameObject* player = PlayerChooser::ChoosePlayer(g.engine());
    ASSERT_NE(player, nullptr);
    auto* pc = player->GetComponent<PlayerController>();
    wl::GameObject* camera = player->GetChild(0);
    Cam last = Read(*camera);
    float ground = pc->transform().position().y, lastGround = ground;
    float maxBefore = 0, maxAfter = 0;
    int frames = 0, sameGround = 0, movedBefore = 0, movedAfter = 0;
    for (int i = 0; i < 400 * 50 && !pc->onFinishLine; ++i) {
      g.Steps(1);
      // Keeps the last height stood on while in the air or dead, so a jump that lands where it
      // began counts as unchanged ground throughout.
      if (pc->onGround && !pc->onDeadState) ground = pc->transform().position().y;
      const Cam c = Read(*camera);
      const float db = std::abs(c.before.y - last.before.y) * kPixelsPerUnit;
      const float da = std::abs(c.after.y - last.after.y) * kPixelsPerUnit;
      // Skipped frames still update `last` below, so the first counted frame is compared with its
      // direct predecessor, not with one from before a death.
      if (!pc->onDeadState && !pc->onForcedIdleState) {
        ++frames;
        maxBefore = std::max(maxBefore, db);
        maxAfter = std::max(maxAfter, da);
        // Landing on a new height leaves out just the landing frame; later frames count again,
        // even if the view is still catching up.
        if (std::abs(ground - lastGround) < 0.05f) {
          ++sameGround;
          movedBefore += db > kStillPixels;
          movedAfter += da > kStillPixels;
        }
      }
      last = c;
      lastGround = ground;
    }
    std::printf("Level1 seed 1: %d frames in play, %d on an unchanged ground level\n", frames, sameGround);
    std::printf("  largest frame-to-frame vertical move: before %.1f px, after %.1f px\n", maxBefore, maxAfter);
    std::printf("  frames the view moves on an unchanged ground level: before %d (%.1f%%), after %d (%.1f%%)\n",
                movedBefore, 100.0 * movedBefore / std::max(1, sameGround), movedAfter,
                100.0 * movedAfter / std::max(1, sameGround));
  }
  for (const char* scene : {"Level1", "Level2"}) {
    float worstBefore = 0, worstAfter = 0;
    for (int seed = 1; seed <= 10; ++seed) {
      wl::test::Game g(seed);
      wl::app::LoadProgressBefore(g.engine(), scene);
      g.Load(scene);
      wl::app::StartAutoplay(g.engine());
      wl::GameObject* player = PlayerChooser::ChoosePlayer(g.engine());
      auto* pc = player->GetComponent<PlayerController>();
      wl::GameObject* camera = player->GetChild(0);
      const auto* cam = camera->GetComponent<wl::Camera>();
      auto* finish = g.engine().FindObjectOfType<FinishHandler>();
      wl::GameObject* plane = g.engine().FindWithTag("Plane");
      // A seed that runs out of time adds nothing to the worst figures.
      if (!g.Until([&] { return pc->onFinishLine; }, 400)) {
        std::printf("%s seed %d: no finish\n", scene, seed);
        continue;
      }
      Cam last = Read(*camera);
      wl::Vec2 lastPlane = plane->transform().position();
      bool lastAppeared = finish->littleGirlAppeared;
      float stillBefore = 0, stillAfter = 0, longestBefore = 0, longestAfter = 0;
      const float dt = g.engine().time().fixedDeltaTime;
      // Until the plane is delivered (the letter's animation and the panels follow).
      for (int i = 0; i < 120 * 50 && plane->activeInHierarchy(); ++i) {
        g.Steps(1);
        const Cam c = Read(*camera);
        const wl::Vec2 p = plane->transform().position();
        const bool planeMoved = (p - lastPlane).Length() * kPixelsPerUnit > kStillPixels;
        const bool girl = finish->littleGirlAppeared != lastAppeared;
        const auto changed = [&](wl::Vec2 now, wl::Vec2 before) {
          // The plane's old place is tested too, since a plane that has just left the view also
          // changed the picture.
          return girl || (now - before).Length() * kPixelsPerUnit > kStillPixels ||
                 (planeMoved && (InView(*cam, now, p) || InView(*cam, now, lastPlane)));
        };
        // Seconds since the last change; a single changed frame starts the count again from zero.
        stillBefore = changed(c.before, last.before) ? 0 : stillBefore + dt;
        stillAfter = changed(c.after, last.after) ? 0 : stillAfter + dt;
        longestBefore = std::max(longestBefore, stillBefore);
        longestAfter = std::max(longestAfter, stillAfter);
        last = c;
        lastPlane = p;
        lastAppeared = finish->littleGirlAppeared;
      }
      std::printf("%s seed %d: longest still screen before delivery: before %.1f s, after %.1f s\n", scene, seed,
                  longestBefore, longestAfter);
      worstBefore = std::max(worstBefore, longestBefore);
      worstAfter = std::max(worstAfter, longestAfter);
    }
    std::printf("%s, seeds 1-10: longest still finish screen before %.1f s, after %.1f s\n", scene, worstBefore,
                worstAfter);
  }
}

}  // namespace
