/*
 * Turns a clip's JSON into an AnimationClip and tells what a track holds at a given time. FromJson
 * reads the length first, because ReadTrack and the event loop check their times against it.
 * Playback leans on those checks: KeyAt and Sample index the keys without testing for an empty
 * list, and Sample divides by the gap between neighbouring keys, so a track built elsewhere must
 * also have at least one key and strictly rising times. The parsing counts on Fail not returning.
 */
#include <algorithm>

#include "anim/ReadJson.h"
#include "engine/Animation.h"

namespace wl {

namespace {

struct PropertyName {
  AnimatedProperty property;
  const char* name;
};

// Serves both the lookup in ReadTrack and the list in its error message, so a property without a
// row here cannot be used in a clip.
constexpr PropertyName kProperties[] = {
    {AnimatedProperty::kSprite, "sprite"},          {AnimatedProperty::kLocalPosition, "localPosition"},
    {AnimatedProperty::kLocalRotation, "localRotation"}, {AnimatedProperty::kLocalScale, "localScale"},
    {AnimatedProperty::kActive, "active"},          {AnimatedProperty::kCanvasAlpha, "canvasAlpha"},
    {AnimatedProperty::kColorAlpha, "colorAlpha"},  {AnimatedProperty::kField, "field"},
};

std::string PropertyList() {
  std::string s;
  for (const auto& p : kProperties) s += (s.empty() ? "" : ", ") + std::string("\"") + p.name + "\"";
  return s;
}

// Values with nothing in between: their tracks start out stepped, and ReadTrack refuses "linear"
// for them.
bool Discrete(AnimatedProperty p) { return p == AnimatedProperty::kSprite || p == AnimatedProperty::kActive; }

// A key written at the clip's length must count as inside it although the
// text went through a float.
constexpr float kTimeSlack = 1e-5f;

AnimationTrack ReadTrack(const anim::Reader& r, const anim::Json& j, const std::string& where, float length) {
  r.Object(j, where);
  r.OnlyMembers(j, where, {"path", "property", "field", "interpolation", "keys"});
  AnimationTrack t;
  if (const auto* p = r.Find(j, "path")) t.path = r.String(*p, anim::Reader::Join(where, "path"));

  const std::string propWhere = anim::Reader::Join(where, "property");
  const std::string prop = r.Name(r.Require(j, where, "property"), propWhere);
  const auto* found = std::find_if(std::begin(kProperties), std::end(kProperties),
                                   [&](const PropertyName& p) { return prop == p.name; });
  if (found == std::end(kProperties)) r.Fail(propWhere, "unknown property \"" + prop + "\"; expected one of " + PropertyList());
  t.property = found->property;

  if (t.property == AnimatedProperty::kField) {
    t.field = r.Name(r.Require(j, where, "field"), anim::Reader::Join(where, "field"));
  } else if (r.Find(j, "field")) {
    r.Fail(anim::Reader::Join(where, "field"), "only a \"field\" track names a field");
  }

  // "constant" can make a blendable track stepped, but nothing makes a discrete one blend.
  t.stepped = Discrete(t.property);
  if (const auto* ip = r.Find(j, "interpolation")) {
    const std::string iw = anim::Reader::Join(where, "interpolation");
    const std::string mode = r.String(*ip, iw);
    if (mode == "constant") t.stepped = true;
    else if (mode != "linear") r.Fail(iw, "expected \"linear\" or \"constant\", got \"" + mode + "\"");
    else if (Discrete(t.property)) r.Fail(iw, "\"" + prop + "\" keys cannot be blended; only \"constant\" applies");
  }

  const std::string keysWhere = anim::Reader::Join(where, "keys");
  const auto& keys = r.List(r.Require(j, where, "keys"), keysWhere);
  if (keys.empty()) r.Fail(keysWhere, "needs at least one key");
  for (size_t i = 0; i < keys.size(); ++i) {
    const std::string kw = anim::Reader::At(keysWhere, i);
    const auto& kj = keys[i];
    r.Object(kj, kw);
    r.OnlyMembers(kj, kw, {"time", "value"});
    AnimationKey k;
    const std::string tw = anim::Reader::Join(kw, "time");
    k.time = r.Number(r.Require(kj, kw, "time"), tw);
    if (k.time < 0 || k.time > length + kTimeSlack)
      r.Fail(tw, "must lie within the clip, 0 to " + std::to_string(length) + ", got " + std::to_string(k.time));
    // Clamped before the order check, so with length 0.5 a key at 0.500005 becomes 0.5, and is
    // refused if the key before it is already at 0.5.
    k.time = std::min(k.time, length);
    if (i > 0 && k.time <= t.keys.back().time)
      r.Fail(tw, "key times must rise; " + std::to_string(k.time) + " follows " + std::to_string(t.keys.back().time));
    const std::string vw = anim::Reader::Join(kw, "value");
    const auto& v = r.Require(kj, kw, "value");
    // A sprite key fills only its name; the others share the vector, with single numbers and the
    // on/off state (1 or 0) in x.
    switch (t.property) {
      case AnimatedProperty::kSprite: k.sprite = r.String(v, vw); break;
      case AnimatedProperty::kLocalPosition:
      case AnimatedProperty::kLocalScale: k.value = r.Vector(v, vw); break;
      case AnimatedProperty::kActive: k.value.x = r.Bool(v, vw) ? 1.f : 0.f; break;
      default: k.value.x = r.Number(v, vw); break;
    }
    t.keys.push_back(std::move(k));
  }
  return t;
}

}  // namespace

// Gives the last key already reached, or the first when t lies before it. With keys at 0, 0.5 and
// 1, t = 0.7 gives index 1, and so does 0.499995, thanks to the slack.
size_t AnimationTrack::KeyAt(double t) const {
  // Few keys per track: a linear scan beats a search and keeps the tie rule plain.
  size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1].time <= t + kTimeSlack) ++i;
  return i;
}

