/*
 * Builds a scene from its JSON document, or refuses it with the file and place of the error. The
 * work goes in three passes: create the whole object tree, fill in the components' fields, then
 * check the calls bound by name. The order matters because a field or a call may name an object
 * that stands later in the file. A scene asked for while another is active is first built in a
 * scratch engine, so a bad file is found out before a builder for it is handed to the running
 * engine.
 */
#include "content/SceneLoader.h"

#include <filesystem>
#include <deque>
#include <set>
#include <nlohmann/json.hpp>

#include "content/AssetCheck.h"
#include "content/Tuning.h"
#include "engine/Animation.h"
#include "engine/Assets.h"
#include "engine/ContentError.h"
#include "engine/Fields.h"
#include "engine/Physics.h"
#include "engine/UI.h"

namespace wl::content {

using nlohmann::ordered_json;

// Defined in Layers.cpp. The two signatures have to change together: a different parameter type
// here would declare another overload and fail at link time.
void ApplyLayerSettings(Engine& engine, const ordered_json& j, const std::string& file);

namespace {

// Words the end of a message, as in "expected a string, got a list". Whole, unsigned and floating
// numbers are separate JSON types and share the default case.
std::string Describe(const ordered_json& j) {
  switch (j.type()) {
    case ordered_json::value_t::null: return "null";
    case ordered_json::value_t::boolean: return "a boolean";
    case ordered_json::value_t::string: return "a string";
    case ordered_json::value_t::array: return "a list";
    case ordered_json::value_t::object: return "an object";
    default: return "a number";
  }
}

/// Reads one component's fields from its JSON entry; remembers which members
/// it consumed so that leftovers can be reported as unknown fields.
class JsonFields final : public Fields {
 public:
  // The entry and the file name are kept as references, so both must outlive the reader;
  // ApplyFields makes one reader per entry and drops it straight after use.
  JsonFields(Engine& e, const ordered_json& obj, const std::string& file, std::string where)
      : e_(e), obj_(obj), file_(file), where_(std::move(where)) {}

  // As in the other readers, a member that is absent leaves the variable as it was, so the
  // component's default or a value set by a prefab stays in force.
  void Bool(const char* n, bool& v) override {
    if (auto* j = Get(n)) { if (!j->is_boolean()) Fail(n, "expected true or false, got " + Describe(*j)); v = j->get<bool>(); }
  }
  void Int(const char* n, int& v) override {
    if (auto* j = Get(n)) {
      // The JSON type decides, not the value: 2 is accepted while 2.0 is stored as a floating
      // number and refused.
      if (!j->is_number_integer()) Fail(n, "expected a whole number, got " + Describe(*j));
      v = j->get<int>();
    }
  }
  void Float(const char* n, float& v) override {
    // Whole numbers pass as well, so 2 and 2.0 both read as 2.
    if (auto* j = Get(n)) { if (!j->is_number()) Fail(n, "expected a number, got " + Describe(*j)); v = j->get<float>(); }
  }
  void String(const char* n, std::string& v) override {
    if (auto* j = Get(n)) { if (!j->is_string()) Fail(n, "expected a string, got " + Describe(*j)); v = j->get<std::string>(); }
  }
  void Vector(const char* n, Vec2& v) override {
    if (auto* j = Get(n)) v = ReadVec(*j, n);
  }
  void Colour(const char* n, Color& v) override {
    if (auto* j = Get(n)) {
      if (!j->is_string()) Fail(n, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + Describe(*j));
      auto c = Color::FromHex(j->get<std::string>());
      if (!c) Fail(n, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + j->get<std::string>() + "\"");
      v = *c;
    }
  }
  void Mask(const char* n, uint32_t& v) override {
    if (auto* j = Get(n)) {
      if (!j->is_array()) Fail(n, "expected a list of layer names, got " + Describe(*j));
      // The list replaces the old mask as a whole. Layers with indexes 3 and 8 give 8 | 256 = 264,
      // and an empty list gives 0. LoadLayers allows at most 32 names, which keeps the shift
      // within the mask's 32 bits.
      uint32_t m = 0;
      for (auto& l : *j) {
        if (!l.is_string()) Fail(n, "expected layer names, got " + Describe(l));
        const int layer = e_.LayerFromName(l.get<std::string>());
        if (layer < 0) Fail(n, "unknown layer \"" + l.get<std::string>() + "\"");
        m |= 1u << layer;
      }
      v = m;
    }
  }
  void FloatList(const char* n, std::vector<float>& v) override {
    if (auto* j = Get(n)) {
      if (!j->is_array()) Fail(n, "expected a list of numbers, got " + Describe(*j));
      // A list in the file replaces the default entries and is not appended to them; an empty list
      // empties the field.
      v.clear();
      for (auto& x : *j) { if (!x.is_number()) Fail(n, "expected numbers, got " + Describe(x)); v.push_back(x.get<float>()); }
    }
  }
  void StringList(const char* n, std::vector<std::string>& v) override {
    if (auto* j = Get(n)) {
      if (!j->is_array()) Fail(n, "expected a list of strings, got " + Describe(*j));
      v.clear();
      for (auto& x : *j) { if (!x.is_string()) Fail(n, "expected strings, got " + Describe(x)); v.push_back(x.get<std::string>()); }
    }
  }
  void Object(const char* n, Handle<GameObject>& v) override {
    // A JSON null resolves to no object, so a file can clear a reference that a prefab has set.
    // Leaving the member out keeps it.
    if (auto* j = Get(n)) v.Reset(Resolve(*j, n, nullptr));
  }
  void ObjectList(const char* n, std::vector<Handle<GameObject>>& v) override {
    if (auto* j = Get(n)) {
      if (!j->is_array()) Fail(n, "expected a list of object paths, got " + Describe(*j));
      v.clear();
      for (auto& x : *j) v.emplace_back(Resolve(x, n, nullptr));
    }
  }

