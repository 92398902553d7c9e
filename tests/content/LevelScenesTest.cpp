// The two level scenes as shipped: loaded the way the game loads them, run
// through the countdown and played through the input a person has.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Physics.h"
#include "engine/Sprite.h"
#include "engine/UI.h"
#include "fixture/GameFixture.h"
#include "fixture/ShippedTuning.h"
#include "game/hazards/airborne/CatsController.h"
#include "game/hazards/airborne/FlysController.h"
#include "game/plane/PlaneController.h"
#include "game/player/HUDCanvasController.h"
#include "game/player/PitController.h"
#include "game/player/PlayerController.h"
#include "game/player/SurfaceChecker.h"

namespace {

using wl::GameObject;
using wl::Vec2;
using wl::test::Game;

// One row per level. The scene name picks what is loaded, and groundLine is the y that standing,
// placing and camera checks are measured from.
struct LevelInfo {
  const char* scene;
  float groundLine;
};
// LevelFinish picks its levels from this table by index, so Level1 must stay at 0 and Level2 at 1.
const LevelInfo kLevels[] = {{"Level1", wl::test::GroundLine("Level1")}, {"Level2", wl::test::GroundLine("Level2")}};

/// Where a standing character's origin is: its soles on the ground line.
const float kStandAbove = wl::test::ShippedTuning().feetBelow;

// gtest appends this text to the test's name, so it has to be unique among the parameters and hold
// just letters, digits and underscores; "Level1" and "Level2" do.
std::string Name(const ::testing::TestParamInfo<LevelInfo>& p) { return p.param.scene; }

/// One level, loaded with an optional stored character choice.
class Level {
 public:
  // An empty character writes nothing to the store, so the scene starts with its default choice. A
  // given one is stored ahead of Load, because the scene has to find it there when it picks who
  // plays.
  explicit Level(const LevelInfo& info, const std::string& character = "") : info(info) {
    if (!character.empty()) game.store().SetString("ChoosenPlayer", character);
    game.Load(info.scene);
  }

  // Looked up afresh at each call instead of being kept. All five characters carry this tag, and
  // the one expected back is the active one, which depends on the stored choice.
  GameObject* playerObject() { return game.engine().FindWithTag("Player"); }
  PlayerController* player() {
    GameObject* o = playerObject();
    return o ? o->GetComponent<PlayerController>() : nullptr;
  }
  // Unlike player(), this and playerAt() do not test for a missing character, so they need a scene
  // in which one has been found.
  wl::Body* playerBody() { return playerObject()->GetComponent<wl::Body>(); }
  Vec2 playerAt() { return playerObject()->transform().position(); }
  GameObject* planeObject() { return game.Find("Plane"); }
  PlaneController* plane() { return game.Get<PlaneController>("Plane"); }
  wl::Body* planeBody() { return game.Get<wl::Body>("Plane"); }
  Vec2 planeAt() { return planeObject()->transform().position(); }
  GameObject* rebirthPanel() { return game.Find("RebirthConfirm"); }
  double now() { return game.engine().time().time; }
  // The y to expect of a standing character's origin, not of its soles: a ground line of -3 with
  // kStandAbove at 1.2 would give -1.8.
  float standY() const { return info.groundLine + kStandAbove; }

  /// Runs the countdown to its go signal.
  void Go() {
    // Checked first because the wait below dereferences player() each time its condition runs. The
    // ASSERT macros return without a value, which is why Go has to be void.
    ASSERT_NE(player(), nullptr);
    ASSERT_TRUE(game.Until([&] { return !player()->onForcedIdleState; }, 5)) << "the countdown never released the character";
  }
  /// Puts the character down at x and the plane high up ahead of it, out of the way.
  void PlaceAt(float x, float planeHeight = 9) {
    // Both bodies are moved and also stopped, since speed left over from before the move would
    // carry them away from the chosen spots. The plane goes 3 units ahead in x.
    playerBody()->SetPosition({x, standY()});
    playerBody()->SetVelocity({0, 0});
    planeBody()->SetPosition({x + 3, info.groundLine + planeHeight});
    planeBody()->SetVelocity({0, 0});
  }
  /// True when the plane is down, whichever way it came down.
  bool PlaneDown() { return plane()->onGround || plane()->onDisappearedState || player()->onDeadState; }

