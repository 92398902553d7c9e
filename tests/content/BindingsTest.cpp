// Calls by name resolved when a scene is built: a UI binding or animation
// event that reaches no method refuses the scene with the file and the field,
// and the scene that runs goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/Registry.h"
#include "content/SceneLoader.h"
#include "engine/Animation.h"
#include "engine/Assets.h"
#include "engine/UI.h"
#include "engine/store/TempDir.h"
#include "fixture/GameFixture.h"

namespace wl::content {
namespace {

namespace fs = std::filesystem;

/// A component with one method, to bind to.
class Purrer : public Component {
 public:
  // Each call adds its argument here in order, so a test can tell which binding reached this
  // object, and with what. A binding that gives no argument shows up as an empty string.
  std::vector<std::string> purrs;
  // The view is copied into a string of its own, so the record stays valid after the caller's text
  // is gone.
  void Purr(std::string_view how) { purrs.emplace_back(how); }
  const MethodTable& methods() const override {
    // Built on the first call and kept for the program's life, since methods() hands out a
    // reference to it.
    static const auto table = MethodTable::Of<Purrer>({{"Purr", &Purrer::Purr}});
    return table;
  }
};

class Bindings : public ::testing::Test {
 protected:
  // The shipped layers and tuning are linked in, while the scenes, layouts and clips are small
  // ones written here, so a test's expected message depends on nothing in the shipped scenes.
  Bindings() {
    reg.AddComponent<Purrer>("Purrer");
    fs::create_symlink(fs::path(WINDLOFT_SOURCE_DIR) / "assets" / "layers.json", dir.File("layers.json"));
    fs::create_symlink(fs::path(WINDLOFT_SOURCE_DIR) / "assets" / "tuning.json", dir.File("tuning.json"));
    for (const char* d : {"scenes", "ui", "anim"}) fs::create_directory(dir.File(d));
    dir.Write("anim/purr.json", R"({"length": 0.1, "loop": true, "events": [{"time": 0, "function": "Purr", "arg": "soft"}]})");
    // The first event finds Purr and the second finds nothing, so a correct message has to say
    // events[1], not just name the clip.
    dir.Write("anim/meow.json", R"({"length": 0.1, "events": [
      {"time": 0, "function": "Purr"}, {"time": 0.05, "function": "Meow"}]})");
    // The clip with the bad event hangs on the second state, so a check that looked at the first
    // state alone would let this controller through.
    dir.Write("anim/cat.json", R"({"states": [{"name": "Idle", "clip": "anim/purr.json"}, {"name": "Talk", "clip": "anim/meow.json"}]})");
    dir.Write("anim/purring.json", R"({"states": [{"name": "Idle", "clip": "anim/purr.json"}]})");
    dir.Write("ui/Panel.json", R"({"root": {"name": "Panel", "children": [
      {"name": "Ask", "components": [{"type": "Button", "onClick": ["Cat.Purr", "Cat.Meow"]}]}]}})");
  }

  /// A scene of the cat (a Purrer, with an Animator on `controller` if given) and `more` objects.
  static std::string Scene(const std::string& more, const std::string& controller = "anim/purring.json",
                           const std::string& animatorExtra = "") {
    // The cat is objects[0], so whatever `more` adds starts at objects[1], the index the expected
    // messages carry. With `more` empty the comma goes too, as JSON allows none before the closing
    // bracket.
    return R"({"objects": [{"name": "Cat", "components": [{"type": "Purrer"},
      {"type": "Animator", "controller": ")" + controller + "\"" + animatorExtra + "}]}" +
           (more.empty() ? "" : ", " + more) + "]}";
  }

  test::TempDir dir;
  // Both members are built before the constructor's body runs, which adds Purrer to the one and
  // writes files into the other.
  Registry reg = Registry::Game();
};

