// The four card finders placed in a real level (added in code beside the
// character): the egg and the daily gem card pickups, the nurse button, and the
// yellow-hat boy.
#include <gtest/gtest.h>

#include "engine/Physics.h"
#include "fixture/GameFixture.h"
#include "game/plane/PlaneController.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"
#include "game/progress/AchievementListRecorder.h"
#include "game/progress/ColoredEggOnStageController.h"
#include "game/progress/NurseButtonController.h"
#include "game/progress/StoredKeys.h"
#include "game/progress/TenGemsPerDay.h"
#include "game/progress/YellowHatBoyComeOnStageController.h"

namespace {

// Loads the shipped Level1, adds finders beside the character in code, and drives them by moving
// the character, making it jump or calling a click handler. What was found is read back from the
// stored achievement record rather than from the finder, so saving is checked together with
// finding. The constructor seeds the store, loads the scene and only then looks up the character
// and the plane; the tests build their objects inside a Batch and step the engine before they look
// at the outcome.
struct Level {
  wl::test::Game g;
  PlayerController* player = nullptr;
  PlaneController* plane = nullptr;

  explicit Level(const char* storedCards = nullptr) {
    // Seeded before the load, so whatever reads the record while the level starts already sees the
    // stored cards.
    if (storedCards) g.store().SetString(StoredKeys::AchievementListRecorder, storedCards);
    g.Load("Level1");
    player = PlayerChooser::ChoosePlayer(g.engine())->GetComponent<PlayerController>();
    plane = g.Get<PlaneController>("Plane");
  }
  AchievementListRecorder Record() {
    // A snapshot parsed from the store at the moment of the call; a check after further steps has
    // to call it again. The result is dereferenced directly, so the stored text must parse into a
    // record.
    return *AchievementListRecorder::FromJson(g.store().GetString(StoredKeys::AchievementListRecorder));
  }
  /// A trigger pickup carrying T at the character's place.
  template <class T> wl::GameObject& Pickup(const char* name, wl::Vec2 offset = {}) {
    // The batch stays open until the pickup has its layer, place, trigger and finder, so it is
    // complete when the batch closes.
    wl::Engine::Batch batch(g.engine());
    wl::GameObject& o = g.engine().CreateObject(name);
    o.SetLayer(g.engine().LayerFromName("Trigger"));
    const wl::Vec2 at = player->transform().position();
    o.transform().SetPosition({at.x + offset.x, at.y + offset.y});
    auto& c = o.AddComponent<wl::BoxCollider>();
    c.SetSize({0.6f, 0.6f});
    c.SetIsTrigger(true);
    o.AddComponent<T>();
    return o;
  }
};

// The JSON saved by the first level is carried into a second one, which stands for a later run of
// the game.
TEST(Finders, TheEggAndTheDailyCardPickupsFindTheirCardOnceAndThenStayAway) {
  for (const char* card : {"ColoredEggCard", "TenGemsPerDayCard"}) {
    const bool egg = std::string(card) == "ColoredEggCard";
    std::string stored;
    {
      // Three units away, the 0.6 wide box starts 2.7 units from the character's position, so
      // nothing touches it yet.
      Level l;
      if (egg) l.Pickup<ColoredEggOnStageController>("Egg", {3, 0});
      else l.Pickup<TenGemsPerDay>("DailyCard", {3, 0});
      l.g.Steps(2);
      // Still there after two steps without contact: its later removal comes from the touch alone.
      EXPECT_TRUE(l.g.Find(egg ? "Egg" : "DailyCard")) << card;
      l.player->transform().SetPosition(l.g.Find(egg ? "Egg" : "DailyCard")->transform().position());
      l.g.Steps(2);
      EXPECT_FALSE(l.g.Find(egg ? "Egg" : "DailyCard")) << card << ": gone once found";
      // Comparing the whole list also rules out a duplicate or a second card.
      EXPECT_EQ(l.Record().cardsName, std::vector<std::string>{card});
      stored = l.g.store().GetString(StoredKeys::AchievementListRecorder);
    }
    Level again(stored.c_str());
    if (egg) again.Pickup<ColoredEggOnStageController>("Egg", {3, 0});
    else again.Pickup<TenGemsPerDay>("DailyCard", {3, 0});
    // The character never moves to the pickup here, so only the stored record can remove it.
    again.g.Steps(2);
    EXPECT_FALSE(again.g.Find(egg ? "Egg" : "DailyCard")) << card << ": a found card's pickup removes itself";
  }
}

TEST(Finders, TheNurseButtonCountsTenClicksAndFindsTheCardOnTheEleventhButNotForTheDead) {
  Level l;
  wl::GameObject* nurse = nullptr;
  {
    wl::Engine::Batch batch(l.g.engine());
    auto& group = l.g.engine().CreateObject("NurseUI");
    auto& bg = l.g.engine().CreateObject("ClickTimesBG", &group);
    // Starts hidden, so finding it active after the clicks shows that they turned it on.
    bg.SetActive(false);
    auto& text = l.g.engine().CreateObject("ClickTimes", &bg);
    auto& t = text.AddComponent<wl::Text>();
    nurse = &l.g.engine().CreateObject("NurseButton", &group);
    nurse->AddComponent<wl::Button>();
    auto& c = nurse->AddComponent<NurseButtonController>();
    c.clickTimesText = &t;
    c.clickTimesBG = &bg;
  }
  l.g.Steps(2);
  auto* c = nurse->GetComponent<NurseButtonController>();
  for (int i = 1; i <= 10; ++i) {
    // The handler is called directly, without a UI click. The text must follow at once, as no step
    // runs between the clicks.
    c->OnNurseButtonClick();
    EXPECT_EQ(l.g.Get<wl::Text>("NurseUI/ClickTimesBG/ClickTimes")->text, std::to_string(i));
  }
  EXPECT_TRUE(l.g.Find("NurseUI/ClickTimesBG")->activeSelf());
  EXPECT_FALSE(l.Record().Has("WhiteNurseCard"));
  c->OnNurseButtonClick();
  EXPECT_TRUE(l.Record().Has("WhiteNurseCard"));
  c->OnNurseButtonClick();
  EXPECT_EQ(l.Record().cardsName.size(), 1u) << "further clicks change nothing";

  // Death reaches the button only in the following step, hence the single step before the check.
  l.player->Dead();
  l.g.Steps(1);
  EXPECT_FALSE(nurse->GetComponent<wl::Button>()->interactable);
}

TEST(Finders, TheYellowHatBoyMetInTheAirFreezesThePlaneAtOnceAndTakesTheControlsOnLanding) {
  Level l;
  l.g.Seconds(5);  // past the countdown
  ASSERT_FALSE(l.player->onForcedIdleState);
  wl::GameObject* found = nullptr;
  wl::GameObject* boy = nullptr;
  {
    wl::Engine::Batch batch(l.g.engine());
    found = &l.g.engine().CreateObject("FoundButton");
    found->SetActive(false);
    boy = &l.g.engine().CreateObject("YellowHatBoy");
    boy->SetLayer(l.g.engine().LayerFromName("Default"));
    auto& body = boy->AddComponent<wl::Body>();
    // A static body stays where it is put, and its box is no trigger, so the jump really collides
    // with it.
    body.SetType(wl::BodyType::Static);
    boy->AddComponent<wl::BoxCollider>().SetSize({0.8f, 0.4f});
    auto& y = boy->AddComponent<YellowHatBoyComeOnStageController>();
    y.planeController = l.plane;
    y.foundButton = found;
  }
  // The boy hangs just above the character's head: a jump bumps into him.
  const wl::Vec2 at = l.player->transform().position();
  // The box is 0.4 high, so its underside hangs 1.1 above the character's position.
  boy->transform().SetPosition({at.x, at.y + 1.3f});
  l.g.Steps(2);
  l.player->Jump();
  ASSERT_TRUE(l.g.Until([&] { return l.Record().Has("YellowHatBoyCard"); }, 2));
  EXPECT_FALSE(l.player->onGround) << "met in the air";
  EXPECT_TRUE(l.plane->onForcedIdleState);
  EXPECT_FALSE(found->activeSelf()) << "not before the landing";
  ASSERT_TRUE(l.g.Until([&] { return l.player->onGround; }, 3));
  // The landing is handled in the steps after contact, so the found button and the idle state are
  // read two steps later.
  l.g.Steps(2);
  EXPECT_TRUE(found->activeSelf());
  EXPECT_TRUE(l.player->onForcedIdleState);
  boy->GetComponent<YellowHatBoyComeOnStageController>()->OnFoundButtonClick();
  l.g.Steps(1);
  EXPECT_EQ(l.g.engine().activeSceneName(), "StartScreen");
}

}  // namespace