  LevelInfo info;
  Game game;
};

// Adds nothing to the gtest base; it exists to carry the parameter. Each TEST_P on it runs once
// per row of kLevels, and each test builds its own Level.
class LevelScenes : public ::testing::TestWithParam<LevelInfo> {};
INSTANTIATE_TEST_SUITE_P(Levels, LevelScenes, ::testing::ValuesIn(kLevels), Name);

TEST_P(LevelScenes, HoldEveryActorAsTheComponentsExpectThem) {
  Level l(GetParam());
  GameObject* chooser = l.game.Find("Players");
  ASSERT_NE(chooser, nullptr);
  const char* names[] = {"GreenHatBoy", "PlayerApeMan", "PlayerYellowHatBoy", "WhiteNurse", "ColoredEgg"};
  // Asserted, not just expected, because the loop below indexes children 0 to 4. The order counts
  // as well: names[i] is compared with child i.
  ASSERT_EQ(chooser->transform().childCount(), 5);
  for (int i = 0; i < 5; ++i) {
    GameObject* c = chooser->GetChild(i);
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(c->name(), names[i]);
    EXPECT_EQ(c->activeSelf(), i == 0) << "only the default character is authored active";
    EXPECT_TRUE(c->CompareTag("Player"));
    ASSERT_NE(c->GetComponent<PlayerController>(), nullptr);
    // The cameras have to be the first three children, in place. The camera and sky test further
    // down reads child 0 and child 2 by index.
    for (int k = 0; k < 3; ++k) EXPECT_NE(c->GetChild(k)->GetComponent<wl::Camera>(), nullptr) << "camera " << k;
    GameObject* air = c->Find("Air");
    ASSERT_NE(air, nullptr);
    EXPECT_NE(air->GetComponent<wl::CapsuleCollider>(), nullptr);
  }
  EXPECT_TRUE(l.planeObject()->CompareTag("Plane"));

  // The cats stand in the order the character meets them; one is evil, one flies.
  GameObject* cats = l.game.Find("Cats");
  ASSERT_NE(cats, nullptr);
  // Starts far left of any course so the first cat passes. The comparison is strict, so two cats
  // at the same x fail.
  float lastX = -1e9f;
  bool evil = false, fly = false;
  for (int i = 0; i < cats->transform().childCount(); ++i) {
    GameObject* cat = cats->GetChild(i);
    ASSERT_NE(cat->GetComponent<CatsController>(), nullptr) << cat->name();
    EXPECT_GT(cat->transform().position().x, lastX) << cat->name();
    lastX = cat->transform().position().x;
    evil = evil || cat->name() == "EvilCat";
    fly = fly || cat->GetComponent<FlysController>() != nullptr;
  }
  EXPECT_TRUE(evil);
  EXPECT_TRUE(fly);

  // The plane flies to the girl's position and is simulated only above y -2
  // on the way, so she must stand above that for the delivery to happen.
  GameObject* girl = l.game.Find("Finish/LittleGirl");
  ASSERT_NE(girl, nullptr);
  EXPECT_FALSE(girl->activeSelf());
  EXPECT_GT(girl->transform().position().y, -2);
  EXPECT_GE(girl->transform().position().x, wl::test::ShippedTuning().finishX);
}

// Walks a probe along the course and expects the ground line wherever there is neither pit nor
// road block, then expects no surface at the centre of each pit.
TEST_P(LevelScenes, GroundRunsFromTheStartPastTheFinishWithPitsBetween) {
  Level l(GetParam());
  std::vector<float> pits;
  // Counts up until a name is missing, so the pits must be numbered without a gap: with Pit1, Pit2
  // and Pit4 the search stops at 3, finds two pits and fails the check for at least three.
  for (int i = 1;; ++i) {
    GameObject* pit = l.game.Find("Pit" + std::to_string(i));
    if (!pit) break;
    ASSERT_NE(pit->GetComponent<PitController>(), nullptr);
    pits.push_back(pit->transform().position().x);
  }
  ASSERT_GE(pits.size(), 3u);
  auto* probe = l.game.Get<SurfaceChecker>("SurfaceChecker");
  ASSERT_NE(probe, nullptr);
  l.game.Steps(1);  // the probe is set up before its first step
  // A road block on the course is a surface too, by design: the ground is looked for beside it.
  std::vector<wl::Rect> blocks;
  for (GameObject* o : l.game.engine().FindAllWithTag("RoadBlock"))
    if (auto* c = o->GetComponent<wl::Collider>()) blocks.push_back(c->bounds());
  // A step of 0.25 is exact in binary, so x gathers no rounding error over the 1261 samples from
  // -5 to 310.
  for (float x = -5; x <= 310; x += 0.25f) {
    // Leaves out samples less than 0.75 from a pit's centre. For a pit at 40, x from 39.5 to 40.5
    // is skipped, while 39.25 and 40.75 must already have ground.
    const bool overPit = std::any_of(pits.begin(), pits.end(), [x](float p) { return std::fabs(x - p) < 0.75f; });
    // Widens each block by 0.1 on both sides, so a sample right at its edge is not taken for
    // ground.
    const bool overBlock = std::any_of(blocks.begin(), blocks.end(), [x](const wl::Rect& b) {
      return x > b.x - 0.1f && x < b.x + b.w + 0.1f;
    });
    const Vec2 hit = probe->CheckSurface(x);
    if (overPit || overBlock) continue;
    ASSERT_NEAR(hit.y, GetParam().groundLine, 0.01f) << "no ground at x " << x;
  }
  for (float p : pits) {
    EXPECT_GT(p, 5);
    EXPECT_LT(p, 295);
    // A y of exactly 0 is read as the probe having found no surface, so the comparison has no
    // tolerance.
    EXPECT_EQ(probe->CheckSurface(p).y, 0) << "pit at " << p << " has a floor";
  }
}

TEST_P(LevelScenes, CountdownReleasesACharacterThatWalksAndAPlaneThatFlies) {
  Level l(GetParam());
  const Vec2 plane0 = l.planeAt();
  // 100 steps making two seconds means 0.02 seconds a step, the scale for the other step counts
  // here.
  l.game.Steps(100);  // two seconds: still counting
  EXPECT_TRUE(l.player()->onForcedIdleState);
  EXPECT_EQ(l.planeAt().x, plane0.x);
  l.Go();
  // Both starting points are taken after the release, so the distances below cover just the one
  // second of play.
  const float x0 = l.playerAt().x;
  const float planeX0 = l.planeAt().x;
  l.game.SetAxis(1);
  l.game.Seconds(1);
  EXPECT_GT(l.playerAt().x, x0 + 2) << "the character walks with the axis";
  EXPECT_NEAR(l.playerAt().y, l.standY(), 0.08f) << "it walks on the ground";
  EXPECT_GT(l.planeAt().x, planeX0 + 0.8f) << "the plane flies at the wind's speed";
  EXPECT_FALSE(l.player()->onDeadState);
}

// No input is given at all. The death has to come from the plane reaching the ground, which is why
// onGround is checked right after it.
TEST_P(LevelScenes, LeftAloneThePlaneLandsAndTheRebirthOfferFollowsTheDeathSound) {
  Level l(GetParam());
  l.Go();
  ASSERT_TRUE(l.game.Until([&] { return l.player()->onDeadState; }, 30)) << "nobody died within 30 seconds";
  EXPECT_TRUE(l.plane()->onGround);
  auto* deadSound = l.player()->deadSound.get();
  ASSERT_NE(deadSound, nullptr);
  // The panel waits for the death sound, which starts half a second after the death.
  bool early = false;
  ASSERT_TRUE(l.game.Until(
      [&] {
        // Tested before the panel's state is returned, so an overlap on the very check that ends
        // the wait is still caught. Once set, early stays set.
        if (deadSound->isPlaying() && l.rebirthPanel()->activeSelf()) early = true;
        return l.rebirthPanel()->activeSelf();
      },
      5));
  EXPECT_FALSE(early) << "the rebirth offer came while the death sound played";
  EXPECT_FALSE(deadSound->isPlaying());
}

// Charges a blow with the plane pinned in front of the character, lets go, then times the flight
// and records its highest point. Both ends are bounded: more than 8 seconds, at most 15.
TEST_P(LevelScenes, AFullPushFromTheCharacterKeepsThePlaneUpForAboutFifteenSeconds) {
  Level l(GetParam());
  l.Go();
  // The plane's own flight, with nothing in the air to knock it down.
  if (GameObject* airborne = l.game.Find("Airborne")) l.game.engine().Destroy(*airborne);
  l.game.Steps(10);
  // Hold the plane where a full puff will meet it while the bar fills.
  const Vec2 start = l.playerAt() + Vec2{1.4f, 0.5f};
  // Puts the plane back and stops it. Without this before each step it would drift off while the
  // bar fills, and the puff would meet it elsewhere or miss.
  auto hold = [&] {
    l.planeBody()->SetPosition(start);
    l.planeBody()->SetVelocity({0, 0});
  };
  ASSERT_TRUE(l.game.Press("Blow"));
  // 90 steps of 0.02 seconds hold the button for 1.8 seconds.
  for (int i = 0; i < 90; ++i) {
    hold();
    l.game.Steps(1);
  }
  // The loop's last step has moved the plane once more, so it is put back just before the release.
  hold();
  ASSERT_TRUE(l.game.Release("Blow"));
  const double pushedAt = l.now();
  float top = start.y;
  ASSERT_TRUE(l.game.Until(
      [&] {
        // The height is sampled on each check, including the one that finds the plane down. The
        // limit of 30 seconds lies well past the allowed 15, so a flight that is somewhat too long
        // is still measured and reported by its length.
        top = std::max(top, l.planeAt().y);
        return l.PlaneDown();
      },
      30));
  const double flight = l.now() - pushedAt;
  EXPECT_GT(top, start.y + 2) << "the puff did not lift the plane";
  EXPECT_GT(flight, 8) << "a full push should be worth the charge";
  EXPECT_LE(flight, 15) << "left alone, the plane must be down within about fifteen seconds";
}

// Walks the character into the first pit, checks how the pit takes it over, then calls Rebirth
// directly instead of going through the panel.
TEST_P(LevelScenes, APitSwallowsTheCharacterAndRebirthPutsItBackBeforeThePit) {
  Level l(GetParam());
  l.Go();
  GameObject* pit = l.game.Find("Pit1");
  const float pitX = pit->transform().position().x;
  l.PlaceAt(pitX - 3);
  l.game.SetAxis(1);
  ASSERT_TRUE(l.game.Until([&] { return l.player()->onDeadState; }, 4));
  l.game.SetAxis(0);
  EXPECT_EQ(l.player()->pitWithPlayer.get(), pit);
  // The character's own sprite is hidden while the pit's FakePlayer is shown in its place; after
  // the rebirth FakePlayer must be hidden again.
  EXPECT_FALSE(l.playerObject()->GetComponent<wl::SpriteRenderer>()->enabled());
  EXPECT_TRUE(pit->Find("FakePlayer")->activeSelf());

  l.game.Seconds(0.5);  // the axis settles back to 0
  // Read after the axis has settled, because the return point is measured from where the character
  // then is, not from the pit.
  const float fellAt = l.playerAt().x;
  l.player()->Rebirth();
  l.game.Steps(25);
  // Going back 1.5 has to end more than 1 before the pit's centre. With a pit at 40 and a fall at
  // 39.6 the character returns at 38.1, which is below the limit of 39.
  EXPECT_NEAR(l.playerAt().x, fellAt - 1.5f, 0.05f);
  EXPECT_LT(l.playerAt().x, pitX - 1.0f) << "put back clear of the hole";
  EXPECT_NEAR(l.playerAt().y, l.standY(), 0.08f) << "standing on the ground";
  EXPECT_TRUE(l.player()->onGround);
  EXPECT_FALSE(pit->Find("FakePlayer")->activeSelf());
  EXPECT_GT(l.planeAt().y, l.playerAt().y + 4) << "the plane is put back above the character";
}

// Starts 4 units short of the first cat and walks into it. The pick-up shows in two places,
// hasACat on the plane and captured on the cat, and both are checked.
TEST_P(LevelScenes, TheFirstCatRidesAlongOnceTouched) {
  Level l(GetParam());
  l.Go();
  GameObject* cat = l.game.Find("Cats")->GetChild(0);
  l.PlaceAt(cat->transform().position().x - 4);
  l.game.SetAxis(1);
  ASSERT_TRUE(l.game.Until([&] { return l.plane()->hasACat; }, 4)) << "the cat was never picked up";
  EXPECT_TRUE(cat->GetComponent<CatsController>()->captured);
  l.game.Seconds(1);
  // A second later the cat must still be about one unit behind the walking character, so it
  // follows and was not merely flagged.
  EXPECT_NEAR(cat->transform().position().x, l.playerAt().x - 1, 0.2f);
  EXPECT_FALSE(l.player()->onDeadState);
}

TEST_P(LevelScenes, TheSecondLevelLowersItsCameraAndTintsItsSky) {
  Level l(GetParam());
  l.game.Steps(1);
  GameObject* chosen = l.playerObject();
  const Vec2 camera = chosen->GetChild(0)->transform().position();
  const wl::Color sky = chosen->GetChild(2)->GetComponent<wl::Camera>()->backgroundColor;
  const wl::Color lavender{199 / 255.f, 163 / 255.f, 225 / 255.f, 1};
  if (std::string(GetParam().scene) == "Level2") {
    EXPECT_EQ(sky, lavender);
  } else {
    EXPECT_NE(sky, lavender);
  }
  // Either way the ground line ends up two units above the bottom of the view.
  EXPECT_NEAR(camera.y - chosen->GetChild(0)->GetComponent<wl::Camera>()->orthographicSize, GetParam().groundLine - 2,
              0.02f);
}

// ---- The five characters ------------------------------------------------------

struct CharacterCase {
  // The stored value and the scene object's name are separate because they differ for two
  // characters: "ApeMan" is played by PlayerApeMan, "YellowHatBoy" by PlayerYellowHatBoy.
  const char* stored;
  const char* object;
};

/// Its tuned uncharged strength plus one step of charge.
float TapStrength(const char* stored) {
  const auto* who = wl::test::ShippedTuning().FindCharacter(stored);
  return who ? who->values.powerValue + who->values.powerValueIncrement : -1;
}

class LevelCharacters : public ::testing::TestWithParam<CharacterCase> {};
INSTANTIATE_TEST_SUITE_P(Five, LevelCharacters,
                         ::testing::Values(CharacterCase{"GreenHatBoy", "GreenHatBoy"},
                                           CharacterCase{"ApeMan", "PlayerApeMan"},
                                           CharacterCase{"YellowHatBoy", "PlayerYellowHatBoy"},
                                           CharacterCase{"WhiteNurse", "WhiteNurse"},
                                           CharacterCase{"ColoredEgg", "ColoredEgg"}),
                         [](const auto& p) { return std::string(p.param.stored); });

// Each character is tried in both levels within one test, with a fresh Level each time.
// SCOPED_TRACE adds the scene to a failure, as the test's name gives just the character.
TEST_P(LevelCharacters, TheStoredChoicePlaysWithItsOwnPuffAndPowerBar) {
  for (const LevelInfo& info : kLevels) {
    SCOPED_TRACE(info.scene);
    Level l(info, GetParam().stored);
    l.Go();
    ASSERT_EQ(l.playerObject()->name(), GetParam().object);
    int active = 0;
    GameObject* chooser = l.game.Find("Players");
    for (int i = 0; i < 5; ++i) active += chooser->GetChild(i)->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 1);
    EXPECT_FALSE(l.playerObject()->Find("Air")->activeSelf()) << "the puff is hidden until a blow";

    // A quick tap: the puff shows and the bar's strength is the character's own.
    ASSERT_TRUE(l.game.Press("Blow"));
    // Exactly one step between press and release, since TapStrength allows for one increment of
    // charge.
    l.game.Steps(1);
    ASSERT_TRUE(l.game.Release("Blow"));
    EXPECT_TRUE(l.playerObject()->Find("Air")->activeSelf());
    EXPECT_NEAR(l.plane()->airPower, TapStrength(GetParam().stored), 0.01f);
    l.game.Seconds(1);
    EXPECT_FALSE(l.playerObject()->Find("Air")->activeSelf()) << "the blow clip hides the puff";

    const float x0 = l.playerAt().x;
    l.game.SetAxis(1);
    l.game.Seconds(1);
    EXPECT_GT(l.playerAt().x, x0 + 2);
    EXPECT_NEAR(l.playerAt().y, l.standY(), 0.08f);
  }
}

