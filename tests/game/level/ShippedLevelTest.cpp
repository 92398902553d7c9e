// The two shipped levels as a player meets them: the stored character is the
// one that plays, the countdown lets it go, a charged blow through the blow
// button lifts the plane, and a plane left alone lands and costs a life.
#include <gtest/gtest.h>

#include <string>

#include "engine/Audio.h"
#include "engine/Physics.h"
#include "fixture/GameFixture.h"
#include "game/plane/PlaneController.h"
#include "game/player/HUDCanvasController.h"
#include "game/player/PlayerApeManController.h"
#include "game/player/PlayerColoredEggController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerWhiteNurseController.h"
#include "game/player/PlayerYellowHatBoyController.h"

namespace {

const char* const kLevels[] = {"Level1", "Level2"};

// Looks up the base class, which also finds the subclasses the other characters use. Gives null
// when nothing carries the tag, so callers assert before using the result.
PlayerController* Character(wl::test::Game& g) {
  wl::GameObject* o = g.engine().FindWithTag("Player");
  return o ? o->GetComponent<PlayerController>() : nullptr;
}

PlaneController* Plane(wl::test::Game& g) {
  wl::GameObject* o = g.engine().FindWithTag("Plane");
  return o ? o->GetComponent<PlaneController>() : nullptr;
}

TEST(ShippedLevel, TheStoredCharacterIsTheOneThatPlays) {
  struct {
    const char* stored;
    const char* object;
    // typeid on a reference gives the object's real class, so a subclass does not pass for a plain
    // PlayerController as it would with a dynamic_cast.
    bool (*isItsClass)(const PlayerController&);
  } const cases[] = {
      {"", "GreenHatBoy", [](const PlayerController& p) { return typeid(p) == typeid(PlayerController); }},
      {"GreenHatBoy", "GreenHatBoy", [](const PlayerController& p) { return typeid(p) == typeid(PlayerController); }},
      {"ApeMan", "PlayerApeMan", [](const PlayerController& p) { return typeid(p) == typeid(PlayerApeManController); }},
      {"YellowHatBoy", "PlayerYellowHatBoy",
       [](const PlayerController& p) { return typeid(p) == typeid(PlayerYellowHatBoyController); }},
      {"WhiteNurse", "WhiteNurse",
       [](const PlayerController& p) { return typeid(p) == typeid(PlayerWhiteNurseController); }},
      {"ColoredEgg", "ColoredEgg",
       [](const PlayerController& p) { return typeid(p) == typeid(PlayerColoredEggController); }},
  };
  for (const char* level : kLevels) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(level) + " with \"" + c.stored + "\" stored");
      wl::test::Game g;
      // A case with an empty name leaves the key unwritten. The others write it before Load, so
      // the name is there however early the level picks its character.
      if (*c.stored) g.store().SetString("ChoosenPlayer", c.stored);
      g.Load(level);
      g.Steps(1);
      PlayerController* p = Character(g);
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->gameObject().name(), c.object);
      EXPECT_TRUE(c.isItsClass(*p));
      // With a second tagged object, FindWithTag could hand different characters to different
      // callers.
      EXPECT_EQ(g.engine().FindAllWithTag("Player").size(), 1u);
      // Everything found the same character.
      auto* hud = g.engine().FindObjectOfType<HUDCanvasController>();
      ASSERT_NE(hud, nullptr);
      EXPECT_EQ(hud->playerController.get(), p);
      EXPECT_FLOAT_EQ(hud->powerValue, p->powerValue);
      EXPECT_EQ(Plane(g)->playerController.get(), p);
    }
  }
}

TEST(ShippedLevel, AfterTheCountdownAChargedBlowThroughTheButtonLiftsThePlane) {
  for (const char* level : kLevels) {
    SCOPED_TRACE(level);
    wl::test::Game g;
    g.Load(level);
    g.Steps(1);
    PlayerController* p = Character(g);
    PlaneController* plane = Plane(g);
    ASSERT_TRUE(p && plane);
    // Both are held at the start, so the plane cannot come down before the player is able to act.
    EXPECT_TRUE(p->onForcedIdleState && plane->onForcedIdleState);
    // The controls are off until the go signal: a press reaches nobody.
    g.Press("HUDCanvas/Blow");
    EXPECT_FALSE(p->onInhaleState);
    // Let go again so that the press after the countdown begins a charge of its own.
    g.Release("HUDCanvas/Blow");
    ASSERT_TRUE(g.Until([&] { return !p->onForcedIdleState; }, 4));
    // No step runs between the two checks, so a plane released even one step after the character
    // would fail.
    EXPECT_FALSE(plane->onForcedIdleState) << "released in the same step";
    g.Steps(5);

    // The plane hangs where the puff will come out.
    wl::GameObject* air = p->gameObject().Find("Air");
    ASSERT_NE(air, nullptr);
    wl::Body* planeBody = plane->gameObject().GetComponent<wl::Body>();
    // Position, speed and wind force are all set, since any one of them could carry the plane away
    // from the puff.
    planeBody->SetPosition(air->transform().position());
    planeBody->SetVelocity({0, 0});
    plane->windforce = 0;

    ASSERT_TRUE(g.Press("HUDCanvas/Blow"));
    g.Steps(90);  // past a full bar
    auto* hud = g.engine().FindObjectOfType<HUDCanvasController>();
    EXPECT_GE(hud->powerBarAmount, 1);
    EXPECT_NEAR(hud->powerValue, 251.6f, 0.1f);
    // The plane has been free to move during the 90 steps of charging, so it is put back and
    // stopped just before the release.
    planeBody->SetPosition(air->transform().position());
    planeBody->SetVelocity({0, 0});
    ASSERT_TRUE(g.Release("HUDCanvas/Blow"));
    // Checked without a step in between: the release itself starts the blow and hands the charged
    // power to the plane.
    EXPECT_TRUE(p->onBlowState);
    EXPECT_NEAR(plane->airPower, 251.6f, 0.1f);
    // The plane was at rest, so an upward speed above 3 within 0.2 seconds has to come from the
    // blow.
    EXPECT_TRUE(g.Until([&] { return planeBody->velocity().y > 3; }, 0.2)) << "one strong push";
  }
}

TEST(ShippedLevel, LeftAloneThePlaneLandsAndTheOfferFollowsTheDeathSound) {
  for (const char* level : kLevels) {
    SCOPED_TRACE(level);
    wl::test::Game g;
    g.Load(level);
    g.Steps(1);
    PlayerController* p = Character(g);
    ASSERT_TRUE(p);
    ASSERT_TRUE(g.Until([&] { return p->onDeadState; }, 30)) << "the plane comes down within 30 s";
    // Ties the death to the landing rather than to some other hazard of the level.
    EXPECT_TRUE(Plane(g)->onGround);
    ASSERT_TRUE(p->rebirthConfirm);
    // The offer already exists at the moment of death but is still hidden, so the wait below
    // really sees it appear.
    EXPECT_FALSE(p->rebirthConfirm->activeSelf());
    ASSERT_TRUE(g.Until([&] { return p->rebirthConfirm->activeSelf(); }, 10));
    EXPECT_FALSE(p->deadSound->isPlaying());
    // A sound of zero length would never be playing, and the check above would then pass without
    // any wait having taken place.
    EXPECT_GT(p->deadSound->length(), 0) << "the offer waits for a real sound";
  }
}

}  // namespace