  // Has to run after the component has described its fields, since until then nothing is marked as
  // used. What is neither used nor reserved is an error, so a misspelt field name does not quietly
  // leave a default in place.
  void CheckAllUsed(std::initializer_list<const char*> reserved) {
    for (auto it = obj_.begin(); it != obj_.end(); ++it) {
      if (used_.count(it.key())) continue;
      bool res = false;
      for (const char* r : reserved) res = res || it.key() == r;
      if (!res) Fail(it.key().c_str(), "unknown field");
    }
  }

 protected:
  // The result tells whether the file wrote the field, not whether an object was found: an
  // explicit null gives true with an empty handle, an absent member gives false.
  bool ObjectRef(const char* n, Handle<GameObject>& out, bool (*fits)(GameObject&)) override {
    auto* j = Get(n);
    if (!j) return false;
    out.Reset(Resolve(*j, n, fits));
    return true;
  }

 private:
  const ordered_json* Get(const char* n) {
    auto it = obj_.find(n);
    if (it == obj_.end()) return nullptr;
    // Asking for a member is what marks it as used, so each reader has to fetch its value through
    // here or the member is reported as unknown later.
    used_.insert(n);
    return &*it;
  }
  [[noreturn]] void Fail(const char* field, const std::string& what) const {
    throw ContentError(file_, where_ + "." + field, what);
  }
  Vec2 ReadVec(const ordered_json& j, const char* n) const {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
      Fail(n, "expected [x, y], got " + Describe(j));
    return {j[0].get<float>(), j[1].get<float>()};
  }
  // Turns a path into an object, inactive ones included, because a reference may well point at
  // something that starts hidden. Null passes without the component check; a path that finds
  // nothing, or finds an object that `fits` rejects, is an error.
  GameObject* Resolve(const ordered_json& j, const char* n, bool (*fits)(GameObject&)) const {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) Fail(n, "expected an object path, got " + Describe(j));
    const std::string path = j.get<std::string>();
    GameObject* o = e_.FindIncludingInactive(path);
    if (!o) Fail(n, "no object \"" + path + "\" in the scene");
    if (fits && !fits(*o)) Fail(n, "object \"" + path + "\" lacks the component this field needs");
    return o;
  }

