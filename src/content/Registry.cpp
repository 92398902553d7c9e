/*
 * Finds the name a live component was registered under, and builds the game's shared registry on
 * first use.
 */
#include "content/Registry.h"

namespace wl::content {

std::string Registry::NameOf(const Component& c) const {
  auto it = names_.find(std::type_index(typeid(c)));
  return it == names_.end() ? std::string() : it->second;
}

Registry& Registry::Game() {
  // Never deleted, so it stays usable while other static objects are destroyed at exit.
  static Registry* r = [] {
    auto* reg = new Registry;
    RegisterEverything(*reg);
    return reg;
  }();
  return *r;
}

}  // namespace wl::content
