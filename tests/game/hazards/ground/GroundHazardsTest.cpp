// The ground hazards of the simple kind: their range thresholds, the
// throw-off the hedgehog, cactus and sandworm share, the stick, rough
// ground, gas, spring and dog, each on the small level built in code.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/hazards/ground/CactiController.h"
#include "game/hazards/ground/DogController.h"
#include "game/hazards/ground/GasController.h"
#include "game/hazards/ground/HedgehogController.h"
#include "game/hazards/ground/MashroomController.h"
#include "game/hazards/ground/RoadBlockTrapController.h"
#include "game/hazards/ground/RoughController.h"
#include "game/hazards/ground/SandwormController.h"
#include "game/hazards/ground/SpringController.h"
#include "game/hazards/ground/StickController.h"
#include "game/hazards/ground/SwordController.h"
#include "fixture/Level.h"
#include "game/player/PlayerWhiteNurseController.h"

namespace {

using namespace level_fixture;

constexpr int kStepsPerSecond = 50;

/// The shipped recipes whose lengths the tests rely on, beside the fixture's own.
void CopySounds() {
  static const bool done = [] {
    for (const char* s : {"trip", "dog_bark", "spring"})
      std::filesystem::copy_file(wl::Assets::DefaultRoot() / "sounds" / (std::string(s) + ".json"),
                                 ScratchAssets() / "sounds" / (std::string(s) + ".json"),
                                 std::filesystem::copy_options::overwrite_existing);
    return true;
  }();
  (void)done;
}

struct GroundLevel : Level {
  explicit GroundLevel(LevelOptions o = {}) : Level(std::move(o)) {
    CopySounds();
    Step();
    Go();
  }

  /// A hazard object at `at` with `T`, a box collider of `size` standing on
  /// `at` (a trigger unless `solid`), and an animator if asked.
  template <class T>
  T& Add(wl::Vec2 at, wl::Vec2 size = {0.6f, 0.5f}, bool solid = false, bool animated = false) {
    wl::Engine::Batch batch(engine);
    wl::GameObject& o = engine.CreateObject("Hazard");
    o.transform().SetPosition(at);
    if (solid) o.AddComponent<wl::Body>().SetType(wl::BodyType::Static);
    auto& box = o.AddComponent<wl::BoxCollider>();
    box.SetSize(size);
    box.SetOffset({0, size.y / 2});
    box.SetIsTrigger(!solid);
    if (animated) o.AddComponent<wl::Animator>();
    return o.AddComponent<T>();
  }

  wl::AudioSource& Sound(const char* clip) {
    wl::Engine::Batch batch(engine);
    auto& s = engine.CreateObject(std::string(clip) + "Sound").AddComponent<wl::AudioSource>();
    s.clip = clip;
    return s;
  }

