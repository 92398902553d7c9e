/*
 * Walks the components of the engine's objects and lets each one's Describe pass its fields to a
 * visitor that looks only at strings. CheckAssets picks the visitor's kind from the component's
 * type; the strings then go through Check, which branches to art, sounds, clips or controllers,
 * and a controller leads on to the clips of its states and the art they key. A fault is thrown
 * with the file, object, component and field, so the first one found ends the walk.
 */
#include "content/AssetCheck.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/Animation.h"
#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/ContentError.h"
#include "engine/Fields.h"
#include "engine/SoundRecipe.h"

namespace wl::content {

namespace {

// The size test must come first: with a shorter string the unsigned subtraction would wrap and
// compare would throw out_of_range.
bool EndsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Puts each ancestor's name in front, so a Leaf under Tree under Level gives "Level/Tree/Leaf".
std::string PathOf(const GameObject& o) {
  std::string path = o.name();
  for (const GameObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

// Reads a component's current field values through its Describe without
// changing any, and checks the ones that name assets.
class AssetFields final : public Fields {
 public:
  // Needed because the same field name means different things: "clip" is a sound's bare name on an
  // audio source but a file path on a simple animation.
  enum Kind { kOther, kAudioSource, kAnimator, kSimpleAnimation };
  AssetFields(Engine& e, const std::string& file, std::string where, Kind kind)
      : assets_(e.Get<Assets>()), file_(file), where_(std::move(where)), kind_(kind) {}

  void String(const char* n, std::string& v) override { Check(n, v); }
  void StringList(const char* n, std::vector<std::string>& v) override {
    // Elements are reported as "name[0]", "name[1]" and so on. Such a name never equals "clip" or
    // "controller", so list entries are judged by their ending alone.
    for (size_t i = 0; i < v.size(); ++i) Check((std::string(n) + "[" + std::to_string(i) + "]").c_str(), v[i]);
  }
  void Bool(const char*, bool&) override {}
  void Int(const char*, int&) override {}
  void Float(const char*, float&) override {}
  void Vector(const char*, Vec2&) override {}
  void Colour(const char*, Color&) override {}
  void Mask(const char*, uint32_t&) override {}
  void FloatList(const char*, std::vector<float>&) override {}
  void Object(const char*, Handle<GameObject>&) override {}
  void ObjectList(const char*, std::vector<Handle<GameObject>>&) override {}

 protected:
  bool ObjectRef(const char*, Handle<GameObject>&, bool (*)(GameObject&)) override { return false; }

 private:
  // Being noreturn is what lets Json end in a catch block without returning a value.
  [[noreturn]] void Fail(const std::string& field, const std::string& what) const {
    throw ContentError(file_, where_ + "." + field, what);
  }

  void Art(const std::string& field, const std::string& sprite) const {
    if (!assets_.Exists("art/" + sprite)) Fail(field, "no art \"" + sprite + "\" under " + assets_.PathOf("art").string());
  }

  // Existence is tested first so that a missing file and a broken one give different messages. A
  // ContentError from the load is thrown again under the scene's file and field, with its own text
  // kept at the end.
  template <class T> std::shared_ptr<const T> Json(const std::string& field, const std::string& rel) const {
    if (!assets_.Exists(rel)) Fail(field, "no file \"" + rel + "\" under " + assets_.root().string());
    try {
      return assets_.Load<T>(rel);
    } catch (const ContentError& err) {
      Fail(field, std::string("\"") + rel + "\" is broken: " + err.what());
    }
  }

  void Clip(const std::string& field, const std::string& rel) const {
    const auto clip = Json<AnimationClip>(field, rel);
    for (const auto& track : clip->tracks)
      if (track.property == AnimatedProperty::kSprite)
        for (const auto& key : track.keys)
          if (!key.sprite.empty() && !assets_.Exists("art/" + key.sprite))
            Fail(field, "clip \"" + rel + "\" keys the art \"" + key.sprite + "\", which is not under " +
                            assets_.PathOf("art").string());
  }

  // The order matters: .svg is tested before the kind, and the plain .json existence test comes
  // last, so that a controller or clip path is loaded and followed instead of merely found.
  void Check(const char* name, const std::string& v) const {
    if (v.empty()) return;
    const std::string field = name;
    if (EndsWith(v, ".svg")) {
      Art(field, v);
    } else if (kind_ == kAudioSource && field == "clip") {
      // A sound is named without folder or ending: "jump" stands for "sounds/jump.json".
      const std::string rel = "sounds/" + v + ".json";
      if (!assets_.Exists(rel)) Fail(field, "no sound \"" + v + "\" (" + assets_.PathOf(rel).string() + ")");
      try {
        (void)ParseSoundRecipe(assets_.ReadJson(rel), rel);
      } catch (const ContentError& err) {
        Fail(field, "sound \"" + v + "\" is broken: " + err.what());
      }
    } else if (kind_ == kAnimator && field == "controller") {
      const auto c = Json<AnimatorController>(field, v);
      // States without a clip are passed over; for the others the state's name is added to the
      // field in the message.
      for (const auto& s : c->states)
        if (!s.clip.empty()) Clip(field + " (state \"" + s.name + "\")", s.clip);
    } else if (kind_ == kSimpleAnimation && field == "clip") {
      Clip(field, v);
    } else if (EndsWith(v, ".json") && !assets_.Exists(v)) {
      Fail(field, "no file \"" + v + "\" under " + assets_.root().string());
    }
  }

  Assets& assets_;
  // A reference, not a copy: the string must outlive the visitor, which here lives for one
  // component only.
  const std::string& file_;
  std::string where_;
  Kind kind_;
};

}  // namespace

void CheckAssets(Engine& engine, const Registry& reg, const std::string& file) {
  for (GameObject* o : engine.objects()) {
    for (auto& comp : o->components()) {
      std::string type = reg.NameOf(*comp);
      // A component the registry has no name for is still checked, under this general word.
      if (type.empty()) type = "component";
      Component* c = comp.get();
      const auto kind = dynamic_cast<AudioSource*>(c)       ? AssetFields::kAudioSource
                        : dynamic_cast<Animator*>(c)        ? AssetFields::kAnimator
                        : dynamic_cast<SimpleAnimation*>(c) ? AssetFields::kSimpleAnimation
                                                            : AssetFields::kOther;
      AssetFields f(engine, file, "object \"" + PathOf(*o) + "\"." + type, kind);
      comp->Describe(f);
    }
  }
}

}  // namespace wl::content
