// The achievement cards, the character panel and the character button, on a
// small start screen built in code: a frame with its pool of card buttons, a
// panel with its pool of character toggles, and the button.
#include <gtest/gtest.h>

#include "engine/Animation.h"
#include "engine/Camera.h"
#include "fixture/GameFixture.h"
#include "game/progress/AchievementListRecorder.h"
#include "game/progress/AchievementsAndHighscoresController.h"
#include "game/progress/CharactorSelectCanvasController.h"
#include "game/progress/CharactorsActiveRecorder.h"
#include "game/progress/GemController.h"
#include "game/progress/Global.h"
#include "game/progress/PlayerButtonController.h"
#include "game/progress/StoredKeys.h"
#include "game/progress/TenGemsPerDayCardController.h"

namespace {

// The names double as object names in the pool and as entries of a stored record's cardsName, so a
// name changed here must change in the records the tests store. The first two are the placeholders
// a first visit shows.
const char* kCards[] = {"NoAchievementCard", "FakeNewManCard", "ApeManCard", "YellowHatBoyCard",
                        "WhiteNurseCard", "ColoredEggCard", "TenGemsPerDayCard"};
// These must match the names stored in charactorsName and under ChoosenPlayer.
const char* kCharacters[] = {"GreenHatBoy", "ApeMan", "YellowHatBoy", "WhiteNurse", "ColoredEgg"};

// Builds the screen and wakes it within the constructor, so a test starts with a live scene that
// has not stepped yet. The raw pointers refer to objects the engine holds. The save observer
// captures `this`, so a StartScreen must stay where it was constructed.
struct StartScreen {
  wl::test::Game g;
  AchievementsAndHighscoresController* frame = nullptr;
  CharactorSelectCanvasController* panel = nullptr;
  PlayerButtonController* button = nullptr;
  wl::GameObject* main = nullptr;
  std::vector<std::string> saves;  // the keys whose value changed, save by save
  // Each key's value at the last completed save, as JSON text. It starts empty, so the first save
  // seen lists every stored key, including those `before` set; tests that check save order clear
  // `saves` after the first step.
  std::map<std::string, std::string> last;

