/*
 * Steps an engine by hand and checks which lifecycle calls components receive, and in what order,
 * through creation, activation, scene loads, messages and destruction. Recorder components append
 * each call to a vector owned by the test, which is compared with the expected list or searched
 * with IndexOf. Tests clear the vector between stages so that a check speaks only for the latest
 * one. The vector is declared before the engine and so outlives it, along with any component that
 * writes to it during teardown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"

namespace wl {
namespace {

/// Writes every lifecycle call into a shared log as "name.Call".
class Recorder : public Component {
 public:
  // The log is borrowed, not owned, and is written to without a null check.
  explicit Recorder(std::vector<std::string>* log) : log_(log) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  // The note comes first, then the hook, which lets a test act in the middle of a step. An empty
  // hook is skipped.
  void FixedUpdate() override { Note("FixedUpdate"); if (onFixed) onFixed(); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationQuit() override { Note("Quit"); }
  void Ping(std::string_view arg) { Note("Ping(" + std::string(arg) + ")"); }
  // One table serves all Recorders, built on the first call. SendMessage finds Ping by the string
  // given here, not by the C++ name.
  const MethodTable& methods() const override {
    static const auto table = MethodTable::Of<Recorder>({{"Ping", &Recorder::Ping}});
    return table;
  }
  std::function<void()> onFixed;

 private:
  void Note(const std::string& what) { log_->push_back(gameObject().name() + "." + what); }
  std::vector<std::string>* log_;
};

// A missing entry gives SIZE_MAX, which compares greater than any real index, so check for
// presence before trusting an order.
size_t IndexOf(const std::vector<std::string>& log, const std::string& s) {
  for (size_t i = 0; i < log.size(); ++i)
    if (log[i] == s) return i;
  return SIZE_MAX;
}

TEST(Lifecycle, SceneLoadWakesEverythingInFileOrderBeforeAnyStart) {
  std::vector<std::string> log;
  Engine e;
  e.RegisterScene("S", [&](Engine& en) {
    for (const char* n : {"A", "B", "C"}) en.CreateObject(n).AddComponent<Recorder>(&log);
    // Made last but placed under A: its Awake is expected after C's, which shows that waking
    // follows creation and not the hierarchy.
    GameObject& child = en.CreateObject("Child", en.Find("A"));
    child.AddComponent<Recorder>(&log);
  });
  e.LoadSceneNow("S");
  // Nothing has started yet: the batch woke objects in creation order.
  EXPECT_EQ(log, (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "C.Awake",
                                           "C.OnEnable", "Child.Awake", "Child.OnEnable"}));
  e.StepFixed();
  // Taking the maximum lets one missing Start turn the whole value into SIZE_MAX, so the ASSERT
  // below covers all four objects.
  const size_t lastStart = std::max({IndexOf(log, "A.Start"), IndexOf(log, "B.Start"), IndexOf(log, "C.Start"),
                                     IndexOf(log, "Child.Start")});
  const size_t firstFixed = std::min({IndexOf(log, "A.FixedUpdate"), IndexOf(log, "B.FixedUpdate")});
  ASSERT_NE(lastStart, SIZE_MAX);
  EXPECT_LT(lastStart, firstFixed);
  EXPECT_EQ(e.activeSceneName(), "S");
}

TEST(Lifecycle, InactiveObjectWakesAndStartsWhenActivated) {
  std::vector<std::string> log;
  Engine e;
  GameObject& o = e.CreateObject("Late");
  // Switched off before the component is added, so that adding it cannot wake it.
  o.SetActive(false);
  o.AddComponent<Recorder>(&log);
  e.StepFixed();
  EXPECT_TRUE(log.empty());
  o.SetActive(true);
  // Awake and OnEnable happen inside SetActive itself, while Start waits for the next step.
  EXPECT_EQ(log, (std::vector<std::string>{"Late.Awake", "Late.OnEnable"}));
  e.StepFixed();
  EXPECT_EQ(log, (std::vector<std::string>{"Late.Awake", "Late.OnEnable", "Late.Start", "Late.FixedUpdate"}));
  log.clear();
  o.SetActive(false);
  o.SetActive(true);
  e.StepFixed();  // no second Awake or Start
  EXPECT_EQ(log, (std::vector<std::string>{"Late.OnDisable", "Late.OnEnable", "Late.FixedUpdate"}));
}

TEST(Lifecycle, ParentDeactivationReachesChildrenAndDisabledComponentsSkipSteps) {
  std::vector<std::string> log;
  Engine e;
  GameObject& p = e.CreateObject("P");
  GameObject& c = e.CreateObject("C", &p);
  auto& rc = c.AddComponent<Recorder>(&log);
  e.StepFixed();
  log.clear();
  p.SetActive(false);
  EXPECT_FALSE(c.activeInHierarchy());
  // The child's own flag is untouched by its parent, so switching the parent back on is enough to
  // revive it.
  EXPECT_TRUE(c.activeSelf());
  e.StepFixed();
  EXPECT_EQ(log, (std::vector<std::string>{"C.OnDisable"}));
  p.SetActive(true);
  rc.SetEnabled(false);
  // Cleared after both switches, so the empty log speaks for the step alone.
  log.clear();
  e.StepFixed();
  EXPECT_TRUE(log.empty());
}

TEST(Lifecycle, DestroyTakesEffectAfterTheStepAndEmptiesHandles) {
  std::vector<std::string> log;
  Engine e;
  GameObject& killer = e.CreateObject("Killer");
  GameObject& victim = e.CreateObject("Victim");
  GameObject& child = e.CreateObject("VictimChild", &victim);
  auto& rk = killer.AddComponent<Recorder>(&log);
  victim.AddComponent<Recorder>(&log);
  child.AddComponent<Recorder>(&log);
  Handle<GameObject> hv(&victim), hc(&child);
  bool seenDuringStep = false;
  // One step before the hook is set gets every Start out of the way.
  e.StepFixed();
  // Runs inside Killer's FixedUpdate. Destroy only marks the victim there, so both handles still
  // hold and its name can be read until the step is over.
  rk.onFixed = [&] {
    e.Destroy(victim);
    seenDuringStep = hv && hc && hv->name() == "Victim";
  };
  e.StepFixed();
  EXPECT_TRUE(seenDuringStep);
  EXPECT_FALSE(hv);
  EXPECT_FALSE(hc);  // children go with their parent
  EXPECT_NE(IndexOf(log, "Victim.OnDestroy"), SIZE_MAX);
  EXPECT_NE(IndexOf(log, "VictimChild.OnDestroy"), SIZE_MAX);
  // Means something only because OnDestroy was found above; a missing one would be SIZE_MAX and
  // pass.
  EXPECT_LT(IndexOf(log, "Victim.OnDisable"), IndexOf(log, "Victim.OnDestroy"));
  EXPECT_EQ(e.Find("Victim"), nullptr);
}

TEST(Lifecycle, SceneLoadKeepsKeptObjectsAndRefusesUnknownScenes) {
  std::vector<std::string> log;
  std::vector<std::string> messages;
  Engine e(EngineOptions{.log = [&](const std::string& m) { messages.push_back(m); }});
  e.RegisterScene("One", [&](Engine& en) {
    GameObject& keep = en.CreateObject("Keeper");
    keep.AddComponent<Recorder>(&log);
    en.KeepOnLoad(keep);
    en.CreateObject("Local").AddComponent<Recorder>(&log);
  });
  e.RegisterScene("Two", [&](Engine& en) { en.CreateObject("Other"); });
  e.LoadSceneNow("One");
  e.Frame(1 / 60.f);
  EXPECT_FALSE(e.LoadScene("Nowhere"));
  // Exactly one message also shows that loading the first scene and running a frame logged
  // nothing. It is an ASSERT because the next line reads messages[0].
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("Nowhere"), std::string::npos);
  e.Frame(1 / 60.f);
  EXPECT_EQ(e.activeSceneName(), "One");
  EXPECT_NE(e.Find("Local"), nullptr);

  log.clear();
  EXPECT_TRUE(e.LoadScene("Two"));
  EXPECT_NE(e.Find("Local"), nullptr);  // loads wait for the end of the frame
  e.Frame(1 / 60.f);
  EXPECT_EQ(e.activeSceneName(), "Two");
  EXPECT_EQ(e.Find("Local"), nullptr);
  EXPECT_NE(e.Find("Keeper"), nullptr);
  EXPECT_NE(e.Find("Other"), nullptr);
  EXPECT_NE(IndexOf(log, "Local.OnDestroy"), SIZE_MAX);
  EXPECT_EQ(IndexOf(log, "Keeper.OnDestroy"), SIZE_MAX);
}

TEST(Lifecycle, MessagesAndQuitNotice) {
  std::vector<std::string> log;
  Engine e;
  e.CreateObject("Proxy").AddComponent<Recorder>(&log);
  e.StepFixed();
  log.clear();
  EXPECT_TRUE(e.SendMessage("Proxy", "Ping", "Add3Gem"));
  EXPECT_FALSE(e.SendMessage("Proxy", "Nope"));
  EXPECT_FALSE(e.SendMessage("Nobody", "Ping"));
  e.NotifyQuit();
  e.NotifyQuit();
  // The exact list shows three things: the failed sends reached nobody, Ping got its argument, and
  // the second quit notice was not passed on.
  EXPECT_EQ(log, (std::vector<std::string>{"Proxy.Ping(Add3Gem)", "Proxy.Quit"}));
}

TEST(Lifecycle, BatchDefersAwakeUntilFieldsAreSet) {
  Engine e;
  struct Reader : Component {
    // The -1 tells a component that never woke from one that woke too early and read 0.
    int value = 0, seenInAwake = -1;
    void Awake() override { seenInAwake = value; }
  };
  Reader* r = nullptr;
  {
    // Awake is held back until `b` goes out of scope at the closing brace, after `value` has
    // become 7.
    Engine::Batch b(e);
    r = &e.CreateObject("R").AddComponent<Reader>();
    r->value = 7;
  }
  EXPECT_EQ(r->seenInAwake, 7);
}

}  // namespace
}  // namespace wl
