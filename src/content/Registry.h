#pragma once
// The one registry that maps the names used in content files to code:
// component types ("PlaneController") and prefab builders ("Pit"). Scene
// files, UI layouts and prefab overrides all go through it.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/Engine.h"

namespace wl::content {

class Registry {
 public:
  using ComponentFactory = std::function<Component&(GameObject&)>;
  /// Assembles one kind of object on `root`: components, children, defaults.
  using PrefabBuilder = std::function<void(GameObject& root)>;

  template <class T> void AddComponent(std::string name) {
    names_[std::type_index(typeid(T))] = name;
    components_[std::move(name)] = [](GameObject& o) -> Component& { return o.AddComponent<T>(); };
  }
  void AddPrefab(std::string name, PrefabBuilder b) { prefabs_[std::move(name)] = std::move(b); }

  const ComponentFactory* FindComponent(std::string_view name) const {
    auto it = components_.find(name);
    return it == components_.end() ? nullptr : &it->second;
  }
  const PrefabBuilder* FindPrefab(std::string_view name) const {
    auto it = prefabs_.find(name);
    return it == prefabs_.end() ? nullptr : &it->second;
  }
  /// The registered name of a component's type, "" if it has none.
  std::string NameOf(const Component& c) const;

  /// Everything the game registers: engine components, game components, prefabs.
  static Registry& Game();

 private:
  std::map<std::string, ComponentFactory, std::less<>> components_;
  std::map<std::string, PrefabBuilder, std::less<>> prefabs_;
  std::map<std::type_index, std::string> names_;
};

/// Implemented by the registration file: fills the game's registry.
void RegisterEverything(Registry& r);

}  // namespace wl::content