  Engine& e_;
  const ordered_json& obj_;
  const std::string& file_;
  std::string where_;
  std::set<std::string> used_;
};

// Fields waiting for the second pass. The JSON pointer leads into the caller's document or into
// one of the builder's layoutDocs, so neither may be moved or freed before ApplyFields is done.
struct PendingFields {
  Component* component;
  const ordered_json* json;
  std::string where;
  std::string file;  // the layout's own file for fields written there
};

// Holds the state of one build and is used once: Objects, then ApplyFields, then CheckCalls. An
// error is thrown from wherever it is found, and the counters are not put right for another
// attempt.
struct Builder {
  Engine& e;
  const Registry& reg;
  std::vector<PendingFields> pending;
  // Layouts stay alive until fields are applied, and where they are: a layout
  // being built is referred to while the layouts it includes are read.
  std::deque<ordered_json> layoutDocs;
  // Counts open includes and layouts together, whichever way they are mixed: eight inside one
  // another are accepted, the ninth is refused. A file that includes itself ends there too.
  int depth = 0;
  // Bounds on what one document may build, so that a file nested or fanned
  // out without end is refused with its name instead of exhausting the stack
  // (the builder and the checks after it recurse) or the memory.
  int level = 0;
  // Taken when the builder is made, so that objects already in the engine do not count towards the
  // scene's limit.
  size_t firstObject = e.objects().size();

  [[noreturn]] void Fail(const std::string& file, const std::string& where, const std::string& what) {
    throw ContentError(file, where, what);
  }

  // Builds a list in file order under `parent`, or as root objects when it is null. An entry with
  // "include" stands for a whole file's list and can expand to several objects or none.
  void Objects(const ordered_json& list, const std::string& file, const std::string& where, GameObject* parent) {
    if (!list.is_array()) Fail(file, where, "expected a list of objects, got " + Describe(list));
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string at = where + "[" + std::to_string(i) + "]";
      if (list[i].is_object() && list[i].contains("include")) Include(list[i], file, at, parent);
      else Object(list[i], file, at, parent);
    }
  }

