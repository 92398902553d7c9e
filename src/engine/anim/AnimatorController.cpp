/*
 * Turns controller JSON into a state machine whose names have been resolved to indexes, so that
 * playing it needs no string lookups for transitions. The sections are read in the order
 * parameters, states, default state, transitions, because each later one looks up names collected
 * by the earlier ones. A bad file throws at the first problem, so a returned controller has passed
 * every check. The last step builds, for each state, the ordered list of transitions to try.
 */
#include "anim/ReadJson.h"
#include "engine/Animation.h"

namespace wl {

namespace {
constexpr const char* kAnyState = "Any";
}

// Gives -1 when nothing matches; callers must test for it before using the result as an index.
int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

AnimatorController AnimatorController::FromJson(const nlohmann::ordered_json& j, const std::string& file) {
  using anim::Reader;
  Reader r(file);
  r.Object(j, "");
  r.OnlyMembers(j, "", {"parameters", "states", "defaultState", "transitions"});
  AnimatorController c;

  if (const auto* params = r.Find(j, "parameters")) {
    r.Object(*params, "parameters");
    // The ordered JSON type keeps file order, and that order fixes the indexes: {"run": false,
    // "jump": true} makes run 0 and jump 1.
    for (auto it = params->begin(); it != params->end(); ++it) {
      const std::string w = Reader::Join("parameters", it.key());
      if (it.key().empty()) r.Fail("parameters", "a parameter needs a name");
      c.parameters.push_back({it.key(), r.Bool(it.value(), w)});
    }
  }

  const auto& states = r.List(r.Require(j, "", "states"), "states");
  // Animator::Restart enters the default state without a check, so an empty list must not get
  // through.
  if (states.empty()) r.Fail("states", "needs at least one state");
  for (size_t i = 0; i < states.size(); ++i) {
    const std::string w = Reader::At("states", i);
    const auto& sj = states[i];
    r.Object(sj, w);
    r.OnlyMembers(sj, w, {"name", "clip", "speed"});
    AnimatorState s;
    const std::string nw = Reader::Join(w, "name");
    s.name = r.Name(r.Require(sj, w, "name"), nw);
    if (s.name == kAnyState) r.Fail(nw, "\"Any\" is reserved for transitions from every state");
    // The new state is not in the list yet, so a match here is always an earlier one.
    if (c.FindState(s.name) >= 0) r.Fail(nw, "a second state named \"" + s.name + "\"");
    if (const auto* clip = r.Find(sj, "clip")) s.clip = r.String(*clip, Reader::Join(w, "clip"));
    if (const auto* sp = r.Find(sj, "speed")) {
      s.speed = r.Number(*sp, Reader::Join(w, "speed"));
      if (s.speed < 0) r.Fail(Reader::Join(w, "speed"), "must not be negative, got " + std::to_string(s.speed));
    }
    c.states.push_back(std::move(s));
  }

  if (const auto* d = r.Find(j, "defaultState")) {
    const std::string name = r.Name(*d, "defaultState");
    c.defaultState = c.FindState(name);
    if (c.defaultState < 0) r.Fail("defaultState", "no state named \"" + name + "\"");
  }

  if (const auto* transitions = r.Find(j, "transitions")) {
    r.List(*transitions, "transitions");
    for (size_t i = 0; i < transitions->size(); ++i) {
      const std::string w = Reader::At("transitions", i);
      const auto& tj = (*transitions)[i];
      r.Object(tj, w);
      r.OnlyMembers(tj, w, {"from", "to", "conditions", "hasExitTime", "exitTime"});
      AnimatorTransition t;
      const std::string fw = Reader::Join(w, "from");
      const std::string from = r.Name(r.Require(tj, w, "from"), fw);
      if (from != kAnyState) {
        t.from = c.FindState(from);
        if (t.from < 0) r.Fail(fw, "no state named \"" + from + "\"");
      }
      const std::string tw = Reader::Join(w, "to");
      const std::string to = r.Name(r.Require(tj, w, "to"), tw);
      // "Any" fails here as well, since no state can carry that name: it is a source, not a
      // destination.
      t.to = c.FindState(to);
      if (t.to < 0) r.Fail(tw, "no state named \"" + to + "\"");

      if (const auto* conds = r.Find(tj, "conditions")) {
        const std::string cw = Reader::Join(w, "conditions");
        r.Object(*conds, cw);
        for (auto it = conds->begin(); it != conds->end(); ++it) {
          const std::string pw = Reader::Join(cw, it.key());
          const int p = c.FindParameter(it.key());
          if (p < 0) r.Fail(pw, "no parameter named \"" + it.key() + "\"");
          // Keeps the parameter's index and the value it must have. Animator::Tick indexes with it
          // unchecked, which relies on the test above.
          t.conditions.push_back({p, r.Bool(it.value(), pw)});
        }
      }
      const auto* has = r.Find(tj, "hasExitTime");
      const auto* exit = r.Find(tj, "exitTime");
      // Giving exitTime alone switches the exit time on. An explicit hasExitTime wins, and false
      // together with an exitTime is refused below as a contradiction.
      t.hasExitTime = has ? r.Bool(*has, Reader::Join(w, "hasExitTime")) : exit != nullptr;
      if (exit) {
        const std::string ew = Reader::Join(w, "exitTime");
        if (!t.hasExitTime) r.Fail(ew, "given while hasExitTime is false");
        t.exitTime = r.Number(*exit, ew);
        // There is no upper limit: 2.5 waits for two and a half passes, because the animator's
        // normalised time keeps counting past 1.
        if (t.exitTime < 0) r.Fail(ew, "must not be negative, got " + std::to_string(t.exitTime));
      }
      // Such a transition would fire on every step it is looked at.
      if (t.conditions.empty() && !t.hasExitTime) r.Fail(w, "needs conditions or an exit time");
      c.transitions.push_back(std::move(t));
    }
  }

  // Transitions from "Any" come first in each list, then the state's own, both in file order; the
  // animator takes the first that holds, so "Any" wins. With 0: A to B, 1: Any to C, 2: A to C,
  // state A gets {1, 0, 2}. The lists hold positions in transitions, so reordering that vector
  // later would make them wrong.
  c.outgoing_.resize(c.states.size());
  for (size_t s = 0; s < c.states.size(); ++s) {
    for (size_t i = 0; i < c.transitions.size(); ++i)
      if (c.transitions[i].from == AnimatorTransition::kAny) c.outgoing_[s].push_back(static_cast<int>(i));
    for (size_t i = 0; i < c.transitions.size(); ++i)
      if (c.transitions[i].from == static_cast<int>(s)) c.outgoing_[s].push_back(static_cast<int>(i));
  }
  return c;
}

}  // namespace wl