// One engine runs the good scene throughout. Each broken scene is asked for in turn, and after
// each the good one must still be active with the same cat in it.
TEST_F(Bindings, AMissingMethodRefusesTheSceneWithTheFileAndTheFieldAndTheSceneRunsOn) {
  // The j delimiter is needed because the binding ends in `(loud)"`, and a plain raw string would
  // stop at that `)"`.
  const std::string button = R"j({"name": "Button", "components": [{"type": "Button", "onClick": ["Cat.Purr(loud)"]}]})j";
  // No object in this scene is called Keeper: the second button binds to one that must already
  // exist when the scene is built.
  dir.Write("scenes/Good.json", Scene(button + R"(, {"name": "Keep", "components": [{"type": "Button", "onClick": ["Keeper.Purr"]}]})"));
  struct Case {
    const char* scene;
    std::string text;
    std::vector<std::string> says;
  };
  // Where a list holds two bindings, the first is good, so the index in the message has to be 1. A
  // binding without a dot, as in "Own", is looked up on the object that carries it: Box has no
  // Purrer, so Purr is missing there. Faults in a layout or a clip are reported under that file's
  // name, not the scene's.
  const Case cases[] = {
      {"Method", Scene(R"({"name": "Button", "components": [{"type": "Button", "onClick": ["Cat.Purr", "Cat.Meow"]}]})"),
       {"scenes/Method.json: objects[1] \"Button\".Button.onClick[1]", "no component of \"Cat\" has a method \"Meow\""}},
      {"Object", Scene(R"({"name": "Button", "components": [{"type": "EventTrigger", "onPointerUp": ["Dog.Purr"]}]})"),
       {"scenes/Object.json: objects[1] \"Button\".EventTrigger.onPointerUp[0]", "no object \"Dog\""}},
      {"Own", Scene(R"({"name": "Box", "components": [{"type": "Toggle", "onValueChanged": ["Purr"]}]})"),
       {"scenes/Own.json: objects[1] \"Box\".Toggle.onValueChanged[0]", "no component of \"Box\" has a method \"Purr\""}},
      {"Shape", Scene(R"j({"name": "Button", "components": [{"type": "Button", "onClick": ["Cat.(x)"]}]})j"),
       {"scenes/Shape.json: objects[1] \"Button\".Button.onClick[0]", "names no method"}},
      {"Layout", Scene(R"({"name": "Panel", "layout": "ui/Panel.json"})"),
       {"ui/Panel.json: root \"Panel\".children[0] \"Ask\".Button.onClick[1]", "no component of \"Cat\" has a method \"Meow\""}},
      {"Event", Scene("", "anim/cat.json"),
       {"anim/meow.json: events[1].function: no component of \"Cat\" has a method \"Meow\""}},
      {"Simple", Scene(R"({"name": "Bump", "components": [{"type": "SimpleAnimation", "clip": "anim/purr.json"}]})"),
       {"anim/purr.json: events[0].function: no component of \"Bump\" has a method \"Purr\""}},
  };
  for (const Case& c : cases) dir.Write(std::string("scenes/") + c.scene + ".json", c.text);

  // Declared before the engine, whose log callback holds a reference to it, so it is destroyed
  // after the engine.
  std::vector<std::string> log;
  Engine engine(EngineOptions{.log = [&log](const std::string& m) { log.push_back(m); }});
  engine.Get<Assets>().SetRoot(dir.path());
  LoadLayers(engine);
  RegisterSceneFiles(engine, reg);
  // Bindings may reach what the previous scenes kept.
  GameObject& keeper = engine.CreateObject("Keeper");
  // This reference is read again at the end of the test, after the loads, so the object must be
  // kept across them.
  auto& kept = keeper.AddComponent<Purrer>();
  engine.KeepOnLoad(keeper);
  ASSERT_NO_THROW(engine.LoadSceneNow("Good"));
  // Held to compare by address later: an equal name would not show that the scene was left alone,
  // since a rebuilt scene would have a Cat as well.
  GameObject* cat = engine.Find("Cat");
  ASSERT_NE(cat, nullptr);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    log.clear();
    std::string refused;
    // Set anew each turn, because it captures that turn's `refused` by reference.
    engine.onSceneRefused = [&refused](const std::string& name) { refused = name; };
    // The request itself is accepted even for a broken scene. The refusal comes in the frame that
    // follows, so the checks have to wait for it.
    ASSERT_TRUE(engine.LoadScene(c.scene));
    engine.Frame(engine.time().fixedDeltaTime);
    EXPECT_EQ(refused, c.scene);
    // The lines are joined so that the file and the reason may stand in one log line or in
    // several.
    std::string all;
    for (const auto& l : log) all += l + "\n";
    for (const std::string& s : c.says) EXPECT_NE(all.find(s), std::string::npos) << s << " in:\n" << all;
    EXPECT_EQ(engine.activeSceneName(), "Good");
    EXPECT_EQ(engine.Find("Cat"), cat);
  }

  // What the good scene binds does answer: its own argument, the clip's, the kept object.
  auto* purrer = cat->GetComponent<Purrer>();
  // The cat's own looping clip calls Purr with "soft" while frames run. Those calls are dropped
  // here, and no frame runs after this, so only the buttons' calls are counted.
  purrer->purrs.clear();
  for (const char* b : {"Button", "Keep"}) {
    GameObject* o = engine.Find(b);
    ASSERT_NE(o, nullptr) << b;
    o->GetComponent<Button>()->onClick.Invoke(*o);
  }
  // One entry each: "loud" went to the cat alone, and the call without an argument to the kept
  // object alone.
  EXPECT_EQ(purrer->purrs, std::vector<std::string>{"loud"});
  EXPECT_EQ(kept.purrs, std::vector<std::string>{""});
}