// ---- The finish ---------------------------------------------------------------

struct FinishCase {
  LevelInfo level;
  bool evil;
  float axis;  ///< how fast the character comes in, so it stops at different x
};

// Six endings: happy and evil at full speed in each level, and evil again at an axis of 0.4.
class LevelFinish : public ::testing::TestWithParam<FinishCase> {};
INSTANTIATE_TEST_SUITE_P(Endings, LevelFinish,
                         ::testing::Values(FinishCase{kLevels[0], false, 1}, FinishCase{kLevels[1], false, 1},
                                           FinishCase{kLevels[0], true, 1}, FinishCase{kLevels[1], true, 1},
                                           FinishCase{kLevels[0], true, 0.4f}, FinishCase{kLevels[1], true, 0.4f}),
                         [](const auto& p) {
                           // Builds names such as Level1Happy, Level2Evil and Level1EvilSlow. The
                           // axis shows only as "Slow" below 1, so a second slow case with the
                           // same level and ending would repeat a name, which gtest does not
                           // accept.
                           return std::string(p.param.level.scene) + (p.param.evil ? "Evil" : "Happy") +
                                  (p.param.axis < 1 ? "Slow" : "");
                         });

TEST_P(LevelFinish, ThePlaneReachesTheGirlAndTheEndingPlaysOut) {
  const FinishCase& c = GetParam();
  Level l(c.level);
  l.Go();
  // Puts the character at x 293 with the plane at 296, 2.5 above the ground line instead of the
  // usual 9.
  l.PlaceAt(293, 2.5f);
  // Set directly, so the evil ending does not depend on meeting the evil cat on the way. It has to
  // be in place before the finish line is reached.
  l.plane()->hasAEvil = c.evil;
  l.game.SetAxis(c.axis);
  ASSERT_TRUE(l.game.Until([&] { return l.player()->onFinishLine; }, 12));
  // Released as soon as the line is crossed, so the place where the character stops depends on the
  // speed it came in with.
  l.game.SetAxis(0);
  if (!c.evil) {
    ASSERT_TRUE(l.game.Until([&] { return l.game.Find("FinishScreen")->activeSelf(); }, 20));
    // The screen may have become active in the step just run; one more step lets its score text be
    // filled in before it is read.
    l.game.Steps(1);
    auto* text = l.game.Get<wl::Text>("FinishScreen/Panel/FinishScore");
    ASSERT_NE(text, nullptr);
    // Compares the whole string, colour tag included, so a change to the wording or the colour in
    // the game has to be repeated here.
    EXPECT_EQ(text->text, "您的最终得分是：<color=#e75952>" + std::to_string(l.player()->scoreNumber) + "</color> 分");
  } else {
    ASSERT_TRUE(l.game.Until([&] { return l.game.Find("AlmostWin")->activeSelf(); }, 25))
        << "the shoe missed the character standing at x " << l.playerAt().x;
    EXPECT_FALSE(l.game.Find("FinishScreen")->activeSelf());
  }
  EXPECT_FALSE(l.planeObject()->activeSelf()) << "the plane is gone into the girl's hands";
}

}  // namespace
