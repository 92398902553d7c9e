/*
 * Turns the parsed tuning document into a Tuning, or throws ContentError at the first fault it
 * meets, with the file and the path of the field. FromJson reads through a Reader, which checks an
 * object's members before their values are fetched and converted. Two tables drive the character
 * part: one ties value names to fields, the other says which of those a controller type may
 * override. The finish x and the creation values come before the characters, since each character
 * starts as a copy of them. The lookups then search the filled Tuning, and Give hands its values
 * to a controller.
 */
#include "content/Tuning.h"

#include <cmath>
#include <limits>
#include <initializer_list>
#include <iterator>
#include <set>
#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/ContentError.h"
#include "game/player/PlayerChooser.h"

namespace wl::content {

namespace {

using Json = nlohmann::ordered_json;
using Values = PlayerController::CreationValues;

// The pointer to member lets one loop fill the creation values and one lookup write an override,
// with no branch per name.
struct ValueField {
  const char* name;
  float Values::*member;
};
// The creation values by their names in the file (the finish x comes from the top level).
const ValueField kValueFields[] = {
    {"groundCheckRadius", &Values::groundCheckRadius},
    {"sensitivity", &Values::sensitivity},
    {"maxSpeed", &Values::maxSpeed},
    {"jumpForce", &Values::jumpForce},
    {"powerValue", &Values::powerValue},
    {"powerValueIncrement", &Values::powerValueIncrement},
    {"powerBarAmountIncrement", &Values::powerBarAmountIncrement},
    {"gravityScale", &Values::gravityScale},
};

// Each name in `overrides` must also stand in kValueFields: FromJson dereferences the lookup's
// result without a null check.
struct ControllerKind {
  const char* type;
  /// The values this controller puts over the creation values: its `new...` fields.
  std::initializer_list<const char*> overrides;
};
const ControllerKind kControllers[] = {
    {"PlayerController", {}},
    {"PlayerApeManController", {"jumpForce"}},
    {"PlayerYellowHatBoyController", {"maxSpeed", "sensitivity", "powerValueIncrement", "powerBarAmountIncrement"}},
    {"PlayerWhiteNurseController", {"maxSpeed", "powerValueIncrement", "powerValue", "groundCheckRadius"}},
    {"PlayerColoredEggController", {"groundCheckRadius"}},
};

std::string Kind(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    // The library keeps signed, unsigned and floating numbers as separate types; they all end up
    // here.
    default: return "a number";
  }
}

// At the top level `where` is empty, so the path is "gravity" rather than ".gravity"; deeper down
// it becomes "levels.camera".
std::string Join(const std::string& where, std::string_view member) {
  return where.empty() ? std::string(member) : where + "." + std::string(member);
}

/// Checked reads that name the file and the field of every fault.
class Reader {
 public:
  explicit Reader(const std::string& file) : file_(file) {}

  // Never returns, so the code after a failed check can rely on what was checked.
  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw ContentError(file_, where, what);
  }

