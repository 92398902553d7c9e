#pragma once
// The one registry through which every content file is read: scenes, clips,
// animation controllers, UI layouts, sound recipes. Each kind is a type with
//   static T FromJson(const nlohmann::ordered_json& j, const std::string& file);
// that validates as it reads and throws ContentError naming the file and the
// field. Loaded assets are cached by path; a broken file is never cached.
#include <any>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

// Only the declaration: the full JSON header is for the files that read JSON.
#include <nlohmann/json_fwd.hpp>

#include "engine/ContentError.h"
#include "engine/Engine.h"

namespace wl {

class Assets : public Subsystem {
 public:
  explicit Assets(Engine& e);

  /// The folder that holds scenes/, art/, anim/, ui/, sounds/.
  const std::filesystem::path& root() const { return root_; }
  void SetRoot(std::filesystem::path root) { root_ = std::move(root); cache_.clear(); }
  /// Full path of a file given relative to the root.
  std::filesystem::path PathOf(const std::string& rel) const { return root_ / rel; }
  bool Exists(const std::string& rel) const;

  /// Reads and parses a JSON file; throws ContentError for a missing or
  /// unparsable file.
  nlohmann::ordered_json ReadJson(const std::string& rel) const;

  /// The asset of kind T at `rel`, loading it on first use.
  template <class T> std::shared_ptr<const T> Load(const std::string& rel) {
    const auto key = std::make_pair(std::type_index(typeid(T)), rel);
    if (auto it = cache_.find(key); it != cache_.end())
      return std::any_cast<std::shared_ptr<const T>>(it->second);
    auto value = std::static_pointer_cast<const T>(Parse(rel, [](const nlohmann::ordered_json& j, const std::string& f) {
      return std::shared_ptr<const void>(std::make_shared<const T>(T::FromJson(j, f)));
    }));
    cache_[key] = value;
    return value;
  }
  void ClearCache() { cache_.clear(); }

  /// Where assets live when nothing says otherwise: $WINDLOFT_ASSETS, then the
  /// folder next to the executable, then the source tree the build came from.
  static std::filesystem::path DefaultRoot();

 private:
  /// Reads `rel` and hands it to `parse`; the JSON value lives here, so a
  /// file that calls Load needs no more than the declaration of the type.
  using Parser = std::shared_ptr<const void> (*)(const nlohmann::ordered_json&, const std::string&);
  std::shared_ptr<const void> Parse(const std::string& rel, Parser parse) const;

  std::filesystem::path root_;
  std::map<std::pair<std::type_index, std::string>, std::any> cache_;
};

}  // namespace wl
