// The shipped ground hazards as built by their prefabs, in the gallery scene:
// every kind is there with its art, clips and sounds, the character walking
// along the row wakes each without a clip failing to bind, and the real
// spring bounces a character that drops onto it.
#include <gtest/gtest.h>

#include <string>

#include "engine/Animation.h"
#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/Sprite.h"
#include "fixture/GameFixture.h"
#include "game/hazards/ground/BallplayerController.h"
#include "game/hazards/ground/CactiController.h"
#include "game/hazards/ground/DogController.h"
#include "game/hazards/ground/GasController.h"
#include "game/hazards/ground/HedgehogController.h"
#include "game/hazards/ground/LittleCarController.h"
#include "game/hazards/ground/MashroomController.h"
#include "game/hazards/ground/RoadBlockTrapController.h"
#include "game/hazards/ground/RoughController.h"
#include "game/hazards/ground/SandwormController.h"
#include "game/hazards/ground/SpringController.h"
#include "game/hazards/ground/StickController.h"
#include "game/hazards/ground/SwordController.h"
#include "game/hazards/ground/TyreController.h"
#include "game/player/PlayerController.h"

namespace {

template <class T> int Count(wl::Engine& e) {
  int n = 0;
  for (wl::GameObject* o : e.objects())
    if (o->GetComponent<T>()) ++n;
  return n;
}

TEST(GroundGallery, EveryKindIsThereWithItsArtAndSounds) {
  wl::test::Game g;
  g.Load("GalleryGround");
  g.Steps(1);
  wl::Engine& e = g.engine();
  EXPECT_EQ(Count<StickController>(e), 1);
  EXPECT_EQ(Count<RoughController>(e), 1);
  EXPECT_EQ(Count<GasController>(e), 1);
  EXPECT_EQ(Count<MashroomController>(e), 1);
  EXPECT_EQ(Count<SwordController>(e), 1);
  EXPECT_EQ(Count<DogController>(e), 1);
  EXPECT_EQ(Count<RoadBlockTrapController>(e), 1);
  EXPECT_EQ(Count<BallplayerController>(e), 1);
  EXPECT_EQ(Count<SpringController>(e), 1);
  EXPECT_EQ(Count<HedgehogController>(e), 1);
  EXPECT_EQ(Count<CactiController>(e), 1);
  EXPECT_EQ(Count<SandwormController>(e), 1);
  EXPECT_EQ(Count<LittleCarController>(e), 1);
  EXPECT_EQ(Count<TyreController>(e), 1);

  const wl::Assets& assets = e.Get<wl::Assets>();
  for (wl::GameObject* o : e.objects()) {
    if (auto* s = o->GetComponent<wl::SpriteRenderer>(); s && s->sprite.str().rfind("ground_hazards/", 0) == 0)
      EXPECT_TRUE(assets.Exists("art/" + s->sprite)) << s->sprite;
    if (auto* a = o->GetComponent<wl::AudioSource>(); a && !a->clip.empty())
      EXPECT_TRUE(assets.Exists("sounds/" + a->clip + ".json")) << a->clip;
  }
  auto* spring = e.FindIncludingInactive("GroundHazards/Spring")->GetComponent<SpringController>();
  EXPECT_TRUE(assets.Exists("art/" + spring->upspring));

  // The character walks the row (held up, so that nothing stops it): each
  // hazard wakes and its clips bind to what they key.
  wl::GameObject* player = e.FindWithTag("Player");
  auto* pc = player->GetComponent<PlayerController>();
  pc->OutOfForcedIdleState();
  pc->DisableGravity();
  for (float x = -8.6f; x < 10; x += 0.1f) {
    player->transform().SetPosition({x, 2});
    g.Steps(1);
  }
  for (const std::string& line : g.log) {
    EXPECT_EQ(line.find("skipped"), std::string::npos) << line;
    EXPECT_EQ(line.find("cannot"), std::string::npos) << line;
  }
}

TEST(GroundGallery, TheSpringBouncesACharacterDroppingSquarelyOntoIt) {
  wl::test::Game g;
  g.Load("GalleryGround");
  g.Steps(1);
  wl::GameObject* spring = g.engine().FindIncludingInactive("GroundHazards/Spring");
  wl::GameObject* player = g.engine().FindWithTag("Player");
  auto* pc = player->GetComponent<PlayerController>();
  pc->OutOfForcedIdleState();
  const wl::Vec2 at = spring->transform().position();
  player->transform().SetPosition({at.x + 0.1f, at.y + 2.5f});
  float fastestUp = 0;
  g.Until([&] {
    fastestUp = std::max(fastestUp, pc->body->velocity().y);
    return fastestUp > 20;
  }, 2);
  EXPECT_GT(fastestUp, 20) << "one push of 1300 over a step is 26 units per second up";
  EXPECT_LT(fastestUp, 27) << "one contact point, one push";
  EXPECT_EQ(spring->GetComponent<wl::SpriteRenderer>()->sprite, "ground_hazards/upspring.svg");
}

}  // namespace