  /// `j` at `where` is an object holding exactly `members` (and perhaps a "comment").
  void Members(const Json& j, const std::string& where, std::initializer_list<std::string_view> members) const {
    if (!j.is_object()) Fail(where, "expected an object, got " + Kind(j));
    // Unknown members are looked for before missing ones, so a misspelt "gravty" is reported
    // itself, not as a missing "gravity".
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool known = it.key() == "comment";
      for (std::string_view m : members) known = known || it.key() == m;
      if (!known) Fail(Join(where, it.key()), "unknown member");
    }
    // The callers then use operator[] on a const Json, which does not check that the key exists;
    // this loop is what makes those reads valid.
    for (std::string_view m : members)
      if (!j.contains(std::string(m))) Fail(Join(where, m), "missing");
  }

  float Number(const Json& j, const std::string& where) const {
    if (!j.is_number()) Fail(where, "expected a number, got " + Kind(j));
    const double v = j.get<double>();
    // Tunings are floats: a double beyond a float's range would become infinite there.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
      Fail(where, "expected a finite number");
    return static_cast<float>(v);
  }
  float Positive(const Json& j, const std::string& where) const {
    const float v = Number(j, where);
    // Tested after the conversion to float, so a tiny positive number such as 1e-60, which becomes
    // 0 as a float, is refused too.
    if (!(v > 0)) Fail(where, "expected a number above 0");
    return v;
  }
  std::string Name(const Json& j, const std::string& where) const {
    // The type test has to come first: get<std::string>() throws the library's own exception on
    // anything but a string.
    if (!j.is_string() || j.get<std::string>().empty()) Fail(where, "expected a name, got " + Kind(j));
    return j.get<std::string>();
  }
  Vec2 Vector(const Json& j, const std::string& where) const {
    if (!j.is_array() || j.size() != 2) Fail(where, "expected [x, y], got " + Kind(j));
    return {Number(j[0], where + "[0]"), Number(j[1], where + "[1]")};
  }

 private:
  // Only a reference, so the string given to the constructor must outlive the reader.
  const std::string& file_;
};

const ValueField* FindValueField(std::string_view name) {
  for (const ValueField& f : kValueFields)
    if (name == f.name) return &f;
  return nullptr;
}

}  // namespace

// The pointer leads into groundLines, so it holds only while this Tuning lives and that vector is
// unchanged.
const float* Tuning::GroundLine(std::string_view scene) const {
  for (const auto& [level, y] : groundLines)
    if (level == scene) return &y;
  return nullptr;
}

const Tuning::Character* Tuning::FindCharacter(std::string_view name) const {
  for (const Character& c : characters)
    if (c.name == name) return &c;
  return nullptr;
}

// Entries may share a component, as only their objects must differ; the first in table order is
// returned.
const Tuning::Character* Tuning::FindByComponent(std::string_view type) const {
  for (const Character& c : characters)
    if (c.component == type) return &c;
  return nullptr;
}

// `who.values` is already a full set, creation values with the overrides applied, so nothing is
// merged here.
void Tuning::Give(PlayerController& controller, const Character& who) const {
  controller.creationValues = creation;
  controller.characterValues = who.values;
}

