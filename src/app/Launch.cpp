#include "app/Launch.h"

#include <exception>
#include <string>
#include <vector>

#include "app/autoplay/PlayWatcher.h"
#include "content/Registry.h"
#include "content/SceneLoader.h"
#include "engine/Assets.h"
#include "engine/Platform.h"
#include "engine/Store.h"
#include "game/progress/AchievementListRecorder.h"
#include "game/progress/CharactorsActiveRecorder.h"
#include "game/progress/GemController.h"
#include "game/progress/Global.h"
#include "game/progress/StoredKeys.h"

namespace wl::app {

namespace {

constexpr const char* kStartScreen = "StartScreen";

// What the start screen leaves for a later scene, built (not yet woken) into
// the caller's batch: Global's start (the package, today's login count) on a
// stand-in object, and the objects that outlive scenes. Both are kept across
// the coming load: the stand-in goes once it has woken, and the kept objects
// that are not wanted (a second copy, the advertising set-up outside the SDK
// channels) remove themselves as they wake. Returns the stand-in.
GameObject& BuildCarriedObjects(Engine& e) {
  GameObject& holder = e.CreateObject("Global");
  holder.AddComponent<Global>();
  e.KeepOnLoad(holder);

  Assets& assets = e.Get<Assets>();
  if (!assets.Exists(kKeptObjectsFile)) {
    e.Log(std::string("no ") + kKeptObjectsFile +
          ": the level runs without the channel's services (rewarded videos, the channel proxy, analytics)");
    return holder;
  }
  try {
    // Checked apart first: a broken file is named and the level runs without
    // its objects, as it would without the file.
    const auto& reg = content::Registry::Game();
    content::ValidateScene(kKeptObjectsFile, reg, assets.root());
    const size_t before = e.objects().size();
    content::Instantiate(e, reg, assets.ReadJson(kKeptObjectsFile), kKeptObjectsFile);
    const std::vector<GameObject*> created(e.objects().begin() + static_cast<std::ptrdiff_t>(before),
                                           e.objects().end());
    // The reporter keeps itself only at its first step, after the level's
    // load; until then they are kept here, as the start screen's step would.
    for (GameObject* o : created)
      if (!o->parent()) e.KeepOnLoad(*o);
  } catch (const std::exception& ex) {
    e.Log(std::string("cannot build the objects that outlive scenes: ") + ex.what() + "; the level runs without them");
  }
  return holder;
}

// The progress a launch through the start screen has loaded and stored by
// the time a level starts.
void LoadStoredProgress(Engine& e) {
  Store& store = e.Get<Platform>().store();
  const LogSink log = [&e](const std::string& m) { e.Log(m); };
  GemController::LoadNumber(e);
  // What a first visit of the start screen would have stored: the card list
  // (the achievements frame), the character record (the character panel) and
  // the chosen character (the character button), and the records held in
  // memory for the finders and the card clicks.
  (void)AchievementListRecorder::Process(store, log);
  (void)CharactorsActiveRecorder::Process(store, log);
  if (store.GetString(StoredKeys::ChoosenPlayer).empty()) store.SetString(StoredKeys::ChoosenPlayer, "GreenHatBoy");
}

}  // namespace

const char* DefaultScene(const Engine& e) { return e.HasScene(kStartScreen) ? kStartScreen : "Demo"; }

void LoadProgressBefore(Engine& e, const std::string& firstScene) {
  // The exit report counts deaths and rebirths whichever scene comes first.
  e.Get<PlayWatcher>();
  if (firstScene == kStartScreen) return;
  GameObject* holder = nullptr;
  {
    Engine::Batch batch(e);
    holder = &BuildCarriedObjects(e);
  }
  e.Destroy(*holder);
  LoadStoredProgress(e);
}

FirstScene::FirstScene(Engine& e, std::string name) : e_(e), name_(std::move(name)) {}

FirstScene::~FirstScene() {
  if (asleep_) asleep_->Abandon();
}

void FirstScene::Build() {
  e_.Get<PlayWatcher>();
  asleep_.emplace(e_);
  try {
    if (name_ != kStartScreen) globalHolder_.Reset(&BuildCarriedObjects(e_));
    e_.LoadSceneNow(name_);
  } catch (...) {
    asleep_->Abandon();
    asleep_.reset();
    throw;
  }
}

void FirstScene::Wake() {
  if (!asleep_) return;
  if (name_ != kStartScreen) LoadStoredProgress(e_);
  asleep_.reset();
  if (globalHolder_) e_.Destroy(*globalHolder_);
}

}  // namespace wl::app