  // {"include": "scenes/parts/KeptObjects.json"}: the objects of another
  // scene file, built here in its order, its errors named by its own file.
  void Include(const ordered_json& j, const std::string& file, const std::string& where, GameObject* parent) {
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "include") Fail(file, where + "." + it.key(), "unknown member (an include holds only \"include\")");
    const ordered_json& rel = j["include"];
    if (!rel.is_string() || rel.get<std::string>().empty())
      Fail(file, where + ".include", "expected a scene file under scenes/, got " + Describe(rel));
    if (++depth > 8) Fail(file, where + ".include", "includes nest too deeply");
    const std::string name = rel.get<std::string>();
    layoutDocs.push_back(e.Get<Assets>().ReadJson(name));
    const ordered_json& doc = layoutDocs.back();
    if (!doc.is_object()) Fail(name, "", "expected an object with \"objects\"");
    for (auto it = doc.begin(); it != doc.end(); ++it)
      if (it.key() != "objects" && it.key() != "comment") Fail(name, it.key(), "unknown member");
    if (!doc.contains("objects")) Fail(name, "objects", "missing");
    // The included objects get the same parent as the entry that includes them, so they become its
    // siblings in the list, with no object in between. Error places start afresh at "objects"
    // because they are now named within the other file.
    Objects(doc["objects"], name, "objects", parent);
    --depth;
  }

  // Builds one entry with its subtree. Without `existing` it creates the object; with it, the
  // entry only adjusts an object that a prefab, a layout or an earlier step has made, and members
  // it leaves out keep their values.
  void Object(const ordered_json& j, const std::string& file, std::string where, GameObject* parent,
              GameObject* existing = nullptr) {
    // The destructor takes the level back on every way out, a thrown error included.
    struct Level {
      int& n;
      ~Level() { --n; }
    } nested{++level};
    if (level > kMaxSceneDepth)
      Fail(file, where, "objects nest deeper than " + std::to_string(kMaxSceneDepth) + " levels");
    // Looks at what has been made so far, children created by prefab builders included, so a
    // prefab that crosses the limit is noticed at the next entry.
    if (e.objects().size() - firstObject > kMaxSceneObjects)
      Fail(file, where, "the scene makes more than " + std::to_string(kMaxSceneObjects) + " objects");
    if (!j.is_object()) Fail(file, where, "expected an object, got " + Describe(j));
    if (j.contains("name")) {
      if (!j["name"].is_string() || j["name"].get<std::string>().empty())
        Fail(file, where + ".name", "expected a non-empty string");
      where += " \"" + j["name"].get<std::string>() + "\"";
    }
    static const std::set<std::string> known = {"name", "tag", "layer", "active", "position", "rotation",
                                                 "scale", "components", "children", "prefab", "layout"};
    for (auto it = j.begin(); it != j.end(); ++it)
      if (!known.count(it.key())) Fail(file, where + "." + it.key(), "unknown member");

    GameObject* o = existing;
    if (!o) {
      if (!j.contains("name") && !j.contains("prefab") && !j.contains("layout"))
        Fail(file, where + ".name", "missing");
      std::string name = j.contains("name") ? j["name"].get<std::string>()
                         : j.contains("prefab") ? j["prefab"].get<std::string>() : "Layout";
      // Created before the prefab is even looked up, since a builder works on a finished root
      // object. If the lookup fails, the caller's batch has to deal with the object left behind.
      o = &e.CreateObject(name, parent);
      if (auto p = j.find("prefab"); p != j.end()) {
        if (!p->is_string()) Fail(file, where + ".prefab", "expected a prefab name");
        const auto* b = reg.FindPrefab(p->get<std::string>());
        if (!b) Fail(file, where + ".prefab", "unknown prefab \"" + p->get<std::string>() + "\"");
        (*b)(*o);
        // Set again after the builder has run, so that the name in the file wins over one the
        // builder may have given.
        if (j.contains("name")) o->SetName(j["name"].get<std::string>());
      } else if (auto l = j.find("layout"); l != j.end()) {
        if (!l->is_string()) Fail(file, where + ".layout", "expected a layout file under ui/");
        if (++depth > 8) Fail(file, where + ".layout", "layouts nest too deeply");
        const std::string rel = l->get<std::string>();
        layoutDocs.push_back(e.Get<Assets>().ReadJson(rel));
        const ordered_json& doc = layoutDocs.back();
        if (!doc.is_object() || !doc.contains("root")) Fail(rel, "root", "missing: a layout holds one root object");
        // Passing `o` as the existing object makes the layout's root describe this very object and
        // not a child of it. The including entry's own members are applied afterwards and so
        // override the layout's.
        Object(doc["root"], rel, "root", parent, o);
        --depth;
        if (j.contains("name")) {
          o->SetName(j["name"].get<std::string>());
        } else if (doc["root"].is_object() && doc["root"].contains("name") && doc["root"]["name"].is_string()) {
          // An include without a name of its own is known by its root's name.
          o->SetName(doc["root"]["name"].get<std::string>());
        }
      }
    }
    // From here on new and existing objects are treated alike: a member that is present
    // overwrites, an absent one changes nothing.
    Transform& t = o->transform();
    if (auto v = j.find("tag"); v != j.end()) {
      if (!v->is_string()) Fail(file, where + ".tag", "expected a string");
      o->SetTag(v->get<std::string>());
    }
    if (auto v = j.find("layer"); v != j.end()) {
      if (!v->is_string()) Fail(file, where + ".layer", "expected a layer name");
      const int layer = e.LayerFromName(v->get<std::string>());
      if (layer < 0) Fail(file, where + ".layer", "unknown layer \"" + v->get<std::string>() + "\"");
      o->SetLayer(layer);
    }
    if (auto v = j.find("position"); v != j.end()) t.SetLocalPosition(Vec(*v, file, where + ".position"));
    if (auto v = j.find("rotation"); v != j.end()) {
      if (!v->is_number()) Fail(file, where + ".rotation", "expected degrees");
      t.SetLocalRotation(v->get<float>());
    }
    if (auto v = j.find("scale"); v != j.end()) t.SetLocalScale(Vec(*v, file, where + ".scale"));
    if (auto v = j.find("components"); v != j.end()) {
      if (!v->is_array()) Fail(file, where + ".components", "expected a list");
      for (size_t i = 0; i < v->size(); ++i) {
        const ordered_json& c = (*v)[i];
        const std::string cw = where + ".components[" + std::to_string(i) + "]";
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
          Fail(file, cw + ".type", "missing: each component names its type");
        const std::string type = c["type"].get<std::string>();
        const auto* f = reg.FindComponent(type);
        if (!f) Fail(file, cw + ".type", "unknown component type \"" + type + "\"");
        Component* target = nullptr;
        // On an object that may already have components, an entry adjusts the first one of its
        // type and adds one only if there is none. On a plain new object each entry adds a
        // component, so the same type listed twice gives two.
        if (existing || j.contains("prefab") || j.contains("layout")) {
          for (auto& comp : o->components())
            if (reg.NameOf(*comp) == type) { target = comp.get(); break; }
        }
        if (!target) target = &(*f)(*o);
        // The fields are not read yet, as a path in them may name an object still to be built. A
        // component adjusted by both a layout and its including file gets two entries here, the
        // including file's later.
        pending.push_back({target, &c, where + "." + type, file});
      }
    }
    if (auto v = j.find("children"); v != j.end()) {
      if (!v->is_array()) Fail(file, where + ".children", "expected a list of objects");
      for (size_t i = 0; i < v->size(); ++i) {
        const ordered_json& ch = (*v)[i];
        GameObject* match = nullptr;
        // Only beneath an adjusted object can a name mean a child that is already there. A child
        // entry with its own prefab or layout makes a new object even if the name is taken, and so
        // does a name that is not found.
        if ((existing || j.contains("prefab") || j.contains("layout")) && ch.is_object() && ch.contains("name") &&
            ch["name"].is_string() && !ch.contains("prefab") && !ch.contains("layout"))
          match = o->Find(ch["name"].get<std::string>());
        Object(ch, file, where + ".children[" + std::to_string(i) + "]", o, match);
      }
    }
    // Last, so that a whole subtree authored inactive never wakes.
    if (auto v = j.find("active"); v != j.end()) {
      if (!v->is_boolean()) Fail(file, where + ".active", "expected true or false");
      o->SetActive(v->get<bool>());
    }
  }

  Vec2 Vec(const ordered_json& v, const std::string& file, const std::string& where) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
      Fail(file, where, "expected [x, y], got " + Describe(v));
    return {v[0].get<float>(), v[1].get<float>()};
  }

  // ---- Calls by name ----------------------------------------------------------

  /// Where a component's field was written: its last entry in the files, or
  /// for one a prefab made without an entry, its object in this document.
  std::pair<std::string, std::string> WhereOf(const Component& c, const std::string& file) const {
    // Searched from the back because the entries are applied in order, so the last one had the
    // final say over the field.
    for (auto it = pending.rbegin(); it != pending.rend(); ++it)
      if (it->component == &c) return {it->file, it->where};
    std::string path = c.gameObject().name();
    // Climbs to the root and puts each parent in front, giving a path such as "Canvas/Panel/Play".
    for (const GameObject* p = c.gameObject().parent(); p; p = p->parent()) path = p->name() + "/" + path;
    std::string type = reg.NameOf(c);
    return {file, "object \"" + path + "\"." + (type.empty() ? "component" : type)};
  }

  // Stops at the first binding with a problem. For the first click binding of a button in the
  // third entry, the place reads: objects[2] "Play".Button.onClick[0].
  void CheckBindings(const Component& c, const char* field, const std::vector<std::string>& bindings,
                     const std::function<GameObject*(std::string_view)>& find, const std::string& file) const {
    for (size_t i = 0; i < bindings.size(); ++i) {
      const std::string problem = detail::BindingProblem(c.gameObject(), bindings[i], find);
      if (problem.empty()) continue;
      const auto [f, where] = WhereOf(c, file);
      throw ContentError(f, where + "." + field + "[" + std::to_string(i) + "]", problem);
    }
  }

  /// Checks the UI bindings and animation events of the objects built since
  /// `first` (an index into the engine's objects).
  void CheckCalls(size_t first, const std::string& file, const Engine* keptIn) {
    // The engine being built is searched first. A scratch engine does not hold the objects kept
    // from earlier scenes, so for a trial build those are looked up in the running engine given as
    // `keptIn`.
    const auto find = [&](std::string_view path) -> GameObject* {
      if (GameObject* o = e.FindIncludingInactive(path)) return o;
      if (!keptIn) return nullptr;
      GameObject* o = keptIn->FindIncludingInactive(path);
      const GameObject* root = o;
      while (root && root->parent()) root = root->parent();  // kept with its root
      // Only the root carries the mark that counts, so a child of a kept root is accepted, while
      // an object that will go with the old scene is not a valid target.
      return root && root->keptOnLoad() ? o : nullptr;
    };
    // Copied, so that the loop does not depend on the engine's own list staying unchanged while
    // controllers and clips are loaded.
    const std::vector<GameObject*> built(e.objects().begin() + static_cast<std::ptrdiff_t>(first), e.objects().end());
    for (GameObject* o : built) {
      if (o->destroyRequested()) continue;
      for (const auto& comp : o->components()) {
        const Component& c = *comp;
        if (auto* b = dynamic_cast<const Button*>(&c)) CheckBindings(c, "onClick", b->onClick.bindings, find, file);
        if (auto* t = dynamic_cast<const Toggle*>(&c)) CheckBindings(c, "onValueChanged", t->onValueChanged.bindings, find, file);
        if (auto* t = dynamic_cast<const EventTrigger*>(&c)) {
          CheckBindings(c, "onPointerDown", t->onPointerDown.bindings, find, file);
          CheckBindings(c, "onPointerUp", t->onPointerUp.bindings, find, file);
        }
        // A controller or clip that does not read is the asset check's to
        // report; here only the events of those that do.
        if (auto* a = dynamic_cast<const Animator*>(&c); a && !a->controller.empty()) {
          std::shared_ptr<const PlayableController> playable;
          try {
            playable = e.Get<Animation>().LoadController(a->controller);
          } catch (const ContentError&) {
            continue;
          }
          // Entries without a clip are skipped. The animator's ignoredEvents go along with each
          // check; the simple animation below has no such list to pass.
          for (const auto& clip : playable->clips)
            if (clip) CheckEventsAnswered(*clip, *o, a->ignoredEvents);
        }
        if (auto* s = dynamic_cast<const SimpleAnimation*>(&c); s && !s->clip.empty()) {
          std::shared_ptr<const AnimationClip> clip;
          try {
            clip = e.Get<Animation>().LoadClip(s->clip);
          } catch (const ContentError&) {
            continue;
          }
          CheckEventsAnswered(*clip, *o);
        }
      }
    }
  }

  // Runs once the whole tree stands, so any path in the scene can be resolved. Entries for the
  // same component are applied in the order they were built: if a layout writes 5 and the
  // including file 7, the field ends as 7.
  void ApplyFields() {
    for (auto& p : pending) {
      const std::string& file = p.file;
      JsonFields f(e, *p.json, file, p.where);
      try {
        // The component drives the reading: it names its fields one after another, and the reader
        // fills those the entry contains.
        p.component->Describe(f);
      } catch (const ContentError& err) {
        // A component's own check knows the field but not the file.
        if (!err.file.empty()) throw;
        throw ContentError(file, p.where, err.what());
      }
      // "type" is read by the builder and not by the component, so it would otherwise count as an
      // unknown field.
      f.CheckAllUsed({"type"});
    }
  }
};

}  // namespace

