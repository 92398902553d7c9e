#include "game/player/PlayerChooser.h"

#include "engine/Engine.h"
#include "engine/Platform.h"
#include "game/progress/StoredKeys.h"

namespace {
// Tests start each case from a fresh process; so must the kept character.
const bool kResetRegistered = [] {
  wl::RegisterStaticReset([] { PlayerChooser::player.Reset(); });
  return true;
}();
}  // namespace

wl::GameObject* PlayerChooser::ChoosePlayer(wl::Engine& engine) {
  wl::GameObject* found = engine.FindWithTag("Player");
  player.Reset(found);
  return found;
}

void PlayerChooser::Awake() {
  playerName = engine().Get<wl::Platform>().store().GetString(StoredKeys::ChoosenPlayer);
  int chosen = -1;
  for (int i = 0; i < 5; ++i)
    if (playerName == kPlayerNames[i]) chosen = i;
  // A name that is none of the five leaves the characters as the scene has them.
  if (chosen < 0) return;
  wl::Transform& t = transform();
  for (int i = 0; i < 5 && i < t.childCount(); ++i) t.GetChild(i)->gameObject().SetActive(i == chosen);
}
