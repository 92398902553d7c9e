// The cats: waking and leaving by range, capture and following, a second cat
// replacing the first, and the eight-second rescue that brings the plane back
// once instead of the character dying.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fixture/Level.h"
#include "game/hazards/airborne/CatsController.h"
#include "game/hazards/airborne/FlysController.h"

namespace {

using namespace level_fixture;
using P = PlaneController::States;

// Puts cats into a small level built in code and checks them, the plane and the character after
// counted steps, fifty to a second. CatLevel hangs a container on the plane and starts the music,
// and AddCat fills the container. Once a cat is caught the plane refers to it and the cat follows
// the character. If the plane then crashes or vanishes, the cat turns to mercy, rises for eight
// seconds, revives the plane and is removed, so tests that outlast a rescue hold handles instead
// of references.
constexpr int kStepsPerSecond = 50;

/// An animator controller with the cat's one flag.
std::string CatController() {
  // The lambda runs once per process, so the files are written for the first level only and later
  // calls just return the path.
  static const std::string path = [] {
    const auto file = ScratchAssets() / "anim/controllers/cat.json";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before anything reads it.
    std::ofstream(file) << R"({"parameters": {"mercy": false}, "states": [{"name": "CatWalk"}]})";
    // The level's music has to last, so that stopping it shows.
    std::filesystem::copy_file(wl::Assets::DefaultRoot() / "sounds/music_level1.json",
                               ScratchAssets() / "sounds/music_level1.json",
                               std::filesystem::copy_options::overwrite_existing);
    return std::string("anim/controllers/cat.json");
  }();
  return path;
}

/// A released level with a cats container under the plane and the level music playing.
struct CatLevel : Level {
  explicit CatLevel(LevelOptions o = {}) : Level(std::move(o)) {
    CatController();  // its files, the music among them, before anything reads them
    {
      wl::Engine::Batch batch(engine);
      cats = &engine.CreateObject("Cats");
      // The plane gets its container inside the batch, before the first step runs.
      plane->cats = cats;
      music = &engine.CreateObject("MainMusic").AddComponent<wl::AudioSource>();
      music->clip = "music_level1";
      music->loop = true;
    }
    Step();
    Go();
    music->Play();
  }

  /// A cat standing at `at`, authored as a child of the container (in the order met).
  template <class T = CatsController>
  T& AddCat(const std::string& name, wl::Vec2 at) {
    wl::Engine::Batch batch(engine);
    // The container's child order is part of what the cats change, so cats must be added in the
    // order they are met.
    wl::GameObject& o = engine.CreateObject(name, cats);
    o.transform().SetPosition(at);
    auto& body = o.AddComponent<wl::Body>();
    // Without gravity a cat stays at the height it was given, and any rise during a rescue is its
    // own doing.
    body.SetGravityScale(0);
    body.SetFreezeRotation(true);
    auto& box = o.AddComponent<wl::BoxCollider>();
    box.SetSize({0.6f, 0.6f});
    box.SetIsTrigger(true);
    o.AddComponent<wl::SpriteRenderer>().flipX = true;  // authored facing the character
    o.AddComponent<wl::Animator>().controller = CatController();
    wl::GameObject& bubble = engine.CreateObject("CallMama", &o);
    // Added after the body, box, renderer and animator, so these exist by the time the cat looks
    // for them; its own references follow before the batch closes.
    T& cat = o.AddComponent<T>();
    cat.plane = planeObject;
    cat.callMamaText = &bubble;
    cat.mainMusic = music;
    cat.planeImage = "plane/plane_cat.svg";
    return cat;
  }

  /// Steps until `cat` is carried, at most `seconds`.
  bool StepUntilCaptured(const CatsController& cat, float seconds = 15) {
    // The default of 15 seconds allows 750 steps. A cat already caught costs no step, and the
    // return after the loop covers a capture in the very last one.
    for (int i = 0; i < seconds * kStepsPerSecond; ++i) {
      if (cat.captured) return true;
      Step();
    }
    return cat.captured;
  }

  // Names in child order, which shows which cat the container lists first.
  std::vector<std::string> Order() const {
    std::vector<std::string> names;
    for (int i = 0; i < cats->transform().childCount(); ++i) names.push_back(cats->GetChild(i)->name());
    return names;
  }