// Checks the outer shape only, which lets later code index "objects" as a list without asking
// again. The entries themselves are checked while they are built.
void CheckSceneDocument(const ordered_json& doc, const std::string& file) {
  if (!doc.is_object()) throw ContentError(file, "", "expected an object with \"objects\"");
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "objects" && it.key() != "comment") throw ContentError(file, it.key(), "unknown member");
  if (!doc.contains("objects")) throw ContentError(file, "objects", "missing");
  if (!doc["objects"].is_array())
    throw ContentError(file, "objects", "expected a list of objects, got " + Describe(doc["objects"]));
}

// For callers that want to look through a document before building from it, as the launch code
// does with the start screen.
ordered_json ReadSceneDocument(Assets& assets, const std::string& file) {
  ordered_json doc = assets.ReadJson(file);
  CheckSceneDocument(doc, file);
  return doc;
}

// `doc` has to stay alive and unchanged for the whole call, because the pending fields point into
// it. It is checked even if the caller read it through ReadSceneDocument, as a document may also
// be put together in code.
void Instantiate(Engine& engine, const Registry& reg, const ordered_json& doc, const std::string& file,
                 GameObject* parent, const Engine* keptIn) {
  CheckSceneDocument(doc, file);
  // Opened before the first object is created, so that nothing wakes with its fields still unset
  // or its calls unchecked.
  Engine::Batch batch(engine);
  // Marks where this document's objects begin, which keeps CheckCalls from going over those the
  // engine already had.
  const size_t first = engine.objects().size();
  Builder b{engine, reg, {}, {}, 0};
  b.Objects(doc["objects"], file, "objects", parent);
  b.ApplyFields();
  b.CheckCalls(first, file, keptIn);
}

