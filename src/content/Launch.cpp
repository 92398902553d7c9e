#include "content/Launch.h"

#include <array>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "content/Registry.h"
#include "content/SceneLoader.h"
#include "content/autoplay/PlayWatcher.h"
#include "engine/Assets.h"
#include "engine/ContentError.h"
#include "engine/Platform.h"
#include "engine/Store.h"
#include "game/progress/AchievementListRecorder.h"
#include "game/progress/CharactorsActiveRecorder.h"
#include "game/progress/GemController.h"
#include "game/progress/Global.h"
#include "game/progress/StoredKeys.h"

namespace wl::content {

namespace {

constexpr const char* kStartScreenFile = "scenes/StartScreen.json";

// The components whose objects the start screen hands on to every later scene.
constexpr std::array<std::string_view, 3> kKeptKinds = {"AdsController", "AndroidProxy", "AnalyticsController"};

bool CarriesKeptKind(const nlohmann::ordered_json& object) {
  if (!object.is_object() || !object.contains("components") || !object["components"].is_array()) return false;
  for (const auto& c : object["components"]) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
    const std::string& type = c["type"].get_ref<const std::string&>();
    for (std::string_view kind : kKeptKinds)
      if (type == kind) return true;
  }
  return false;
}

// "objects[1] ..." of the picked objects as "objects[<its index in the file>] ...".
std::string InFile(const std::string& where, const std::vector<size_t>& indexInFile) {
  constexpr std::string_view prefix = "objects[";
  if (where.rfind(prefix, 0) != 0) return where;
  const size_t close = where.find(']');
  if (close == std::string::npos) return where;
  size_t k = 0;
  try {
    k = std::stoul(where.substr(prefix.size(), close - prefix.size()));
  } catch (const std::exception&) {
    return where;
  }
  if (k >= indexInFile.size()) return where;
  return std::string(prefix) + std::to_string(indexInFile[k]) + where.substr(close);
}

// The start screen's objects that outlive it (the advertising set-up, the
// channel's Java proxy, the analytics reporter), built from the start
// screen's own file so that a level started directly meets the same ones.
void CreateKeptChannelObjects(Engine& e) {
  Assets& assets = e.Get<Assets>();
  if (!assets.Exists(kStartScreenFile)) {
    e.Log(std::string("no ") + kStartScreenFile +
          ": the level runs without the channel's services (rewarded videos, the channel proxy, analytics)");
    return;
  }
  try {
    const nlohmann::ordered_json doc = ReadSceneDocument(assets, kStartScreenFile);
    nlohmann::ordered_json kept = nlohmann::ordered_json::object();
    kept["objects"] = nlohmann::ordered_json::array();
    std::vector<size_t> indexInFile;
    if (doc.is_object() && doc.contains("objects") && doc["objects"].is_array())
      for (size_t i = 0; i < doc["objects"].size(); ++i)
        if (CarriesKeptKind(doc["objects"][i])) {
          kept["objects"].push_back(doc["objects"][i]);
          indexInFile.push_back(i);
        }

    const size_t before = e.objects().size();
    {
      Engine::Batch batch(e);
      try {
        Instantiate(e, Registry::Game(), kept, kStartScreenFile);
      } catch (const ContentError& ex) {
        batch.Abandon();
        throw ContentError(ex.file, InFile(ex.where, indexInFile), ex.what_);
      } catch (...) {
        batch.Abandon();
        throw;
      }
    }
    // They have woken by now: the advertising set-up and the proxy have kept
    // themselves or gone. The reporter keeps itself at its first step, which
    // comes after the level's load, so it is kept here until then, as the
    // start screen's step would have.
    std::vector<GameObject*> created(e.objects().begin() + static_cast<std::ptrdiff_t>(before), e.objects().end());
    for (GameObject* o : created)
      if (!o->parent() && !o->destroyRequested()) e.KeepOnLoad(*o);
  } catch (const std::exception& ex) {
    e.Log(std::string("cannot take the channel's objects from the start screen: ") + ex.what() +
          "; the level runs without them");
  }
}

}  // namespace

void LoadProgressBefore(Engine& e, const std::string& firstScene) {
  // The exit report counts deaths and rebirths whichever scene comes first.
  e.Get<PlayWatcher>();
  if (firstScene == "StartScreen") return;

  Store& store = e.Get<Platform>().store();
  const LogSink log = [&e](const std::string& m) { e.Log(m); };

  // Global's creation on the start screen: the package, today's login count.
  // A stand-in object carries it for the moment; the scene load clears it.
  GameObject& holder = e.CreateObject("Global");
  holder.AddComponent<Global>();
  e.Destroy(holder);

  // After Global: the channel's objects read the package when they wake.
  CreateKeptChannelObjects(e);

  GemController::LoadNumber(e);

  // The achievements frame stores the first card list when there is none;
  // the character record is only created when the selection panel opens.
  if (!AchievementListRecorder::Load(store, log))
    store.SetString(StoredKeys::AchievementListRecorder, AchievementListRecorder::Initial().ToJson());
  (void)CharactorsActiveRecorder::Load(store, log);
}

}  // namespace wl::content
