#include "content/Launch.h"

#include "content/autoplay/PlayWatcher.h"
#include "engine/Platform.h"
#include "engine/Store.h"
#include "game/progress/AchievementListRecorder.h"
#include "game/progress/CharactorsActiveRecorder.h"
#include "game/progress/GemController.h"
#include "game/progress/Global.h"
#include "game/progress/StoredKeys.h"

namespace wl::content {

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

  GemController::LoadNumber(e);

  // The achievements frame stores the first card list when there is none;
  // the character record is only created when the selection panel opens.
  if (!AchievementListRecorder::Load(store, log))
    store.SetString(StoredKeys::AchievementListRecorder, AchievementListRecorder::Initial().ToJson());
  (void)CharactorsActiveRecorder::Load(store, log);
}

}  // namespace wl::content