Vec2 AnimationTrack::Sample(double t) const {
  const size_t i = KeyAt(t);
  const AnimationKey& a = keys[i];
  // Holds the last key's value past the end and the first one's before the start. The test on t
  // also covers a key that KeyAt chose slightly early, where the fraction would be negative.
  if (stepped || i + 1 >= keys.size() || t <= a.time) return a.value;
  const AnimationKey& b = keys[i + 1];
  // From 2 at time 0 to 4 at 0.5, t = 0.125 gives f = 0.25 and a value of 2.5.
  const float f = static_cast<float>((t - a.time) / (b.time - a.time));
  return a.value + (b.value - a.value) * f;
}

AnimationClip AnimationClip::FromJson(const nlohmann::ordered_json& j, const std::string& file) {
  anim::Reader r(file);
  r.Object(j, "");
  r.OnlyMembers(j, "", {"length", "loop", "tracks", "events"});
  AnimationClip c;
  c.file = file;
  c.length = r.Number(r.Require(j, "", "length"), "length");
  // Negated so that a NaN length fails too.
  if (!(c.length > 0)) r.Fail("length", "must be above 0, got " + std::to_string(c.length));
  if (const auto* l = r.Find(j, "loop")) c.loop = r.Bool(*l, "loop");

  if (const auto* tracks = r.Find(j, "tracks")) {
    r.List(*tracks, "tracks");
    for (size_t i = 0; i < tracks->size(); ++i) c.tracks.push_back(ReadTrack(r, (*tracks)[i], anim::Reader::At("tracks", i), c.length));
  }

  if (const auto* events = r.Find(j, "events")) {
    r.List(*events, "events");
    for (size_t i = 0; i < events->size(); ++i) {
      const std::string w = anim::Reader::At("events", i);
      const auto& ej = (*events)[i];
      r.Object(ej, w);
      r.OnlyMembers(ej, w, {"time", "function", "arg"});
      AnimationEvent e;
      const std::string tw = anim::Reader::Join(w, "time");
      e.time = r.Number(r.Require(ej, w, "time"), tw);
      if (e.time < 0 || e.time > c.length + kTimeSlack)
        r.Fail(tw, "must lie within the clip, 0 to " + std::to_string(c.length) + ", got " + std::to_string(e.time));
      e.time = std::min(e.time, c.length);
      e.function = r.Name(r.Require(ej, w, "function"), anim::Reader::Join(w, "function"));
      if (const auto* a = r.Find(ej, "arg")) e.arg = r.String(*a, anim::Reader::Join(w, "arg"));
      c.events.push_back(std::move(e));
    }
    // Events, unlike keys, may be written in any order and share a time; the stable sort keeps
    // file order among equals, so a at 0.3, b at 0.1, c at 0.3 become b, a, c.
    std::stable_sort(c.events.begin(), c.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  return c;
}

}  // namespace wl