// A trial run: it builds the scene in an engine of its own and throws if anything is wrong. The
// batch is abandoned on success as well as on failure, since the objects are wanted for the checks
// alone.
void ValidateScene(const std::string& file, const Registry& reg, const std::filesystem::path& assetsRoot,
                   const Engine* keptIn) {
  // The log goes nowhere, so messages from the trial do not appear beside those of the real load.
  Engine scratch(EngineOptions{.log = [](const std::string&) {}});
  scratch.Get<Assets>().SetRoot(assetsRoot);
  // Has to come before the build, because "layer" members and layer masks are resolved through the
  // names it sets.
  LoadLayers(scratch);
  const auto doc = scratch.Get<Assets>().ReadJson(file);
  Engine::Batch batch(scratch);
  try {
    Instantiate(scratch, reg, doc, file, nullptr, keptIn);
    CheckAssets(scratch, reg, file);
  } catch (...) {
    batch.Abandon();
    throw;
  }
  batch.Abandon();
}

// Registers each scene under its file name, so "scenes/StartScreen.json" becomes "StartScreen".
// The documents are read when a scene is prepared, not here. The stored functions refer to
// `engine` and `reg`, which therefore have to outlive the registration.
void RegisterSceneFiles(Engine& engine, const Registry& reg) {
  const auto dir = engine.Get<Assets>().PathOf("scenes");
  std::error_code ec;
  // With the error code given, a missing folder yields no entries instead of an exception.
  // Subfolders are not entered, so files under scenes/parts can be included but are not scenes of
  // their own.
  for (auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
    const std::string rel = "scenes/" + entry.path().filename().string();
    engine.RegisterScenePrepared(name, [&engine, &reg, rel]() -> Engine::SceneBuilder {
      // Shared, because the builder returned below runs after this function has ended and still
      // needs the document.
      auto doc = std::make_shared<ordered_json>(engine.Get<Assets>().ReadJson(rel));
      if (engine.activeSceneName().empty()) {
        // The first scene of a run: there is no scene to keep running when
        // this one is refused, so it is built once, where it will run, and
        // checked before any of it wakes; a refusal leaves nothing of it.
        return [&reg, rel, doc](Engine& e) {
          Instantiate(e, reg, *doc, rel);
          CheckAssets(e, reg, rel);
        };
      }
      // Throws while the current scene is still in place. The running engine is passed along so
      // that calls to objects it keeps across scenes are accepted.
      ValidateScene(rel, reg, engine.Get<Assets>().root(), &engine);
      return [&reg, rel, doc](Engine& e) { Instantiate(e, reg, *doc, rel); };
    });
  }
}

// Sets up what scenes rely on, so it has to run before one is built. A broken layers file is
// reported as a ContentError.
void LoadLayers(Engine& engine) {
  const std::string rel = "layers.json";
  const ordered_json j = engine.Get<Assets>().ReadJson(rel);
  if (!j.is_object() || !j.contains("layers") || !j["layers"].is_array())
    throw ContentError(rel, "layers", "expected a list of up to 32 layer names");
  const auto& l = j["layers"];
  // A layer mask is 32 bits wide with one bit per layer, so a name at index 32 would have no bit.
  if (l.size() > 32) throw ContentError(rel, "layers", "more than 32 layers");
  std::vector<std::string> names;
  for (size_t i = 0; i < l.size(); ++i) {
    if (!l[i].is_string()) throw ContentError(rel, "layers[" + std::to_string(i) + "]", "expected a name");
    names.push_back(l[i].get<std::string>());
  }
  // The names go in first because the collision pairs in the same file are looked up through them.
  engine.SetLayerNames(std::move(names));
  ApplyLayerSettings(engine, j, rel);
  // The rest of the world's physics settings: its gravity is tuned with the game.
  engine.Get<Physics>().SetGravity(GetTuning(engine).gravity);
}

}  // namespace wl::content