  /// `before` runs on the store first (a stored record, a date).
  explicit StartScreen(const std::function<void(wl::Store&)>& before = {}) {
    // The login is counted when the scene wakes, so the day must be fixed before then.
    g.SetDate(2026, 12, 24);
    // Runs before the observer is set and before any object exists: its own writes are not logged
    // as saves, and the controllers find the values in place when they wake.
    if (before) before(g.store());
    g.store().SetSaveObserver([this](const std::string& text, bool done) {
      if (!done) return;
      auto j = nlohmann::json::parse(text);
      // Within one save the keys come out ints first, then strings, each sorted by name, not in
      // the order they were written. Only keys from separate saves show the order of writing.
      for (const char* kind : {"ints", "strings"})
        for (auto& [k, v] : j[kind].items()) {
          const std::string value = v.dump();
          // A key seen for the first time compares against an empty string, which dumped JSON
          // never is, so it counts as changed even when its value is an empty text.
          if (last[k] != value) saves.push_back(k);
          last[k] = value;
        }
    });
    wl::Engine& e = g.engine();
    // Holds back waking until the constructor ends. The controllers are added before their fields
    // are assigned, so without the batch they could wake with null references.
    wl::Engine::Batch batch(e);
    // The frame's speed in reference pixels depends on this size; the sliding test works out its
    // step from the same 5.
    e.CreateObject("Camera").AddComponent<wl::Camera>().orthographicSize = 5;
    auto& canvas = e.CreateObject("Canvas");
    canvas.AddComponent<wl::Canvas>();
    auto& global = e.CreateObject("Global");
    global.AddComponent<Global>();
    e.CreateObject("AchievementSound").AddComponent<wl::AudioSource>();

    auto& f = e.CreateObject("Frame", &canvas);
    // The frame's home, 300 units left of the target. Both hang from the canvas, so their anchored
    // positions compare directly.
    f.AddComponent<wl::RectTransform>().anchoredPosition = {-400, 0};
    auto& target = e.CreateObject("FrameTarget", &canvas);
    target.AddComponent<wl::RectTransform>().anchoredPosition = {-100, 0};
    auto& list = e.CreateObject("List", &f);
    auto& pool = e.CreateObject("Pool", &f);
    for (const char* c : kCards) {
      auto& card = e.CreateObject(c, &pool);
      card.AddComponent<wl::RectTransform>();
      card.AddComponent<wl::Button>();
      // The only card here with a controller of its own, which the daily renewal test needs.
      if (std::string(c) == "TenGemsPerDayCard") card.AddComponent<TenGemsPerDayCardController>();
    }
    auto& mark = e.CreateObject("NewMark", &f);
    // Starts hidden, so a mark found active was switched on by the code under test.
    mark.SetActive(false);
    auto& particles = e.CreateObject("Particles", &f);
    particles.SetActive(false);
    auto& at = e.CreateObject("AchievementsToggle", &canvas);
    at.AddComponent<wl::RectTransform>();
    auto& atg = at.AddComponent<wl::Toggle>();
    auto& ht = e.CreateObject("HighscoresToggle", &canvas);
    ht.AddComponent<wl::RectTransform>();
    auto& htg = ht.AddComponent<wl::Toggle>();
    frame = &f.AddComponent<AchievementsAndHighscoresController>();
    frame->frameTargetTransform = &target;
    frame->achievementsToggle = &atg;
    frame->highscoresToggle = &htg;
    frame->achievementsList = &list;
    frame->achievementsPool = &pool;
    frame->newAchievementMark = &mark;
    frame->particles = &particles;

    main = &e.CreateObject("MainCanvas", &canvas);
    auto& pb = e.CreateObject("PlayerButton", main);
    pb.AddComponent<wl::Animator>();
    // The button is created ahead of the panel on purpose: the fresh install test relies on its
    // having stored the fallback character before the panel reads the choice.
    button = &pb.AddComponent<PlayerButtonController>();
    button->greenHatBoyAnimatorController = "anim/controllers/player_greenhatboy.json";
    button->apeManAnimatorController = "anim/controllers/player_apeman.json";

    auto& p = e.CreateObject("CharactorSelectCanvas", &canvas);
    auto& scroller = e.CreateObject("CharactorsScroller", &p);
    e.CreateObject("CharactorsList", &scroller);
    auto& cpool = e.CreateObject("CharactorsPool", &p);
    for (const char* c : kCharacters) {
      auto& t = e.CreateObject(c, &cpool);
      t.AddComponent<wl::RectTransform>();
      t.AddComponent<wl::Toggle>();
    }
    panel = &p.AddComponent<CharactorSelectCanvasController>();
    panel->mainCanvas = main;
    button->charactorSelectCanvas = &p;
  }
  // Reads the stored text rather than the frame's own copy, so a change that was never saved fails
  // the test. A readable record must already be stored, since the result is dereferenced
  // unchecked.
  AchievementListRecorder Record() {
    return *AchievementListRecorder::FromJson(g.store().GetString(StoredKeys::AchievementListRecorder));
  }
  std::vector<std::string> Children(const std::string& path) {
    std::vector<std::string> out;
    for (auto* t : g.Find(path)->transform().children()) out.push_back(t->gameObject().name());
    return out;
  }
  // Looks under List only, so the card must already be shown; one still in the pool is not found.
  bool Clickable(const std::string& card) { return g.Get<wl::Button>("Canvas/Frame/List/" + card)->interactable; }
};

TEST(Cards, AFirstVisitShowsBothPlaceholdersAndTheMarkUntilBothAreClicked) {
  StartScreen s;
  s.g.Steps(1);
  EXPECT_EQ(s.Children("Canvas/Frame/List"), (std::vector<std::string>{"NoAchievementCard", "FakeNewManCard"}));
  EXPECT_EQ(s.Record().newCardNumber, 2);
  EXPECT_TRUE(s.g.Find("Canvas/Frame/NewMark")->activeSelf());
  s.frame->OnNoAchievementCardClick();
  EXPECT_EQ(s.Record().newCardNumber, 1) << "each click stores";
  EXPECT_FALSE(s.Clickable("NoAchievementCard"));
  s.frame->OnFakeNewManCardClick();
  EXPECT_EQ(s.Record().newCardNumber, 0);
  EXPECT_TRUE(s.g.Find("Canvas/Frame/NewMark")->activeSelf());
  s.g.Steps(1);
  EXPECT_FALSE(s.g.Find("Canvas/Frame/NewMark")->activeSelf()) << "the mark hides on the next step";
}

TEST(Cards, TheFirstRealCardReplacesBothPlaceholders) {
  auto r = AchievementListRecorder::Initial();
  // One placeholder clicked and one not, hence a count of 1.
  r.cardsClickable = {false, true};
  r.newCardNumber = 1;
  wl::test::Game g;
  r.EnableCard("ColoredEggCard", g.store());
  EXPECT_EQ(r.cardsName, std::vector<std::string>{"ColoredEggCard"});
  EXPECT_EQ(r.cardsClickable, std::vector<bool>{true});
  // Still 1, not 2: the unclicked placeholder's share leaves with it and the new card adds its
  // own.
  EXPECT_EQ(r.newCardNumber, 1);
  EXPECT_EQ(*AchievementListRecorder::FromJson(g.store().GetString(StoredKeys::AchievementListRecorder)), r);
  r.EnableCard("ColoredEggCard", g.store());
  EXPECT_EQ(r.newCardNumber, 1) << "a card found twice changes nothing";
}

TEST(Cards, TheApeManCardUnlocksHimBeforeTheCardsOwnStateIsStored) {
  StartScreen s([](wl::Store& st) {
    st.SetString(StoredKeys::AchievementListRecorder,
                 R"({"cardsName":["ApeManCard"],"cardsClickable":[true],"newCardNumber":1})");
  });
  s.g.Steps(1);
  s.saves.clear();
  s.frame->OnApeManCardClick();
  // This order proves two separate saves: in a single save the sorted keys would put
  // AchievementListRecorder first.
  EXPECT_EQ(s.saves, (std::vector<std::string>{"CharactorsActive", "AchievementListRecorder"}));
  EXPECT_EQ(s.g.store().GetString(StoredKeys::CharactorsActive), R"({"charactorsName":["GreenHatBoy","ApeMan"]})");
  EXPECT_EQ(s.Record().newCardNumber, 0);
  EXPECT_EQ(s.Record().cardsClickable, std::vector<bool>{false});

  // The panel opened on the same visit lists him after the green hat boy.
  s.main->SetActive(false);
  s.button->OnPlayerButtonClick();
  EXPECT_EQ(s.Children("Canvas/CharactorSelectCanvas/CharactorsScroller/CharactorsList"),
            (std::vector<std::string>{"GreenHatBoy", "ApeMan"}));
  s.panel->OnApeManHighlight();
  s.panel->OnCharactorSelectBackButtonClick();
  EXPECT_EQ(s.g.store().GetString(StoredKeys::ChoosenPlayer), "ApeMan");
  EXPECT_TRUE(s.main->activeSelf());
  // No step has run since the back button, so the new animator controller must be set within the
  // click itself.
  EXPECT_EQ(s.g.Get<wl::Animator>("Canvas/MainCanvas/PlayerButton")->controller, "anim/controllers/player_apeman.json");
}

TEST(Cards, TheDailyGemCardPaysTenGemsStoredBeforeTheClickEffects) {
  StartScreen s([](wl::Store& st) {
    st.SetInt(StoredKeys::GemNumber, 4);
    st.SetString(StoredKeys::AchievementListRecorder,
                 R"({"cardsName":["TenGemsPerDayCard"],"cardsClickable":[true],"newCardNumber":1})");
  });
  // This count is static and outlives a single test's screen, so it is set to agree with the
  // stored 4; ten more gives the 14 expected below.
  GemController::Number = 4;
  s.g.Steps(1);
  s.saves.clear();
  s.frame->OnTenGemsPerDayCardClick();
  EXPECT_EQ(s.g.store().GetInt(StoredKeys::GemNumber), 14);
  ASSERT_EQ(s.saves.size(), 2u);
  EXPECT_EQ(s.saves[0], "GemNumber");
}

TEST(Cards, TheDailyRenewalOnTheDaysLogins) {
  // `clickedBefore` picks the stored card state and `secondLogin` whether a login is already
  // stored for the same day. `countAfter` also decides whether the mark shows.
  struct Case {
    const char* name;
    bool clickedBefore;
    bool secondLogin;
    bool clickableAfter;
    int countAfter;
  } const cases[] = {
      {"first login, clicked before: renewed", true, false, true, 1},
      {"first login, not clicked since: kept", false, false, true, 1},
      {"second login: nothing", true, true, false, 0},
  };
  for (const Case& c : cases) {
    StartScreen s([&](wl::Store& st) {
      // The count is kept in step with the flag: a clicked card is stored as false with 0, an
      // unclicked one as true with 1.
      st.SetString(StoredKeys::AchievementListRecorder,
                   std::string(R"({"cardsName":["TenGemsPerDayCard"],"cardsClickable":[)") +
                       (c.clickedBefore ? "false" : "true") + R"(],"newCardNumber":)" + (c.clickedBefore ? "0" : "1") + "}");
      if (c.secondLogin) {
        // The same day as the fixed clock, in the stored format, so the stored 1 becomes 2.
        // Without it the login counts as the day's first.
        st.SetString(StoredKeys::PreviousLoginDate, "2026:12:24");
        st.SetInt(StoredKeys::TodayLoginTimes, 1);
      }
    });
    s.g.Steps(2);
    EXPECT_EQ(Global::TodayLoginTimes, c.secondLogin ? 2 : 1) << c.name;
    EXPECT_EQ(s.Record().cardsClickable, std::vector<bool>{c.clickableAfter}) << c.name;
    EXPECT_EQ(s.Record().newCardNumber, c.countAfter) << c.name;
    EXPECT_EQ(s.Clickable("TenGemsPerDayCard"), c.clickableAfter) << c.name;
    EXPECT_EQ(s.g.Find("Canvas/Frame/NewMark")->activeSelf(), c.countAfter > 0) << c.name;
  }
}

TEST(Cards, TheFrameSlidesAtHalfAUnitAStepWhileEitherTabIsOn) {
  StartScreen s;
  s.g.Steps(1);
  auto* rt = s.g.Get<wl::RectTransform>("Canvas/Frame");
  // 0.5 * 720 / 10 = 36, so the 300 units to the target take nine steps, the last one cut short.
  const float perStep = 0.5f * 720 / (2 * 5);  // 36 reference pixels at a camera size of 5
  EXPECT_FLOAT_EQ(s.frame->UiSpeed(), perStep);
  // The state is set before the handler is called, as the handler decides by which tabs are on.
  s.frame->achievementsToggle->isOn = true;
  s.frame->OnAchievementToggleClick();
  s.g.Steps(2);
  EXPECT_FLOAT_EQ(rt->anchoredPosition.x, -400 + 2 * perStep);
  // Far more than the seven steps left from -328. Unclamped, the seventh would reach -76, past the
  // target.
  s.g.Steps(20);
  EXPECT_FLOAT_EQ(rt->anchoredPosition.x, -100) << "stops at the target";
  s.frame->highscoresToggle->isOn = true;
  s.frame->OnHighscoresToggleClick();
  s.frame->highscoresToggle->isOn = false;
  s.frame->OnHighscoresToggleClick();  // the other tab is still on: nothing
  s.g.Steps(2);
  EXPECT_FLOAT_EQ(rt->anchoredPosition.x, -100);
  s.frame->achievementsToggle->isOn = false;
  s.frame->OnAchievementToggleClick();
  s.g.Steps(1);
  // With both tabs off the frame heads home, to -136 after one step.
  EXPECT_FLOAT_EQ(rt->anchoredPosition.x, -100 - perStep);
  s.g.Steps(20);
  EXPECT_FLOAT_EQ(rt->anchoredPosition.x, -400) << "home";
}

TEST(Cards, AFreshInstallStoresTheCharacterRecordAndTheChoice) {
  StartScreen s;
  s.g.Steps(1);
  EXPECT_EQ(s.g.store().GetString(StoredKeys::CharactorsActive), R"({"charactorsName":["GreenHatBoy"]})");
  EXPECT_EQ(s.g.store().GetString(StoredKeys::ChoosenPlayer), "GreenHatBoy");
  EXPECT_FALSE(s.g.Find("Canvas/CharactorSelectCanvas")->activeSelf()) << "hidden before the first frame";
  // Opening and closing without a choice stores the name read on creation
  // (the button, made first, had stored its fallback by then).
  s.g.store().SetString(StoredKeys::ChoosenPlayer, "somebody else");
  s.button->OnPlayerButtonClick();
  EXPECT_FALSE(s.main->activeSelf());
  s.panel->OnCharactorSelectBackButtonClick();
  // The text written behind the panel's back is overwritten, which shows that closing stores the
  // panel's own remembered name and does not read the store again.
  EXPECT_EQ(s.g.store().GetString(StoredKeys::ChoosenPlayer), "GreenHatBoy");
}

}  // namespace