  float PlayerX() const { return playerObject->transform().position().x; }
};

// ---- Ranges -------------------------------------------------------------------------

TEST(GroundHazards, RangesAreStrictWithTheBehindThresholdStillInRange) {
  // Each member's animator after the character has come to `dx` (from within
  // range when `fromNear`, so that going to sleep shows).
  struct {
    const char* name;
    float dx;
    bool fromNear;
    bool running;
  } const cases[] = {
      {"mushroom at exactly 6 stays asleep", 6, false, false},
      {"mushroom just inside 6 wakes", 5.99f, false, true},
      {"mushroom exactly 10 behind stays awake", -10, true, true},
      {"mushroom more than 10 behind sleeps", -10.01f, true, false},
      {"sword at exactly 4 stays still", 4, false, false},
      {"sword just inside 4 runs", 3.99f, false, true},
      {"sword exactly 4 behind still runs", -4, true, true},
      {"sword more than 4 behind stops", -4.01f, true, false},
      {"sandworm at exactly 1.5 sleeps", 1.5f, false, false},
      {"sandworm just inside 1.5 wakes", 1.49f, false, true},
      {"sandworm exactly 2.5 behind stays up", -2.5f, true, true},
      {"sandworm more than 2.5 behind sleeps", -2.51f, true, false},
      {"sandworm far behind is never woken from sleep", -2.51f, false, false},
      {"dog at exactly 1.5 sleeps", 1.5f, false, false},
      {"dog just inside 1.5 barks", 1.49f, false, true},
      {"dog far past goes on", -50, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GroundLevel level;
    level.player->ForceIdle();  // stands where it is put
    const std::string name = c.name;
    const wl::Vec2 at{100, 0};
    wl::Component* member = nullptr;
    // Far from the floor's reach: the contacts play no part here.
    const wl::Vec2 high{at.x, 20};
    if (name.rfind("mushroom", 0) == 0) member = &level.Add<MashroomController>(high, {0.1f, 0.1f}, false, true);
    else if (name.rfind("sword", 0) == 0) member = &level.Add<SwordController>(high, {0.1f, 0.1f}, false, true);
    else if (name.rfind("sandworm", 0) == 0) {
      auto& w = level.Add<SandwormController>(high, {0.1f, 0.1f}, false, true);
      w.gameObject().GetComponent<wl::Animator>()->SetEnabled(false);  // as the scene has it
      member = &w;
    } else member = &level.Add<DogController>(high, {0.1f, 0.1f}, false, true);
    wl::Animator* animator = member->gameObject().GetComponent<wl::Animator>();
    if (c.fromNear) {
      level.PlacePlayer({at.x, kStandY});
      level.Step(2);
      ASSERT_TRUE(animator->enabled());
    }
    level.PlacePlayer({at.x - c.dx, kStandY});
    level.Step(2);
    EXPECT_EQ(animator->enabled(), c.running);
  }
}

// ---- The throw-off ------------------------------------------------------------------

TEST(GroundHazards, AThrownCharacterFliesAwayDiesOnceAirborneAndStopsWhereItLands) {
  struct {
    const char* name;
    float hazardX;
    float speedX;
  } const cases[] = {
      {"hedgehog at the character's very x throws to the left", 0, -2},
      {"hedgehog behind throws to the right", -0.4f, 2},
      {"sandworm ahead throws to the left", 0.4f, -2},
      {"cactus ahead throws to the left", 0.5f, -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GroundLevel level;
    const std::string name = c.name;
    if (name.rfind("hedgehog", 0) == 0) level.Add<HedgehogController>({c.hazardX, 0});
    else if (name.rfind("sandworm", 0) == 0) level.Add<SandwormController>({c.hazardX, 0}, {0.6f, 0.5f}, false, true);
    else level.Add<CactiController>({c.hazardX, 0}, {0.5f, 1}, true);

    // The contact throws at once...
    int steps = 0;
    while (level.player->canMove && steps < 5) {
      level.Step();
      ++steps;
    }
    ASSERT_FALSE(level.player->canMove);
    EXPECT_FLOAT_EQ(level.playerBody->velocity().x, c.speedX);
    EXPECT_FALSE(level.player->onDeadState) << "not at the contact itself";

    // ...and kills in the first step without ground (the member may see that
    // step's ground test one step late, as the order in a step is not fixed).
    int airborneAt = -1;
    for (int i = 0; i < 50 && !level.player->onDeadState; ++i) {
      level.Step();
      if (airborneAt < 0 && !level.player->onGround) airborneAt = i;
      if (level.player->onDeadState) {
        ASSERT_GE(airborneAt, 0) << "dead while still on the ground";
        EXPECT_LE(i - airborneAt, 1);
      }
    }
    ASSERT_TRUE(level.player->onDeadState);
    EXPECT_EQ(level.player->onDeadState ? 1 : 0, AnalyticsController::DeadTimes);

    // It lands still moving sideways; then it stops and stays without its walking.
    for (int i = 0; i < 100 && !level.player->onGround; ++i) level.Step();
    ASSERT_TRUE(level.player->onGround);
    level.Step(2);
    EXPECT_FLOAT_EQ(level.playerBody->velocity().x, 0);
    EXPECT_FALSE(level.player->canMove);
    EXPECT_EQ(AnalyticsController::DeadTimes, 1) << "one death for the whole throw";
  }
}

TEST(GroundHazards, TheCactusThrowsOnlyForTheCharactersOwnCollider) {
  GroundLevel level;
  level.player->ForceIdle();
  auto& cactus = level.Add<CactiController>({30, 0}, {0.5f, 1}, true);
  // A loose box falling onto the cactus is no character.
  {
    wl::Engine::Batch batch(level.engine);
    wl::GameObject& box = level.engine.CreateObject("Box");
    box.transform().SetPosition({30, 2});
    box.AddComponent<wl::Body>();
    box.AddComponent<wl::BoxCollider>().SetSize({0.4f, 0.4f});
  }
  level.Step(60);
  EXPECT_FALSE(cactus.colliding);
  EXPECT_TRUE(level.player->canMove);
}

// ---- The stick, rough ground and gas ------------------------------------------------

TEST(GroundHazards, TheStickTripsAndStumblesAgainEvenWhenAlreadyTripped) {
  GroundLevel level;
  auto& stick = level.Add<StickController>({0, 0});
  stick.tripSound = &level.Sound("trip");
  level.Frame();
  EXPECT_TRUE(level.player->onTrippedState);
  EXPECT_TRUE(stick.tripSound->isPlaying());

  // Away (still tripped: nothing here plays the reaction's end), the sound ends...
  level.PlacePlayer({10, kStandY});
  level.Frame(kStepsPerSecond);
  ASSERT_TRUE(level.player->onTrippedState);
  EXPECT_FALSE(stick.tripSound->isPlaying());
  // ...and a second touch plays it again.
  level.PlacePlayer({0, kStandY});
  level.Frame(2);
  EXPECT_TRUE(stick.tripSound->isPlaying());
  EXPECT_TRUE(level.player->onTrippedState);
}

TEST(GroundHazards, LeavingEitherOfTwoOverlappingRoughAreasEndsTheRoughGround) {
  GroundLevel level;
  level.player->ForceIdle();
  level.Add<RoughController>({20, 0}, {4, 0.6f});  // 18 to 22
  level.Add<RoughController>({22, 0}, {4, 0.6f});  // 20 to 24
  level.Step();
  EXPECT_FALSE(level.player->onRough);
  level.PlacePlayer({21, kStandY});
  level.Step(2);
  EXPECT_TRUE(level.player->onRough);
  level.PlacePlayer({23.5f, kStandY});  // out of the first, still in the second
  level.Step(2);
  EXPECT_FALSE(level.player->onRough);
}

TEST(GroundHazards, GasSoilsTheCharacterButNotTheNurse) {
  struct {
    const char* name;
    CharacterFactory character;
    bool soiled;
  } const cases[] = {{"the default character", Character<PlayerController>(), true},
                     {"the white nurse", Character<PlayerWhiteNurseController>(), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GroundLevel level({.character = c.character});
    level.Add<GasController>({0, 0}, {2, 1.2f});
    level.Step(2);
    EXPECT_EQ(level.player->onShittedState, c.soiled);
  }
}

/// Switches an object on in its own step, as an animation does between the
/// step's first calls and the physics.
struct SwitchOn : wl::Component {
  wl::GameObject* target = nullptr;
  void FixedUpdate() override {
    if (target && !target->activeSelf()) target->SetActive(true);
  }
};

TEST(GroundHazards, GasPuffedOutOntoTheCharacterSoilsItInThatVeryStep) {
  GroundLevel level;
  wl::GameObject* cloud = &level.Add<GasController>({0, 0}, {2, 1.2f}).gameObject();
  cloud->SetActive(false);
  level.Step(2);
  ASSERT_FALSE(level.player->onShittedState);
  {
    wl::Engine::Batch batch(level.engine);
    level.engine.CreateObject("Mushroom").AddComponent<SwitchOn>().target = cloud;
  }
  level.Step(2);
  EXPECT_TRUE(level.player->onShittedState);
}

TEST(GroundHazards, TheMushroomsHissDoesNotRestart) {
  GroundLevel level;
  auto& mushroom = level.Add<MashroomController>({50, 20}, {0.1f, 0.1f}, false, true);
  mushroom.gasSound = &level.Sound("trip");  // any recipe with a length
  level.Step();
  mushroom.StartSound();
  level.Frame(5);
  const double left = mushroom.gasSound->length();
  mushroom.StartSound();  // still hissing: goes on
  level.Frame(static_cast<int>(left * kStepsPerSecond) - 5 + 2);
  EXPECT_FALSE(mushroom.gasSound->isPlaying()) << "it ended when the first hiss would";
}

// ---- The spring ---------------------------------------------------------------------

struct SpringLevel : GroundLevel {
  SpringLevel() {
    spring = &Add<SpringController>({40, 0}, {0.6f, 0.6f}, true);
    spring->spring = "spring.svg";
    spring->upspring = "upspring.svg";
    {
      wl::Engine::Batch batch(engine);
      sprite = &spring->gameObject().AddComponent<wl::SpriteRenderer>();
      sprite->sprite = "spring.svg";
    }
    Step();
    // Hanging in the air, so that only the spring's push moves it.
    player->DisableGravity();
    PlacePlayer({0, 10});
    Step();
    playerBody->SetVelocity({0, 0});
  }
  /// What the spring is told of a landing with these normals' vertical parts.
  void Land(std::initializer_list<float> normalsY) {
    wl::Collision c;
    c.gameObject = playerObject;
    for (float y : normalsY) c.contacts.push_back({{40, 0.6f}, {0, y}, 0});
    spring->OnCollisionEnter(c);
  }
  SpringController* spring = nullptr;
  wl::SpriteRenderer* sprite = nullptr;
};

TEST(GroundHazards, TheSpringPushesOncePerSquareContactPoint) {
  struct {
    const char* name;
    std::initializer_list<float> normals;
    float speedY;
  } const cases[] = {
      {"one square point", {-1}, 26},  // 1300 over one 0.02 s step, mass 1
      {"two square points push twice", {-1, -1}, 52},
      {"a point at -0.999 is no landing", {-0.999f}, 0},
      {"a side contact is none", {0}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SpringLevel level;
    level.Land(c.normals);
    level.Step();
    EXPECT_NEAR(level.playerBody->velocity().y, c.speedY, 1e-3f);
    EXPECT_EQ(level.sprite->sprite, c.speedY > 0 ? "upspring.svg" : "spring.svg");
  }
}

TEST(GroundHazards, EachLandingOnTheSpringResetsItsLookOneSecondLater) {
  SpringLevel level;
  level.Land({-1});
  level.Step(kStepsPerSecond / 2);
  level.Land({-1});
  level.Step(kStepsPerSecond / 2 - 1);
  EXPECT_EQ(level.sprite->sprite, "upspring.svg");
  level.Step(2);
  EXPECT_EQ(level.sprite->sprite, "spring.svg") << "one second after the first landing";
  level.sprite->sprite = "upspring.svg";
  level.Step(kStepsPerSecond / 2 - 2);
  EXPECT_EQ(level.sprite->sprite, "upspring.svg");
  level.Step(2);
  EXPECT_EQ(level.sprite->sprite, "spring.svg") << "and again one second after the second";
}

TEST(GroundHazards, OtherObjectsLandingOnTheSpringAreNotPushed) {
  SpringLevel level;
  wl::Collision c;
  c.gameObject = level.planeObject;
  c.contacts.push_back({{40, 0.6f}, {0, -1}, 0});
  level.spring->OnCollisionEnter(c);
  level.Step();
  EXPECT_EQ(level.sprite->sprite, "spring.svg");
}

// ---- The dog and the road block -------------------------------------------------------

TEST(GroundHazards, ThePassedDogBarksOnRestartingEachEndedBark) {
  GroundLevel level;
  level.player->ForceIdle();
  auto& dog = level.Add<DogController>({50, 20}, {0.1f, 0.1f}, false, true);
  dog.dogSound = &level.Sound("dog_bark");
  level.Frame();
  EXPECT_FALSE(dog.dogSound->isPlaying());
  level.PlacePlayer({49, kStandY});
  level.Frame();
  EXPECT_TRUE(dog.dogSound->isPlaying());
  level.PlacePlayer({80, kStandY});
  const int barkSteps = static_cast<int>(dog.dogSound->length() * kStepsPerSecond);
  // Barking on does not cut a bark short: held still just before the first
  // would end, the dog's bark ends on time.
  level.Frame(barkSteps - 5);
  EXPECT_TRUE(dog.dogSound->isPlaying());
  dog.SetEnabled(false);
  level.Frame(8);
  EXPECT_FALSE(dog.dogSound->isPlaying()) << "the first bark was never restarted";
  // Far past, the dog barks again as soon as it may.
  dog.SetEnabled(true);
  level.Frame();
  EXPECT_TRUE(dog.dogSound->isPlaying());
  wl::Handle<DogController> handle = &dog;
  dog.Disappear();
  level.Step();
  EXPECT_FALSE(handle);
}

TEST(GroundHazards, TheDogAndTheSwordKillOnContact) {
  for (bool sword : {false, true}) {
    SCOPED_TRACE(sword ? "sword" : "dog");
    GroundLevel level;
    if (sword) level.Add<SwordController>({0, 0}, {0.3f, 1}, false, true);
    else level.Add<DogController>({0, 0}, {0.9f, 0.5f}, false, true);
    level.Step(2);
    EXPECT_TRUE(level.player->onDeadState);
  }
}

TEST(GroundHazards, TheRoadBlockGoesOnceItReachesTheLastPit) {
  for (float x : {262.6f, 262.66f}) {
    GroundLevel level;
    wl::Handle<RoadBlockTrapController> block = &level.Add<RoadBlockTrapController>({x, 20}, {1, 1}, true);
    level.Step(2);
    EXPECT_EQ(static_cast<bool>(block), x < RoadBlockTrapController::kGoneX) << x;
  }
}

}  // namespace
