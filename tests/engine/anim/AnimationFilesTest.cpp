/*
 * Checks how animation clips and controllers are read from JSON: which documents are refused, and
 * what a good one yields. The rows of Broken go through ExpectRefused, which parses each row's
 * text in memory and matches the resulting ContentError against it. Two further tests parse a
 * valid document and check ordering, defaults and the turning of names into indices. The last test
 * writes real files under AnimWorld's temporary root and loads them through the engine's
 * Animation, where a controller brings in its clips and an error has to be traceable through both
 * files.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimTestKit.h"

namespace wl {
namespace {

// One refused document. `where` is compared whole, while `what` need only occur somewhere in the
// message, so the wording around it can change without touching the rows.
struct Broken {
  const char* json;
  const char* where;  ///< the field the message must name
  const char* what;   ///< a piece of the reason
};

// T is the type whose static FromJson is under test. `file` is only the name the error must carry;
// the JSON itself comes from the row.
template <class T>
void ExpectRefused(const Broken& c, const std::string& file) {
  // The rows share the same assertion lines, so the traced JSON is what tells which one failed.
  SCOPED_TRACE(c.json);
  try {
    // The JSON of a row must itself be well formed: a syntax error raises nlohmann's own
    // exception, which the catch below does not take, and that ends the whole test instead of
    // failing one row.
    T::FromJson(nlohmann::ordered_json::parse(c.json), file);
    // Records the failure without throwing, so the caller's loop still goes on to the remaining
    // rows.
    ADD_FAILURE() << "accepted";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file, file);
    EXPECT_EQ(e.where, c.where);
    EXPECT_NE(std::string(e.what()).find(file + ": "), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
  }
}

TEST(AnimationClipFile, ABrokenClipIsRefusedNamingTheFileAndTheField) {
  // Each row should have a single fault, or the error may name another field. An empty `where`
  // stands for the document itself, as with `[]`. "lenght" is misspelt on purpose, beside a valid
  // length, to show that unknown members are refused and not skipped. 1e300 is a valid double but
  // exceeds a float's range. Key times must rise strictly, so two keys at 0.5 are refused at
  // keys[1], the later one.
  const Broken cases[] = {
      {R"([])", "", "expected an object"},
      {R"({"loop":true})", "length", "missing"},
      {R"({"length":0})", "length", "above 0"},
      {R"({"length":"1"})", "length", "expected a number"},
      {R"({"length":1e300})", "length", "finite number"},
      {R"({"length":1,"lenght":2})", "lenght", "unknown member"},
      {R"({"length":1,"loop":1})", "loop", "true or false"},
      {R"({"length":1,"tracks":[{"property":"colour","keys":[{"time":0,"value":1}]}]})", "tracks[0].property",
       "unknown property \"colour\""},
      {R"({"length":1,"tracks":[{"property":"active"}]})", "tracks[0].keys", "missing"},
      {R"({"length":1,"tracks":[{"property":"active","keys":[]}]})", "tracks[0].keys", "at least one key"},
      {R"({"length":1,"tracks":[{"property":"localRotation","keys":[{"time":0,"value":1},{"time":1.5,"value":2}]}]})",
       "tracks[0].keys[1].time", "within the clip"},
      {R"({"length":1,"tracks":[{"property":"localRotation","keys":[{"time":0.5,"value":1},{"time":0.5,"value":2}]}]})",
       "tracks[0].keys[1].time", "must rise"},
      {R"({"length":1,"tracks":[{"property":"localPosition","keys":[{"time":0,"value":[1]}]}]})",
       "tracks[0].keys[0].value", "expected [x, y]"},
      {R"({"length":1,"tracks":[{"property":"active","keys":[{"time":0,"value":1}]}]})", "tracks[0].keys[0].value",
       "true or false"},
      {R"({"length":1,"tracks":[{"property":"sprite","keys":[{"time":0,"value":3}]}]})", "tracks[0].keys[0].value",
       "expected a string"},
      {R"({"length":1,"tracks":[{"property":"localScale","keys":[{"time":0}]}]})", "tracks[0].keys[0].value",
       "missing"},
      {R"({"length":1,"tracks":[{"property":"sprite","interpolation":"linear","keys":[{"time":0,"value":"a"}]}]})",
       "tracks[0].interpolation", "cannot be blended"},
      {R"({"length":1,"tracks":[{"property":"localScale","interpolation":"smooth","keys":[{"time":0,"value":[1,1]}]}]})",
       "tracks[0].interpolation", "\"linear\" or \"constant\""},
      {R"({"length":1,"tracks":[{"property":"field","keys":[{"time":0,"value":1}]}]})", "tracks[0].field", "missing"},
      {R"({"length":1,"tracks":[{"property":"canvasAlpha","field":"x","keys":[{"time":0,"value":1}]}]})",
       "tracks[0].field", "only a \"field\" track"},
      {R"({"length":1,"tracks":[{"path":3,"property":"active","keys":[{"time":0,"value":true}]}]})", "tracks[0].path",
       "expected a string"},
      {R"({"length":1,"events":[{"time":0.5}]})", "events[0].function", "missing"},
      {R"({"length":1,"events":[{"time":0.5,"function":""}]})", "events[0].function", "must not be empty"},
      {R"({"length":1,"events":[{"time":0,"function":"A"},{"time":1.2,"function":"B"}]})", "events[1].time",
       "within the clip"},
      {R"({"length":1,"events":[{"time":0,"function":"A","arg":7}]})", "events[0].arg", "expected a string"},
      {R"({"length":1,"events":[{"time":0,"function":"A","when":1}]})", "events[0].when", "unknown member"},
  };
  for (const auto& c : cases) ExpectRefused<AnimationClip>(c, "anim/clips/bad.json");
}

// Unlike keys, events may share a time. File order B(0.5), A(0.2), C(0.5) becomes A, B, C: A moves
// to the front, and B stays ahead of C because the sort must be stable.
TEST(AnimationClipFile, EventsAreSortedByTimeKeepingFileOrderOnTies) {
  const auto clip = AnimationClip::FromJson(nlohmann::ordered_json::parse(R"({"length":1,"events":[
      {"time":0.5,"function":"B"},{"time":0.2,"function":"A"},{"time":0.5,"function":"C","arg":"x"}]})"),
                                            "anim/clips/e.json");
  ASSERT_EQ(clip.events.size(), 3u);
  EXPECT_EQ(clip.events[0].function, "A");
  EXPECT_EQ(clip.events[1].function, "B");
  EXPECT_EQ(clip.events[2].function, "C");
  // The argument has to move with its event when the list is reordered.
  EXPECT_EQ(clip.events[2].arg, "x");
  // The document leaves out `loop`, so this checks the default.
  EXPECT_FALSE(clip.loop);
}

TEST(AnimatorControllerFile, ABrokenControllerIsRefusedNamingTheFileAndTheField) {
  // Names are checked against what the document declares: states for `from`, `to` and
  // `defaultState`, parameters for conditions. "Any" is refused as a state name because
  // transitions use it as a `from` that matches every state. Where neither field alone is at
  // fault, as in a transition with no conditions and no exit time, `where` stops at the transition
  // itself.
  const Broken cases[] = {
      {R"({"parameters":{}})", "states", "missing"},
      {R"({"states":[]})", "states", "at least one state"},
      {R"({"states":[{"clip":"a.json"}]})", "states[0].name", "missing"},
      {R"({"states":[{"name":"A"},{"name":"A"}]})", "states[1].name", "a second state"},
      {R"({"states":[{"name":"Any"}]})", "states[0].name", "reserved"},
      {R"({"states":[{"name":"A","speed":-1}]})", "states[0].speed", "negative"},
      {R"({"states":[{"name":"A","loop":true}]})", "states[0].loop", "unknown member"},
      {R"({"states":[{"name":"A"}],"defaultState":"B"})", "defaultState", "no state named \"B\""},
      {R"({"parameters":{"idling":1},"states":[{"name":"A"}]})", "parameters.idling", "true or false"},
      {R"({"parameters":[],"states":[{"name":"A"}]})", "parameters", "expected an object"},
      {R"({"states":[{"name":"A"}],"transitions":[{"from":"A","to":"B","exitTime":1}]})", "transitions[0].to",
       "no state named \"B\""},
      {R"({"states":[{"name":"A"}],"transitions":[{"from":"Z","to":"A","exitTime":1}]})", "transitions[0].from",
       "no state named \"Z\""},
      {R"({"states":[{"name":"A"}],"transitions":[{"to":"A","exitTime":1}]})", "transitions[0].from", "missing"},
      {R"({"parameters":{"idling":false},"states":[{"name":"A"}],
          "transitions":[{"from":"Any","to":"A","conditions":{"flying":true}}]})",
       "transitions[0].conditions.flying", "no parameter named \"flying\""},
      {R"({"parameters":{"idling":false},"states":[{"name":"A"}],
          "transitions":[{"from":"Any","to":"A","conditions":{"idling":"yes"}}]})",
       "transitions[0].conditions.idling", "true or false"},
      {R"({"states":[{"name":"A"},{"name":"B"}],"transitions":[{"from":"A","to":"B"}]})", "transitions[0]",
       "needs conditions or an exit time"},
      {R"({"states":[{"name":"A"},{"name":"B"}],"transitions":[{"from":"A","to":"B","hasExitTime":false,"exitTime":1}]})",
       "transitions[0].exitTime", "hasExitTime is false"},
      {R"({"states":[{"name":"A"},{"name":"B"}],"transitions":[{"from":"A","to":"B","exitTime":-0.5}]})",
       "transitions[0].exitTime", "negative"},
  };
  for (const auto& c : cases) ExpectRefused<AnimatorController>(c, "anim/controllers/bad.json");
}

TEST(AnimatorControllerFile, AnyStateTransitionsComeFirstForEveryState) {
  const auto c = AnimatorController::FromJson(nlohmann::ordered_json::parse(R"({
      "parameters":{"a":false,"b":true},
      "states":[{"name":"X"},{"name":"Y","speed":2}],
      "defaultState":"Y",
      "transitions":[{"from":"X","to":"Y","hasExitTime":true},{"from":"Any","to":"X","conditions":{"a":true,"b":false}}]})"),
                                              "anim/controllers/c.json");
  // Names become positions in file order: X is 0 and Y is 1, so the default "Y" is stored as 1.
  EXPECT_EQ(c.defaultState, 1);
  EXPECT_EQ(c.states[1].speed, 2.f);
  // The numbers are indices into `transitions`. The one from Any is written second, at index 1,
  // yet comes before X's own at index 0. It is listed for X even though it also leads to X.
  EXPECT_EQ(c.TransitionsFrom(0), (std::vector<int>{1, 0}));
  EXPECT_EQ(c.TransitionsFrom(1), (std::vector<int>{1}));
  EXPECT_EQ(c.transitions[0].exitTime, 1.f);  // hasExitTime alone means a full pass
  ASSERT_EQ(c.transitions[1].conditions.size(), 2u);
  // Index 1 is "b", the second parameter declared. The value checked next is the one the condition
  // asks for, false, not b's starting value of true.
  EXPECT_EQ(c.transitions[1].conditions[1].parameter, 1);
  EXPECT_FALSE(c.transitions[1].conditions[1].value);
}

// Adds nothing to AnimWorld but gives these tests their own suite name. Each test gets a new
// engine and an empty assets root.
class AnimationLoading : public test::AnimWorld {};

TEST_F(AnimationLoading, AControllerLoadsWithItsClipsAndABrokenClipNamesBothFiles) {
  Write("anim/clips/ok.json", R"({"length":0.5})");
  Write("anim/clips/bad.json", R"({"length":0.5,"tracks":[{"property":"active","keys":[{"time":0,"value":"on"}]}]})");
  // "Empty" names no clip, which is allowed for a state.
  Write("anim/controllers/good.json", R"({"states":[{"name":"A","clip":"anim/clips/ok.json"},{"name":"Empty"}]})");
  // The good clip comes first, so the error has to point at states[1] and not simply at the first
  // state.
  Write("anim/controllers/bad.json", R"({"states":[{"name":"A","clip":"anim/clips/ok.json"},{"name":"B","clip":"anim/clips/bad.json"}]})");

  auto& anim = engine.Get<Animation>();
  const auto good = anim.LoadController("anim/controllers/good.json");
  // `clips` runs parallel to `states`, so a state without a clip keeps its slot as a null pointer;
  // code that walks the list must check for it.
  ASSERT_EQ(good->clips.size(), 2u);
  EXPECT_EQ(good->clips[0]->length, 0.5f);
  EXPECT_EQ(good->clips[0]->file, "anim/clips/ok.json");
  EXPECT_EQ(good->clips[1], nullptr);

  try {
    anim.LoadController("anim/controllers/bad.json");
    ADD_FAILURE() << "accepted";
  } catch (const ContentError& e) {
    const std::string msg = e.what();
    // The error's fields describe the controller, the file that was asked for. The clip's own file
    // and field appear only in the message text.
    EXPECT_EQ(e.file, "anim/controllers/bad.json");
    EXPECT_EQ(e.where, "states[1] \"B\".clip");
    EXPECT_NE(msg.find("anim/clips/bad.json: tracks[0].keys[0].value"), std::string::npos) << msg;
  }
  // No such file was written, and a missing file must raise the same exception type as a malformed
  // one.
  EXPECT_THROW(anim.LoadController("anim/controllers/none.json"), ContentError);
}

}  // namespace
}  // namespace wl