TEST_F(Bindings, AnObjectThatDeclaresTheBorrowedEventsItIgnoresLoads) {
  // A figure that plays the cat's clips, as the pit's figure plays the character's.
  const std::string figure = R"({"name": "Figure", "components": [{"type": "Animator", "controller": "anim/cat.json")";
  // `figure` stops inside the Animator's braces, so each scene adds its own ignoredEvents and
  // closes the JSON. The figure has no Purrer, so both event names need declaring.
  dir.Write("scenes/Declared.json", Scene(figure + R"(, "ignoredEvents": ["Purr", "Meow"]}]})"));
  dir.Write("scenes/Undeclared.json", Scene(figure + R"(, "ignoredEvents": ["Purr"]}]})"));
  EXPECT_NO_THROW(ValidateScene("scenes/Declared.json", reg, dir.path()));
  try {
    ValidateScene("scenes/Undeclared.json", reg, dir.path());
    // Reached only if nothing was thrown; without it an accepted scene would pass unnoticed.
    ADD_FAILURE() << "accepted";
  } catch (const ContentError& e) {
    // The whole text is compared: Purr is declared and must not be mentioned, which leaves Meow at
    // events[1].
    EXPECT_EQ(std::string(e.what()), "anim/meow.json: events[1].function: no component of \"Figure\" has a method \"Meow\"");
  }
}

TEST(ShippedBindings, ThePitsFiguresPlayTheCharactersClipsWithoutAWord) {
  for (const char* level : {"Level1", "Level2"}) {
    SCOPED_TRACE(level);
    test::Game g;
    g.Load(level);
    g.Steps(3);
    int figures = 0;
    for (GameObject* o : g.engine().objects())
      if (o->name() == "FakePlayer") {
        auto* a = o->GetComponent<Animator>();
        ASSERT_NE(a, nullptr);
        EXPECT_NE(a->controller.find("anim/controllers/player_"), std::string::npos) << a->controller;
        ++figures;
      }
    // Without this the test would pass on a level that has no figures at all.
    EXPECT_GT(figures, 0);
    // "events[" is how a message about a clip's event names its field, as in "anim/meow.json:
    // events[1].function", so its absence means no such complaint.
    for (const std::string& m : g.log) EXPECT_EQ(m.find("events["), std::string::npos) << m;
  }
}

}  // namespace
}  // namespace wl::content
