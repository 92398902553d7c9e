#pragma once
// Components describe the fields a scene author may set, once, through a
// visitor. The scene loader reads JSON through it; tools could list them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/SpriteName.h"

namespace wl {

class GameObject;
class Component;

class Fields {
 public:
  virtual ~Fields() = default;
  virtual void Bool(const char* name, bool& v) = 0;
  virtual void Int(const char* name, int& v) = 0;
  virtual void Float(const char* name, float& v) = 0;
  virtual void String(const char* name, std::string& v) = 0;
  /// A sprite's art name, read and written as the text it is.
  void String(const char* name, SpriteName& v) { String(name, v.Edit()); }
  virtual void Vector(const char* name, Vec2& v) = 0;
  virtual void Colour(const char* name, Color& v) = 0;
  /// A set of physics layers, authored as a list of layer names.
  virtual void Mask(const char* name, uint32_t& v) = 0;
  virtual void FloatList(const char* name, std::vector<float>& v) = 0;
  virtual void StringList(const char* name, std::vector<std::string>& v) = 0;
  /// A scene object, authored as its path from the scene root ("HUD/Jump").
  virtual void Object(const char* name, Handle<GameObject>& v) = 0;
  virtual void ObjectList(const char* name, std::vector<Handle<GameObject>>& v) = 0;

  /// A component of type T on the named object.
  template <class T> void Ref(const char* name, Handle<T>& v) {
    Handle<GameObject> o;
    if (ObjectRef(name, o, [](GameObject& g) -> bool { return Find<T>(g) != nullptr; }))
      v.Reset(o ? Find<T>(*o) : nullptr);
  }

 protected:
  /// Reads an object reference; returns false when the field is absent.
  /// `fits` says whether a target carries the wanted component, for the error.
  virtual bool ObjectRef(const char* name, Handle<GameObject>& out, bool (*fits)(GameObject&)) = 0;

 private:
  template <class T> static T* Find(GameObject& g);
};

}  // namespace wl

#include "engine/Object.h"
template <class T> T* wl::Fields::Find(GameObject& g) { return g.GetComponent<T>(); }
