/*
 * Runs an Animator inside a small engine world and checks which state it is in, how far its clock
 * has run and which event calls reach its object. The tests write clips and controllers as JSON,
 * attach them to an object, advance time in steps of 0.02 s, and then read the state info, the
 * Receiver's calls or the log. A clip's events are matched to the object's components when the
 * controller is set, so a Receiver has to be there first. State read straight after Play,
 * SetController or enabling is already the new one, with no step needed in between.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimTestKit.h"
#include "engine/Sprite.h"

namespace wl {
namespace {

using test::Receiver;

class AnimatorTest : public test::AnimWorld {
 protected:
  /// An object with a Receiver and an Animator running `controllerPath`.
  Animator& Animated(const std::string& controllerPath, const std::string& name = "Actor") {
    GameObject& o = engine.CreateObject(name);
    // Added before the controller is set: an event that finds no component to answer it at that
    // moment is dropped for good, and a Receiver added later would record nothing.
    receiver = &o.AddComponent<Receiver>();
    Animator& a = o.AddComponent<Animator>();
    // Loads at once, so the controller and the clips it names must already have been written.
    a.SetController(controllerPath);
    return a;
  }
  // Points at the Receiver of the object made by the latest Animated call, and is null before the
  // first. A second call redirects it, so calls on the earlier object can no longer be read
  // through it.
  Receiver* receiver = nullptr;

  // Idle <-> Blow on parameters; Blow leaves once played through; any state
  // goes to Dead while "isDead" holds.
  std::string PlayerController() {
    Write("anim/clips/idle.json", R"({"length":0.5,"loop":true})");
    Write("anim/clips/blow.json", R"({"length":0.1})");
    Write("anim/clips/dead.json", R"({"length":0.2})");
    // Dead is listed first while defaultState names Idle, so starting in Idle shows that the
    // default is honoured and not simply the first entry. No transition leaves Dead. An exitTime
    // of 1 means one full pass, 0.1 s or five steps for Blow.
    Write("anim/controllers/player.json", R"({
      "parameters": {"idling": true, "blowing": false, "isDead": false},
      "defaultState": "Idle",
      "states": [
        {"name": "Dead", "clip": "anim/clips/dead.json"},
        {"name": "Idle", "clip": "anim/clips/idle.json"},
        {"name": "Blow", "clip": "anim/clips/blow.json"}
      ],
      "transitions": [
        {"from": "Any", "to": "Dead", "conditions": {"isDead": true}},
        {"from": "Idle", "to": "Blow", "conditions": {"blowing": true}},
        {"from": "Blow", "to": "Idle", "conditions": {"idling": true}, "exitTime": 1}
      ]})");
    return "anim/controllers/player.json";
  }
};

TEST_F(AnimatorTest, EventsFireOncePerPassInTimeOrderAcrossLoops) {
  // 0.1 s loop at 0.02 s steps: a pass ends on every fifth step, where the
  // end event of one pass comes before the start event of the next.
  Write("anim/clips/loop.json", R"({"length":0.1,"loop":true,"events":[
    {"time":0.1,"function":"End"}, {"time":0,"function":"Begin"}, {"time":0.04,"function":"Mid","arg":"m"}]})");
  Animated(OneState("loop", "anim/clips/loop.json"));
  // The number after @ is the engine step on which the call came. Step 1 covers 0 to 0.02 s and so
  // includes the event at time 0; Mid at 0.04 s falls on step 2, and in the second pass at 0.14 s,
  // on step 7.
  Steps(10);
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Begin@1", "Mid(m)@2", "End@5", "Begin@5", "Mid(m)@7",
                                                       "End@10", "Begin@10"}));
}

TEST_F(AnimatorTest, AClipThatDoesNotLoopFiresItsEventsOnceIncludingTheOneAtItsEnd) {
  Write("anim/clips/once.json", R"({"length":0.1,"events":[{"time":0,"function":"Begin"},{"time":0.1,"function":"End"}]})");
  Animator& a = Animated(OneState("once", "anim/clips/once.json"));
  // Twenty steps are 0.4 s, four lengths of the 0.1 s clip. A clip that wrongly wrapped would have
  // repeated both events by then.
  Steps(20);
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Begin@1", "End@5"}));
  EXPECT_NEAR(a.GetCurrentStateInfo(0).normalizedTime, 4.0f, 1e-4);  // the clock runs on past the end
}

TEST_F(AnimatorTest, NormalisedTimeCountsPassesUnclampedAtTheStatesSpeed) {
  Write("anim/clips/loop.json", R"({"length":0.2,"loop":true})");
  Animator& a = Animated(OneState("fast", "anim/clips/loop.json", 2));
  Steps(25);  // 0.5 s at double speed = 1 s of clip = 5 passes
  const AnimatorStateInfo info = a.GetCurrentStateInfo(0);
  EXPECT_TRUE(info.IsName("S"));
  EXPECT_NEAR(info.normalizedTime, 5.0f, 1e-4);
  // The reported length is the time a pass takes at the state's speed: 0.2 s of clip at speed 2
  // lasts 0.1 s.
  EXPECT_NEAR(info.length, 0.1f, 1e-6);
  EXPECT_TRUE(info.loop);
  a.speed = 0.5f;  // the animator's own speed multiplies the state's
  // Speeds 0.5 and 2 multiply to 1, so five steps add 0.1 s of the 0.2 s clip, half a pass on top
  // of the 5 already counted. The change does not rescale time already played.
  Steps(5);
  EXPECT_NEAR(a.GetCurrentStateInfo(0).normalizedTime, 5.5f, 1e-4);
  EXPECT_EQ(a.GetCurrentStateInfo(1).name, "");  // one layer only
}

TEST_F(AnimatorTest, TransitionsFollowParametersAndExitTime) {
  Animator& a = Animated(PlayerController());
  Steps(3);
  EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Idle"));

  a.SetBool("idling", false);
  a.SetBool("blowing", true);
  engine.StepFixed();  // a parameter set before the step moves the state in that step
  EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Blow"));
  // The step that enters Blow also advances it: 0.02 s of 0.1 s is 0.2.
  EXPECT_NEAR(a.GetCurrentStateInfo(0).normalizedTime, 0.2f, 1e-4);

  a.SetBool("blowing", false);
  a.SetBool("idling", true);
  // From 0.2, four steps of 0.2 bring the clock to 1. Transitions are tested before the clock
  // advances, so this step reaches the exit time and only the next one sees it, although "idling"
  // has held all along.
  Steps(4);  // played through on the fifth step of Blow...
  EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Blow"));
  EXPECT_NEAR(a.GetCurrentStateInfo(0).normalizedTime, 1.0f, 1e-4);
  engine.StepFixed();  // ...and left on the next
  EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, AnAnyStateTransitionDoesNotRestartTheStateItLeadsTo) {
  Animator& a = Animated(PlayerController());
  a.SetBool("isDead", true);
  // Dead lasts 0.2 s, so ten steps make exactly one pass. The Any transition's condition holds on
  // each of those steps; if it could re-enter its own target, the time would stay near 0.1.
  Steps(10);
  EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Dead"));
  EXPECT_NEAR(a.GetCurrentStateInfo(0).normalizedTime, 1.0f, 1e-4);  // 10 steps from the first: never restarted
}

TEST_F(AnimatorTest, PlayJumpsToAStateByNameFromItsStart) {
  Animator& a = Animated(PlayerController());
  Steps(7);
  // Play ignores transition conditions: "isDead" is false here and Dead is entered all the same.
  // The clock reads 0 until the next step.
  EXPECT_TRUE(a.Play("Dead"));
  EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Dead"));
  EXPECT_EQ(a.GetCurrentStateInfo(0).normalizedTime, 0.0f);
  Steps(5);
  EXPECT_TRUE(a.Play("Dead"));  // the playing state restarts too
  EXPECT_EQ(a.GetCurrentStateInfo(0).normalizedTime, 0.0f);
  // The second argument is a normalised start time, so 0.5 begins halfway through the clip
  // whatever its length.
  EXPECT_TRUE(a.Play("Dead", 0.5f));
  EXPECT_NEAR(a.GetCurrentStateInfo(0).normalizedTime, 0.5f, 1e-6);

  // An unknown name returns false, logs, and leaves the playing state as it was.
  EXPECT_FALSE(a.Play("Fly"));
  EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Dead"));
  EXPECT_TRUE(Logged("no state \"Fly\""));
}

TEST_F(AnimatorTest, EnablingRestartsTheDefaultStateWithDefaultParameters) {
  Animator& a = Animated(PlayerController());
  a.SetBool("idling", false);
  a.SetBool("blowing", true);
  Steps(2);
  ASSERT_TRUE(a.GetCurrentStateInfo(0).IsName("Blow"));

  a.SetEnabled(false);
  // Two steps into Blow the clock stands near 0.4. It is compared exactly below, because a
  // disabled animator must not touch it at all.
  const float frozen = a.GetCurrentStateInfo(0).normalizedTime;
  Steps(3);
  EXPECT_EQ(a.GetCurrentStateInfo(0).normalizedTime, frozen);  // disabled: no advance

  // Parameters have to go back along with the state. If "blowing" stayed true, the next step would
  // send the fresh Idle straight to Blow again.
  a.SetEnabled(true);
  EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Idle"));
  EXPECT_EQ(a.GetCurrentStateInfo(0).normalizedTime, 0.0f);
  EXPECT_TRUE(a.GetBool("idling"));
  EXPECT_FALSE(a.GetBool("blowing"));

  // Activating the object does the same.
  a.SetBool("isDead", true);
  engine.StepFixed();
  ASSERT_TRUE(a.GetCurrentStateInfo(0).IsName("Dead"));
  a.gameObject().SetActive(false);
  Steps(2);
  a.gameObject().SetActive(true);
  EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Idle"));
  EXPECT_FALSE(a.GetBool("isDead"));
}

TEST_F(AnimatorTest, SwappingTheControllerRestartsFromItsDefaultState) {
  Animator& a = Animated(PlayerController());
  // The new controller declares "isDead" too, so a value carried over from the old one would show
  // up as true below.
  a.SetBool("isDead", true);
  Steps(3);
  Write("anim/clips/wave.json", R"({"length":1,"loop":true})");
  Write("anim/controllers/other.json", R"({"parameters":{"isDead":false},
    "states":[{"name":"Wave","clip":"anim/clips/wave.json"}]})");

  a.SetController("anim/controllers/other.json");
  EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Wave"));
  EXPECT_EQ(a.GetCurrentStateInfo(0).normalizedTime, 0.0f);
  EXPECT_FALSE(a.GetBool("isDead"));
  EXPECT_FALSE(a.HasParameter("blowing"));

  Steps(5);
  // Setting the path already in use must not restart the state: five steps of a 1 s clip have
  // reached 0.1, and that clock is kept.
  a.SetController("anim/controllers/other.json");  // the same one: nothing changes
  EXPECT_NEAR(a.GetCurrentStateInfo(0).normalizedTime, 0.1f, 1e-5);
}

TEST_F(AnimatorTest, ABrokenControllerIsReportedAndPlaysNothing) {
  Write("anim/controllers/broken.json", R"({"states":[{"name":"S","clip":"anim/clips/missing.json"}]})");
  Animator& a = Animated("anim/controllers/broken.json");
  Steps(2);
  // A controller with one bad clip is refused as a whole, leaving no playable. The queries stay
  // usable and answer with an empty name and false.
  EXPECT_EQ(a.playable(), nullptr);
  EXPECT_EQ(a.GetCurrentStateInfo(0).name, "");
  EXPECT_FALSE(a.GetBool("anything"));
  // The report names the controller and the place in it, and the missing clip file is named as
  // well.
  EXPECT_TRUE(Logged("anim/controllers/broken.json: states[0] \"S\".clip"));
  EXPECT_TRUE(Logged("anim/clips/missing.json"));
}

TEST_F(AnimatorTest, AParameterTheControllerLacksIsReportedOnce) {
  Animator& a = Animated(PlayerController());
  // Three writes and the read below all name a parameter that does not exist, yet together they
  // may add one report. A script that sets it on every step would otherwise flood the log.
  for (int i = 0; i < 3; ++i) a.SetBool("flying", true);
  EXPECT_FALSE(a.GetBool("flying"));
  int reports = 0;
  for (const auto& m : log) reports += m.find("no parameter \"flying\"") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

TEST_F(AnimatorTest, AnEventThatSwitchesItsObjectOffEndsTheStep) {
  // Both events share the time 0.02, so they are due in the same step and go out in listed order.
  // Hide switches the object off between the two, which must keep After from being sent.
  Write("anim/clips/hide.json", R"({"length":0.1,"loop":true,"events":[
    {"time":0.02,"function":"Hide"},{"time":0.02,"function":"After"}]})");
  Animator& a = Animated(OneState("hide", "anim/clips/hide.json"));
  receiver->onCall = [&](std::string_view m) {
    if (m == "Hide") a.gameObject().SetActive(false);
  };
  Steps(3);
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Hide@1"}));
  // The first step had already moved the clock to 0.02 of 0.1 s before its events went out; the
  // two steps after it find the object inactive and add nothing.
  EXPECT_NEAR(a.GetCurrentStateInfo(0).normalizedTime, 0.2f, 1e-4);
}

TEST_F(AnimatorTest, AnEventThatPlaysAnotherStateDropsTheRestOfTheOldPass) {
  // The two legs of a walker: each leg's clip plays the other at its end.
  Write("anim/clips/left.json", R"({"length":0.04,"events":[{"time":0.04,"function":"Right"},{"time":0.04,"function":"Late"}]})");
  Write("anim/clips/right.json", R"({"length":0.04,"events":[{"time":0.04,"function":"Left"}]})");
  Write("anim/controllers/legs.json", R"({"states":[
    {"name":"LeftLeg","clip":"anim/clips/left.json"},{"name":"RightLeg","clip":"anim/clips/right.json"}]})");
  Animator& a = Animated("anim/controllers/legs.json");
  receiver->onCall = [&](std::string_view m) {
    if (m == "Right") a.Play("RightLeg");
    if (m == "Left") a.Play("LeftLeg");
  };
  // Each leg starts from 0 when played and needs two steps for its 0.04 s, so the calls come on
  // steps 2, 4 and 6.
  Steps(6);
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Right@2", "Left@4", "Right@6"}));
}

TEST_F(AnimatorTest, AControllerSwappedInWithAnEventNoComponentAnswersReportsItOnceAndDropsIt) {
  Write("anim/clips/loop.json", R"({"length":0.02,"loop":true,"events":[{"time":0.01,"function":"A"}]})");
  const std::string path = OneState("lonely", "anim/clips/loop.json");
  GameObject& o = engine.CreateObject("Lonely");
  // No Receiver yet, on purpose: the check for an answering component happens inside this call, so
  // the log is filled before any step.
  o.AddComponent<Animator>().SetController(path);
  ASSERT_EQ(log.size(), 1u) << "reported at the swap";
  EXPECT_NE(log[0].find("anim/clips/loop.json: events[0].function: no component of \"Lonely\" has a method \"A\""),
            std::string::npos) << log[0];

  // Dropped, not merely unanswered on each pass: a component that comes later
  // does not get it, and nothing more is logged.
  auto& late = o.AddComponent<Receiver>();
  Steps(5);
  EXPECT_TRUE(late.calls.empty());
  EXPECT_EQ(log.size(), 1u);

  // The drop is this animator's: the same clip on an object that answers plays its event.
  Animated(path, "Answering");
  // The clip is one step long and its event at 0.01 s falls in the first step. The stamp is 6
  // because it counts the engine's steps, five of which ran before this object existed.
  Steps(1);
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"A@6"}));
}

TEST_F(AnimatorTest, EventsAnObjectDeclaresItIgnoresAreNeitherSentNorReported) {
  // A figure that plays another's clips, as the pit's figure plays the character's.
  Write("anim/clips/borrowed.json", R"({"length":0.1,"events":[{"time":0,"function":"A"},{"time":0,"function":"B"}]})");
  GameObject& o = engine.CreateObject("Figure");
  auto& rx = o.AddComponent<Receiver>();
  Animator& a = o.AddComponent<Animator>();
  // Has to be set before the controller, which is when unanswered events are reported. Naming an
  // event the clip does not have, such as "Elsewhere", is accepted silently.
  a.ignoredEvents = {"A", "Elsewhere"};
  a.SetController(OneState("borrowed", "anim/clips/borrowed.json"));
  Steps(2);
  EXPECT_EQ(rx.calls, (std::vector<std::string>{"B@1"}));
  // The streamed log[0] is evaluated only if the check fails, when the log has at least one entry.
  EXPECT_TRUE(log.empty()) << log[0];
}

TEST_F(AnimatorTest, AStoppedClockHoldsTheAnimation) {
  Write("anim/clips/loop.json", R"({"length":1,"loop":true})");
  Animator& a = Animated(OneState("loop", "anim/clips/loop.json"));
  engine.time().timeScale = 0;
  for (int i = 0; i < 10; ++i) engine.Frame(0.02f);
  EXPECT_EQ(a.GetCurrentStateInfo(0).normalizedTime, 0.0f);
  engine.time().timeScale = 1;
  // Ten frames of 0.02 s at normal scale are 0.2 s of a 1 s clip. Had the frames at scale 0 been
  // saved up, the clock would now be further on.
  for (int i = 0; i < 10; ++i) engine.Frame(0.02f);
  EXPECT_NEAR(a.GetCurrentStateInfo(0).normalizedTime, 0.2f, 1e-3);
}

TEST_F(AnimatorTest, AControllerNamedInTheFieldIsLoadedWhenTheObjectWakes) {
  Write("anim/clips/loop.json", R"({"length":1,"loop":true})");
  const std::string path = OneState("field", "anim/clips/loop.json");
  Animator* a = nullptr;
  {
    // The object wakes when the batch goes out of scope, so the field must be set inside the
    // braces and the state read after them. SetController is never called here; waking reads the
    // path from the field.
    Engine::Batch batch(engine);  // how a scene file sets fields before anything wakes
    a = &engine.CreateObject("FromScene").AddComponent<Animator>();
    a->controller = path;
  }
  EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("S"));
  Steps(1);
  EXPECT_NEAR(a->GetCurrentStateInfo(0).normalizedTime, 0.02f, 1e-5);
}

}  // namespace
}  // namespace wl