namespace {

/// The gallery with the character released where it stands, left of the row.
struct Gallery {
  Gallery() {
    g.Load("GalleryGround");
    g.Steps(1);
    player = g.engine().FindWithTag("Player");
    pc = player->GetComponent<PlayerController>();
    pc->OutOfForcedIdleState();
  }
  void Put(float x) {
    const float y = player->transform().position().y;
    player->transform().SetPosition({x, y});
    g.Steps(1);
  }
  float X(const char* hazard) { return g.engine().FindIncludingInactive(std::string("GroundHazards/") + hazard)->transform().position().x; }
  float PlayerX() const { return player->transform().position().x; }
  wl::test::Game g;
  wl::GameObject* player = nullptr;
  PlayerController* pc = nullptr;
};

TEST(GroundGallery, TheSwordAndTheGasStrikeOnlyWhenTheirAnimationsSaySo) {
  struct {
    const char* hazard;
    float dx;  ///< where the character stands, from the hazard
    double earliest, latest;  ///< seconds after it wakes
    bool PlayerController::*flag;
  } const cases[] = {
      // The blade rattles in its slot for 1.2 s before it stabs up.
      {"Sword", 0, 1.15, 1.35, &PlayerController::onDeadState},
      // The mushroom swells first and puffs 1.6 s after it wakes.
      {"Mashroom", -0.5f, 1.5, 1.75, &PlayerController::onShittedState},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hazard);
    Gallery gallery;
    gallery.pc->ForceIdle();  // stands where it is put
    gallery.Put(gallery.X(c.hazard) - c.dx);
    double seconds = 0;
    while (!(gallery.pc->*c.flag) && seconds < 3) {
      gallery.g.Steps(1);
      seconds += 0.02;
    }
    EXPECT_GE(seconds, c.earliest);
    EXPECT_LE(seconds, c.latest);
  }
}

TEST(GroundGallery, WalkingIntoEachKindDoesWhatItShould) {
  struct {
    const char* hazard;
    bool dies;
    bool passes;  ///< walks on past it within four seconds
  } const cases[] = {
      {"Stick", false, true},    // trips, slides on, gets up
      {"Rough", false, true},    // slowed
      {"Dog", true, false},      // a sleeping dog bites when walked into
      {"RoadBlock", false, true},  // pushed along ahead of the character
      {"Ballplayer", false, true},
      {"Spring", false, false},  // a spring is jumped on: walked into, it stops the character
      {"Hedgehog", true, false},
      {"Cacti", true, false},
      {"Sandworm", true, false},
      {"LittleCar", true, false},  // drives into the character
      {"Tyre", true, false},       // drops and rolls into it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hazard);
    Gallery gallery;
    // Alone, past the end of the row.
    const float x = 15;
    wl::GameObject* hazard = gallery.g.engine().FindIncludingInactive(std::string("GroundHazards/") + c.hazard);
    hazard->transform().SetPosition({x, hazard->transform().position().y});
    gallery.Put(x - 1.6f);
    gallery.g.SetAxis(1);
    gallery.g.Until([&] { return gallery.pc->onDeadState || gallery.PlayerX() > x + 1.5f; }, 4);
    EXPECT_EQ(gallery.pc->onDeadState, c.dies);
    EXPECT_EQ(gallery.PlayerX() > x + 1.5f, c.passes) << gallery.PlayerX();
  }
}

}  // namespace