  wl::GameObject* cats = nullptr;
  wl::AudioSource* music = nullptr;
};

float X(const wl::Component& c) { return c.transform().position().x; }

// The limits differ: ahead, the distance must be below ten (9.9 wakes, 10 waits), while behind,
// ten still counts as present and only more removes the cat.
TEST(Cats, WakeWithinTenUnitsAndLeaveOnceTheCharacterIsMoreThanTenPast) {
  struct {
    const char* name;
    float dx;
    bool walks, removed;
  } const cases[] = {
      {"ten ahead waits", 10, false, false},
      {"just inside ten walks towards the character", 9.9f, true, false},
      {"ten behind is still there", -10, true, false},
      {"more than ten behind is gone", -10.1f, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CatLevel level;
    level.PlacePlayer({50, kStandY});
    level.Step();
    // A handle, because one of the rows destroys the cat during the next step and a reference
    // would dangle.
    wl::Handle<CatsController> cat = &level.AddCat("Cat", {50 + c.dx, 0.5f});
    level.Step();
    EXPECT_EQ(!cat, c.removed);
    // Walking is one unit per second against the course, hence -1; a waiting cat has no speed.
    if (cat) EXPECT_FLOAT_EQ(cat->body->velocity().x, c.walks ? -1 : 0);
  }
}

TEST(Cats, ACaughtCatCriesForThreeSecondsFollowsOneBehindAndIsThePlanes) {
  CatLevel level;
  CatsController& cat = level.AddCat("Cat", {4, 0.5f});
  // Kept as a handle, since the bubble is destroyed later and the handle then tests false.
  wl::Handle<wl::GameObject> bubble = cat.callMamaText;
  level.Step();
  EXPECT_FALSE(bubble->activeSelf());
  ASSERT_TRUE(level.StepUntilCaptured(cat));
  EXPECT_TRUE(level.plane->hasACat);
  EXPECT_EQ(level.plane->catsController.get(), &cat);
  EXPECT_EQ(level.plane->catTransform.get(), &cat.gameObject());
  EXPECT_FALSE(level.plane->hasAEvil);
  EXPECT_FALSE(cat.spriteRenderer->flipX);
  EXPECT_FALSE(cat.catCollider->enabled()) << "never picked up twice";
  EXPECT_TRUE(bubble->activeSelf());

  // It keeps its own height one unit behind the character wherever it goes.
  level.PlacePlayer({20, 3});
  level.Step(2);
  EXPECT_NEAR(X(cat), X(*level.player) - 1, 0.05f);
  EXPECT_NEAR(cat.transform().position().y, 0.5f, 1e-3f);

  // With the two steps above this makes 142 steps, 2.84 seconds, and the bubble is still there.
  // Ten more make 152, just past the 150 of three seconds.
  level.Step(3 * kStepsPerSecond - 10);
  EXPECT_TRUE(bubble);
  level.Step(10);
  EXPECT_FALSE(bubble) << "the bubble is removed three seconds after the capture";
  EXPECT_TRUE(cat.captured);
}

TEST(Cats, AFlyingCatKeepsTheHeightDifferenceItHadWhenTheLevelBegan) {
  struct {
    const char* name;
    bool flying;
  } const cases[] = {{"walking cat", false}, {"flying cat", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CatLevel level;
    CatsController& cat = c.flying ? level.AddCat<FlysController>("Cat", {30, 3})
                                   : level.AddCat<CatsController>("Cat", {30, 3});
    // Taken before the first step, from the places where cat and character begin; this is the
    // difference the flying cat must keep.
    const float startDiff = 3 - level.player->transform().position().y;
    level.Step();
    // Brought down onto the character: its height at the capture is not what counts.
    cat.transform().SetPosition({0.2f, 0.6f});
    ASSERT_TRUE(level.StepUntilCaptured(cat, 1));
    level.PlacePlayer({10, 2});
    level.Step();
    // Read between two steps: the flying cat's height after the last step is compared with the
    // character's height before it, as the character placed at y = 2 may be moving. The walking
    // cat simply keeps the 0.6 of its capture.
    const float playerY = level.player->transform().position().y;
    level.Step();
    EXPECT_NEAR(cat.transform().position().y, c.flying ? playerY + startDiff : 0.6f, 1e-3f);
  }
}

// The mark comes from the cat's name and is never cleared by a swap: EvilCat followed by Cat still
// leaves it set, while two ordinary cats never set it.
TEST(Cats, ASecondCatReplacesTheFirstWhichWalksAwayMirroredAndTheEvilMarkStays) {
  struct {
    const char* first;
    const char* second;
    bool evil;
  } const cases[] = {{"Cat", "EvilCat", true}, {"EvilCat", "Cat", true}, {"Cat", "Cat2", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " then " + c.second);
    CatLevel level;
    CatsController& first = level.AddCat(c.first, {3, 0.5f});
    // Nine units away is within waking range, so both cats walk from the start and the second
    // arrives about six seconds after the first.
    CatsController& second = level.AddCat(c.second, {9, 0.5f});
    ASSERT_TRUE(level.StepUntilCaptured(first));
    ASSERT_TRUE(level.StepUntilCaptured(second));
    EXPECT_FALSE(first.captured);
    EXPECT_TRUE(first.spriteRenderer->flipX);
    // The newly caught cat has moved to the front of the container although it was added second.
    EXPECT_EQ(level.Order(), (std::vector<std::string>{c.second, c.first}));
    EXPECT_EQ(level.plane->catsController.get(), &second);
    EXPECT_EQ(level.plane->hasAEvil, c.evil);
    // The released cat walks off against the course; the new one follows.
    const float before = X(first);
    level.Step(kStepsPerSecond);
    EXPECT_NEAR(X(first), before - 1, 0.05f);
    EXPECT_NEAR(X(second), X(*level.player) - 1, 0.05f);
    // A released cat is never picked up again.
    first.transform().SetPosition(level.player->transform().position());
    // Placed right on the character, the released cat gets two steps in which a capture could
    // happen.
    level.Step(2);
    EXPECT_FALSE(first.captured);
    EXPECT_EQ(level.plane->catsController.get(), &second);
  }
}

TEST(Cats, ACrashWithACatStartsTheEightSecondRescueAndThePlaneIsSavedOnce) {
  // The plane begins far behind and high up, out of the way until the test brings it down itself.
  CatLevel level({.planeAt = {-20, 8}});
  CatsController& cat = level.AddCat("EvilCat", {3, 0.5f});
  ASSERT_TRUE(level.StepUntilCaptured(cat));
  // Taken while the cat exists, to notice its removal once the rescue is over.
  wl::Handle<CatsController> catHandle = &cat;
  level.planeObject->transform().SetPosition({4, 0.6f});
  level.planeBody->SetGravityScale(1);
  // Gravity brings the plane down; the limit of 100 steps keeps a plane that never drops from
  // hanging the test.
  for (int i = 0; i < 100 && level.plane->state != P::Dropped; ++i) level.Step();
  ASSERT_EQ(level.plane->state, P::Dropped);
  // The drop reaches the cat one step later, so mercy, music and speed are checked after this
  // step.
  level.Step();
  EXPECT_TRUE(level.plane->onMercy);
  EXPECT_TRUE(cat.mercy);
  EXPECT_FALSE(cat.captured);
  EXPECT_FALSE(level.music->isPlaying());
  EXPECT_TRUE(cat.animator->GetBool("mercy"));
  EXPECT_NEAR(cat.body->velocity().y, 0.3f, 1e-4f);
  const float catX = X(cat);

  // The character lives through the whole rescue; the cat rises.
  level.Step(8 * kStepsPerSecond - 3);
  ASSERT_TRUE(catHandle);
  EXPECT_FALSE(level.player->onDeadState);
  // At 0.3 units per second for eight seconds the cat climbs from 0.5 to 2.9, which is also where
  // the plane reappears.
  EXPECT_NEAR(cat.transform().position().y, 0.5f + 0.3f * 8, 0.05f);
  EXPECT_NEAR(X(cat), catX, 1e-3f) << "it does not follow during the rescue";
  // The rescue is checked three steps before its end and just after it, so both an early and a
  // late revival fail.
  level.Step(3);
  ASSERT_FALSE(catHandle) << "the cat is gone after reviving the plane";
  EXPECT_NEAR(level.planeObject->transform().position().y, 0.5f + 0.3f * 8, 0.1f);
  EXPECT_NEAR(level.planeObject->transform().position().x, catX, 0.1f);
  EXPECT_EQ(level.planeObject->GetComponent<wl::SpriteRenderer>()->sprite, "plane/plane_cat.svg");
  EXPECT_FALSE(level.plane->hasACat || level.plane->onMercy || level.plane->onGround);
  EXPECT_TRUE(level.plane->hasAEvil) << "the evil mark outlives the cat";
  EXPECT_FLOAT_EQ(level.plane->windforce, 1);
  EXPECT_EQ(level.windText->text, "风力：40");
  EXPECT_TRUE(level.music->isPlaying());
  EXPECT_FALSE(level.player->onDeadState);

  // The next crash, with no cat, kills.
  for (int i = 0; i < 200 && !level.player->onDeadState; ++i) level.Step();
  EXPECT_TRUE(level.player->onDeadState);
  // One death in total: the first crash, answered by the cat, was not counted.
  EXPECT_EQ(AnalyticsController::DeadTimes, 1);
}

TEST(Cats, AVanishedPlaneIsActivatedAgainForItsRevival) {
  CatLevel level;
  CatsController& cat = level.AddCat("Cat", {3, 0.5f});
  ASSERT_TRUE(level.StepUntilCaptured(cat));
  // The other way into a rescue: the plane's object is switched off instead of hitting the ground,
  // so the cat has to activate it again.
  level.plane->Disappear();
  level.Step();
  EXPECT_FALSE(level.planeObject->activeSelf());
  EXPECT_TRUE(cat.mercy);
  cat.CallDoMercy();  // a second call changes nothing
  int steps = 0;
  // Gives up after nine seconds, 450 steps, so a revival that never comes ends in a failed check
  // rather than an endless loop.
  while (!level.planeObject->activeSelf() && steps < 9 * kStepsPerSecond) {
    level.Step();
    ++steps;
  }
  // Eight seconds are 400 steps; one step of slack covers the edges of the count.
  EXPECT_NEAR(steps, 8 * kStepsPerSecond, 1);
  EXPECT_TRUE(level.planeObject->activeSelf());
  EXPECT_FALSE(level.plane->onDisappearedState);
  EXPECT_EQ(level.planeBody->velocity(), (wl::Vec2{0, 0}));
  // The revived plane has no speed at first and takes up its flying state with the next step.
  level.Step();
  EXPECT_EQ(level.plane->state, P::Fly);
  EXPECT_FALSE(level.player->onDeadState);
}

// Two recoveries compete here: the rebirth revives the character at once, but the plane must stay
// inactive until the cat's eight seconds are over.
TEST(Cats, ARebirthDuringTheRescueLeavesThePlaneToTheCat) {
  CatLevel level;
  CatsController& cat = level.AddCat("Cat", {3, 0.5f});
  ASSERT_TRUE(level.StepUntilCaptured(cat));
  level.plane->Disappear();
  level.Step();
  // Noted during the rescue, when the cat no longer follows, so it is also the place where the
  // plane must return.
  const float catX = X(cat);
  level.player->Dead();  // something else kills the character meanwhile
  level.Step();
  level.player->Rebirth();
  EXPECT_FALSE(level.player->onDeadState);
  EXPECT_FALSE(level.planeObject->activeSelf()) << "the cat brings it back, not the rebirth";
  level.Step(8 * kStepsPerSecond);
  EXPECT_TRUE(level.planeObject->activeSelf());
  EXPECT_NEAR(level.planeObject->transform().position().x, catX, 0.1f);
}

// Cats are caught in the container's order, but one can be passed by: the
// plane then counts on the cat it caught, and a plane whose cat is gone is
// lost outright instead of waiting for ever on a rescue that cannot come.
TEST(Cats, APassedCatIsNotThePlanesAndAPlaneWhoseCatIsGoneIsLost) {
  {
    CatLevel level;
    CatsController& passed = level.AddCat("Cat", {3, 5});  // over the character's head
    CatsController& caught = level.AddCat("Cat2", {9, 0.5f});
    ASSERT_TRUE(level.StepUntilCaptured(caught));
    EXPECT_FALSE(passed.captured);
    EXPECT_EQ(level.plane->catsController.get(), &caught);
    level.plane->Disappear();
    level.Step();
    EXPECT_TRUE(caught.mercy) << "the caught cat saves the plane";
    EXPECT_FALSE(passed.mercy);
    EXPECT_FALSE(level.player->onDeadState);
  }
  {
    CatLevel level;
    CatsController& cat = level.AddCat("Cat", {3, 0.5f});
    ASSERT_TRUE(level.StepUntilCaptured(cat));
    level.engine.Destroy(cat.gameObject());
    level.Step();
    level.plane->Disappear();
    level.Step();
    EXPECT_TRUE(level.player->onDeadState);
    EXPECT_FALSE(level.plane->onMercy || level.plane->hasACat);
  }
}

}  // namespace
