#pragma once
// The table of methods a component lets data call by name: UI bindings,
// animation events and messages. One table per class, built once; the call
// and the loader's check read the same table, so a scene or clip that names a
// method no component has is refused when it loads, not when it fires.
//
//   const wl::MethodTable& PlaneController::methods() const {
//     static const auto table = wl::MethodTable::Of<PlaneController>({
//         {"PushUp", &PlaneController::PushUp},
//         {"Stop", &PlaneController::Stop},
//     });
//     return table;
//   }
//
// A method takes no argument, or the binding's argument as text
// (`void M(std::string_view)`), or a toggle's value (`void M(bool)`, read
// from "true"/"false"). Where the name calls something other than a member
// of that shape (a static, a flag), an entry may hold a function of
// (T&, std::string_view arg) instead.
#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace wl {

class Component;

class MethodTable {
 public:
  using Call = std::function<void(Component&, std::string_view arg)>;

  template <class T>
  struct Entry {
    std::string_view name;
    std::function<void(T&, std::string_view)> call;
    Entry(std::string_view n, void (T::*m)()) : name(n), call([m](T& t, std::string_view) { (t.*m)(); }) {}
    Entry(std::string_view n, void (T::*m)(std::string_view))
        : name(n), call([m](T& t, std::string_view a) { (t.*m)(a); }) {}
    Entry(std::string_view n, void (T::*m)(bool))
        : name(n), call([m](T& t, std::string_view a) { (t.*m)(a == "true" || a == "1"); }) {}
    Entry(std::string_view n, std::function<void(T&, std::string_view)> f) : name(n), call(std::move(f)) {}
  };

  MethodTable() = default;

  /// A class's table. Names are string literals; the table keeps views of them.
  template <class T>
  static MethodTable Of(std::initializer_list<Entry<T>> entries) {
    MethodTable t;
    for (const Entry<T>& e : entries) {
      auto call = e.call;
      t.methods_.push_back({e.name, [call](Component& c, std::string_view a) { call(static_cast<T&>(c), a); }});
    }
    return t;
  }
  /// A subclass's table: its own entries, then its base's (a name in both
  /// calls the subclass's).
  template <class T>
  static MethodTable Extend(const MethodTable& base, std::initializer_list<Entry<T>> entries) {
    MethodTable t = Of<T>(entries);
    for (const auto& m : base.methods_)
      if (!t.Has(m.name)) t.methods_.push_back(m);
    return t;
  }

  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  /// Calls `name` on `c`; false when the table has no such method.
  bool Invoke(Component& c, std::string_view name, std::string_view arg) const {
    const Method* m = Find(name);
    if (!m) return false;
    m->call(c, arg);
    return true;
  }
  /// The names, in declared order (for messages and tools).
  std::vector<std::string_view> names() const {
    std::vector<std::string_view> out;
    for (const auto& m : methods_) out.push_back(m.name);
    return out;
  }

  static const MethodTable& Empty() {
    static const MethodTable none;
    return none;
  }

 private:
  struct Method {
    std::string_view name;
    Call call;
  };
  const Method* Find(std::string_view name) const {
    for (const auto& m : methods_)
      if (m.name == name) return &m;
    return nullptr;
  }
  std::vector<Method> methods_;
};

}  // namespace wl
