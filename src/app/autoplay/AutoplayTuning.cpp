/*
 * Reads the built-in player's tuning from one JSON document into an AutoplayTuning and refuses the
 * document unless it fits exactly. Each JSON object is wrapped in a Group, which checks type and
 * range as a value is read and remembers the names asked for. Load opens a Group for each nested
 * object, reads its fields, then calls Done() to reject whatever was not read. A failed check
 * throws ContentError with the dotted path of the field, so the caller gets either a complete set
 * of values or none.
 */
#include "app/autoplay/AutoplayTuning.h"

#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/ContentError.h"

namespace wl::app {

namespace {

using nlohmann::ordered_json;

// One object of the file: each member read once, none left over.
class Group {
 public:
  // Keeps a reference to `j`, not a copy, so the document must outlive the group; in Load the
  // local `doc` does.
  Group(const ordered_json& j, std::string where) : j_(j), where_(std::move(where)) {
    if (!j_.is_object()) Fail("", "expected an object");
  }
  // With no bounds given, negative numbers are refused. The range is tested in double before
  // narrowing, so a number too large for a float is reported and never becomes infinity.
  float Number(const char* name, float min = 0, float max = std::numeric_limits<float>::max()) {
    const ordered_json& v = Member(name);
    if (!v.is_number()) Fail(name, "expected a number");
    const double d = v.get<double>();
    if (d < min || d > max) Fail(name, "expected a number from " + Text(min) + " to " + Text(max) + ", got " + v.dump());
    return static_cast<float>(d);
  }
  // The JSON must hold an integer: 3 is accepted, 3.0 is refused.
  int Steps(const char* name, int min = 0, int max = 100000) {
    const ordered_json& v = Member(name);
    if (!v.is_number_integer()) Fail(name, "expected a whole number of steps");
    const long long n = v.get<long long>();
    if (n < min || n > max) Fail(name, "expected " + std::to_string(min) + " to " + std::to_string(max) + " steps, got " + v.dump());
    return static_cast<int>(n);
  }
  // Reading the child through Member marks its name as used here, so this group's Done() accepts
  // it; the child's contents are checked only by the child's own Done().
  Group Sub(const char* name) { return Group(Member(name), Path(name)); }
  // Call it after the last read: a field not yet asked for counts as unknown.
  void Done(std::initializer_list<const char*> ignored = {}) const {
    for (auto it = j_.begin(); it != j_.end(); ++it) {
      bool known = used_.count(it.key()) > 0;
      for (const char* i : ignored) known = known || it.key() == i;
      if (!known) Fail(it.key().c_str(), "unknown field");
    }
  }

 private:
  // There are no defaults: an absent field throws. The returned reference points into the
  // document.
  const ordered_json& Member(const char* name) {
    auto it = j_.find(name);
    if (it == j_.end()) Fail(name, "missing");
    used_.insert(name);
    return *it;
  }
  std::string Path(const char* name) const { return where_.empty() ? name : where_ + "." + name; }
  // An empty `name` blames the group itself. For "margin" inside "hop" inside "airborne" the path
  // is "airborne.hop.margin".
  [[noreturn]] void Fail(const char* name, const std::string& what) const {
    throw ContentError(AutoplayTuning::kFile, *name ? Path(name) : where_, what);
  }
  // std::to_string writes six decimals, so 0.01 arrives as "0.010000" and leaves as "0.01".
  static std::string Text(float v) {
    if (v == std::numeric_limits<float>::max()) return "any";
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    // The point stops the zero trimming, so 10 goes from "10.000000" to "10." and then "10",
    // keeping its own zero.
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }

  const ordered_json& j_;
  std::string where_;
  std::set<std::string> used_;
};

}  // namespace

AutoplayTuning AutoplayTuning::Load(const Assets& assets) {
  const ordered_json doc = assets.ReadJson(kFile);
  Group g(doc, "");
  AutoplayTuning t{};
  t.axisSpeed = g.Number("axisSpeed", 0.01f);
  t.lookAheadSteps = g.Steps("lookAheadSteps", 1);
  t.standTolerance = g.Number("standTolerance");
  t.stopWithin = g.Number("stopWithin");
  t.approachGain = g.Number("approachGain", 0.01f);
  t.standingStill = g.Number("standingStill");
  t.rimMargin = g.Number("rimMargin");
  t.besideHole = g.Number("besideHole");

  Group p = g.Sub("plane");
  // Braced values are read left to right and land by position, so their order must match the
  // struct's members; swapping two floats would still compile.
  t.plane = {p.Number("decay", 0, 1), p.Number("pull", -10, 10), p.Number("putBack"), p.Number("steadyChange"),
             p.Number("ridge"), p.Steps("minSamples", 2), p.Number("minDecay", 0, 1), p.Number("thickness"),
             p.Number("landingMargin")};
  p.Done();

  Group j = g.Sub("jump");
  t.jump = {j.Number("landingMargin"), j.Number("runUpShare"), j.Number("runUpExtra"), j.Number("waitAtRim"),
            j.Steps("noTakeOffSteps"), j.Number("noTakeOffRise"), j.Number("noTakeOffRim"), j.Number("landedStill"),
            j.Number("clearMargin"), j.Number("secondJumpHeight"), j.Number("topSpeed"), j.Number("tooClose"), j.Number("backOff")};
  j.Done();

  Group pit = g.Sub("pit");
  t.pit = {pit.Number("margin"), pit.Number("minSpeed"), pit.Number("lead"), pit.Number("leadSteps")};
  pit.Done();

  Group c = g.Sub("evilCat");
  t.evilCat = {c.Number("margin"), c.Number("minSpeed"), c.Number("walkSpeed"), c.Number("lead"),
               c.Number("leadPerSpeed"), c.Number("passBy"), c.Number("passBeforeBreath"), c.Number("letGoAt"),
               c.Number("behindMargin")};
  c.Done();

  Group a = g.Sub("airborne");
  t.airborne.keepOut = a.Number("keepOut");
  t.airborne.coinBombReach = a.Number("coinBombReach", -10, 10);
  t.airborne.planeMargin = a.Number("planeMargin");
  t.airborne.flyMouseMargin = a.Number("flyMouseMargin");
  t.airborne.kissMargin = a.Number("kissMargin");
  t.airborne.puffLookSteps = a.Steps("puffLookSteps", 1);
  t.airborne.puffLooks = a.Steps("puffLooks", 1);
  t.airborne.puffStride = a.Steps("puffStride", 1);
  t.airborne.roomToMeet = a.Number("roomToMeet");
  t.airborne.shortOfFinish = a.Number("shortOfFinish");
  t.airborne.mercyAhead = a.Number("mercyAhead", -10, 10);
  // Both targets must have the same type for this list to compile; the pointers let the loop fill
  // `t` in place.
  for (auto [name, hop] : {std::pair{"hop", &t.airborne.hop}, std::pair{"witch", &t.airborne.witch}}) {
    Group h = a.Sub(name);
    *hop = {h.Number("margin"), h.Number("minSpeed"), h.Number("lead"), h.Number("leadPerSpeed"), h.Number("behindMargin")};
    h.Done();
  }
  Group u = a.Sub("ufo");
  t.airborne.ufo = {u.Number("beamHalf"), u.Number("margin")};
  u.Done();
  Group ap = a.Sub("apple");
  t.airborne.apple = {ap.Number("margin")};
  ap.Done();
  Group hb = a.Sub("handBomb");
  t.airborne.handBomb = {hb.Number("blast"), hb.Number("margin"), hb.Number("warnSeconds")};
  hb.Done();
  a.Done();

  Group ch = g.Sub("charge");
  t.charge = {ch.Steps("noBreathSteps"), ch.Number("insideMargin"), ch.Steps("nowSteps"), ch.Steps("leavesSoonSteps")};
  ch.Done();

  Group b = g.Sub("blow");
  t.blow = {b.Steps("settleSteps"), b.Steps("giveUpSteps", 1)};
  b.Done();

  Group m = g.Sub("meet");
  t.meet = {m.Number("margin"), m.Number("perHole"), m.Number("extra"), m.Steps("spareSteps"), m.Steps("startSteps"),
            m.Number("betterFill")};
  m.Done();

  Group f = g.Sub("finish");
  t.finish = {f.Number("beyond"), f.Number("perHole"), f.Number("extra"), f.Number("safety", 0.01f), f.Number("spare")};
  f.Done();

  Group gr = g.Sub("ground");
  // The inner braces fill a single member from two fields of the file.
  t.ground = {gr.Number("margin"),   gr.Number("minSpeed"),  gr.Number("clearance"),
              gr.Number("waitGap"),  gr.Number("passedBy"),  gr.Number("standClear"),  gr.Number("swordRise"),
              gr.Number("gasGrowth", 1), gr.Number("roughLead"), gr.Number("roughLeadSteps"),
              gr.Number("giantSpeed"), gr.Number("lightClear", 0), gr.Number("giantGone"),
              {gr.Number("giantStampFrom"), gr.Number("giantStampTo")}, gr.Number("giantCross"), gr.Number("giantWait"),
              gr.Number("tyreGone")};
  gr.Done();

  // A "comment" field is tolerated at the top level only; inside a nested object it is an unknown
  // field.
  g.Done({"comment"});
  return t;
}

}  // namespace wl::app