Tuning Tuning::FromJson(const Json& j, const std::string& file) {
  const Reader r(file);
  Tuning t;
  r.Members(j, "", {"gravity", "finishX", "levels", "plane", "characters"});
  t.gravity = r.Vector(j["gravity"], "gravity");
  t.finishX = r.Number(j["finishX"], "finishX");

  const Json& levels = j["levels"];
  r.Members(levels, "levels", {"ground", "surfaceAbovePivot", "feetBelow", "camera"});
  const Json& ground = levels["ground"];
  r.Members(ground, "levels.ground", {"Level1", "Level2"});
  // ordered_json iterates in the file's order, which groundLines keeps. Members lets a "comment"
  // through, so it is skipped here.
  for (auto it = ground.begin(); it != ground.end(); ++it)
    if (it.key() != "comment") t.groundLines.emplace_back(it.key(), r.Number(*it, "levels.ground." + it.key()));
  t.surfaceAbovePivot = r.Number(levels["surfaceAbovePivot"], "levels.surfaceAbovePivot");
  t.feetBelow = r.Number(levels["feetBelow"], "levels.feetBelow");
  const Json& camera = levels["camera"];
  r.Members(camera, "levels.camera", {"size", "ahead", "above"});
  t.camera.size = r.Positive(camera["size"], "levels.camera.size");
  t.camera.ahead = r.Number(camera["ahead"], "levels.camera.ahead");
  t.camera.above = r.Number(camera["above"], "levels.camera.above");

  const Json& plane = j["plane"];
  r.Members(plane, "plane", {"mass", "gravityScale", "drag"});
  t.plane.mass = r.Positive(plane["mass"], "plane.mass");
  t.plane.gravityScale = r.Number(plane["gravityScale"], "plane.gravityScale");
  t.plane.drag = r.Number(plane["drag"], "plane.drag");

  const Json& chars = j["characters"];
  r.Members(chars, "characters", {"creation", "table"});
  const Json& creation = chars["creation"];
  r.Members(creation, "characters.creation",
            {"groundCheckRadius", "sensitivity", "maxSpeed", "jumpForce", "powerValue", "powerValueIncrement",
             "powerBarAmountIncrement", "gravityScale"});
  for (const ValueField& f : kValueFields)
    t.creation.*f.member = r.Number(creation[f.name], std::string("characters.creation.") + f.name);
  // The loop above accepts any finite number, so this one value gets its range check afterwards.
  if (!(t.creation.groundCheckRadius > 0)) r.Fail("characters.creation.groundCheckRadius", "expected a number above 0");
  // Must happen before the table is read, or the characters would copy a creation set without the
  // finish x.
  t.creation.finishX = t.finishX;

  const Json& table = chars["table"];
  constexpr size_t kCount = std::size(PlayerChooser::kPlayerNames);
  if (!table.is_array() || table.size() != kCount)
    r.Fail("characters.table", "expected a list of the " + std::to_string(kCount) + " characters, got " +
                                   (table.is_array() ? "a list of " + std::to_string(table.size()) : Kind(table)));
  std::set<std::string> objects;
  for (size_t i = 0; i < table.size(); ++i) {
    // Starts as characters.table[0]; once the name has passed, it grows to characters.table[0]
    // "ApeMan" for the later messages.
    std::string where = "characters.table[" + std::to_string(i) + "]";
    const Json& e = table[i];
    r.Members(e, where, {"name", "object", "component", "overrides"});
    Character c;
    c.name = r.Name(e["name"], where + ".name");
    // The chooser activates its children by these names' order.
    if (c.name != PlayerChooser::kPlayerNames[i])
      r.Fail(where + ".name", "expected \"" + std::string(PlayerChooser::kPlayerNames[i]) +
                                  "\": the chooser's child " + std::to_string(i) + ", got \"" + c.name + "\"");
    where += " \"" + c.name + "\"";
    c.object = r.Name(e["object"], where + ".object");
    if (!objects.insert(c.object).second) r.Fail(where + ".object", "\"" + c.object + "\" names another character too");
    c.component = r.Name(e["component"], where + ".component");
    const ControllerKind* kind = nullptr;
    for (const ControllerKind& k : kControllers)
      if (c.component == k.type) kind = &k;
    if (!kind) r.Fail(where + ".component", "no character controller \"" + c.component + "\"");
    // Whatever the entry does not override keeps its creation value.
    c.values = t.creation;
    const Json& overrides = e["overrides"];
    // Members does not fit here: the overrides are all optional, and which are allowed depends on
    // the component.
    if (!overrides.is_object()) r.Fail(where + ".overrides", "expected an object, got " + Kind(overrides));
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
      if (it.key() == "comment") continue;
      const std::string at = where + ".overrides." + it.key();
      bool own = false;
      for (const char* o : kind->overrides) own = own || it.key() == o;
      // For example, "maxSpeed" under PlayerApeManController fails with "only jumpForce", while
      // any value under PlayerController fails with "no value".
      if (!own) {
        std::string list;
        for (const char* o : kind->overrides) list += std::string(list.empty() ? "" : ", ") + o;
        r.Fail(at, c.component + " puts " + (list.empty() ? "no value" : "only " + list) +
                       " over the creation values");
      }
      // The lookup cannot give null here, because `own` limits the key to names that kValueFields
      // holds.
      c.values.*FindValueField(it.key())->member = r.Number(*it, at);
    }
    // The creation radius was already checked, so this can fail only through an override, and the
    // path points there.
    if (!(c.values.groundCheckRadius > 0)) r.Fail(where + ".overrides.groundCheckRadius", "expected a number above 0");
    t.characters.push_back(std::move(c));
  }
  return t;
}

const Tuning& GetTuning(Engine& e) { return *e.Get<Assets>().Load<Tuning>(kTuningFile); }

}  // namespace wl::content
