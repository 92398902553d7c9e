/*
 * Reads, checks and stores the player's volumes and keys, and passes them on to the running sound
 * and input. ApplyStored carries over what was kept, while the setters, Rebind and ResetKeys
 * change the store and the engine in one call. Clean guards the volumes and RefusalFor the keys.
 * KeysOf answers from the input's current bindings, not from the store.
 */
#include "game/menus/PlayerSettings.h"

#include <algorithm>
#include <cctype>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/KeyNames.h"
#include "engine/Platform.h"
#include "engine/Store.h"

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes outside ASCII can have.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Out of range gives the fallback; anything else is rounded down to a whole step by integer
// division, so 87 becomes 87 / 10 * 10 = 80.
int Clean(int percent, int fallback) {
  if (percent < 0 || percent > 100) return fallback;
  return percent / PlayerSettings::kStep * PlayerSettings::kStep;
}

// Keys that already mean something to the whole game: fullscreen, the
// system's back, and the modifiers that only ever come with another key.
bool Reserved(const std::string& lower) {
  static const char* const kReserved[] = {"f11", "ac back", "left alt", "right alt", "left ctrl", "right ctrl",
                                          "left gui", "right gui"};
  for (const char* r : kReserved)
    if (lower == r) return true;
  // A backward search from position 0 can match only at the start, so this tests for a prefix.
  return lower.rfind("gamepad", 0) == 0;
}

}  // namespace

std::string PlayerSettings::StoredKeyOf(std::string_view action) {
  std::string name(action);
  // The test keeps an empty action from having its first character written.
  if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return "Key" + name;
}

std::vector<std::string> PlayerSettings::BuiltInKeys(std::string_view action) {
  if (action == "left") return {"Left", "A"};
  if (action == "right") return {"Right", "D"};
  if (action == "jump") return {"Space", "W", "Up"};
  if (action == "blow") return {"J", "Return"};
  if (action == "pause") return {"Escape", "P"};
  return {};
}

void PlayerSettings::ApplyStored(wl::Engine& e) {
  wl::Store& store = e.Get<wl::Platform>().store();
  auto& audio = e.Get<wl::Audio>();
  audio.SetMusicVolume(MusicVolume(e) / 100.f);
  audio.SetEffectsVolume(EffectsVolume(e) / 100.f);
  auto& input = e.Get<wl::Input>();
  for (const char* action : wl::Input::kActions) {
    const std::string key = store.GetString(StoredKeyOf(action));
    // An empty name means no rebinding, so a missing, unknown or reserved stored key leaves the
    // action on its built-in keys.
    input.RebindKey(action, !key.empty() && wl::IsKeyName(key) && !Reserved(Lower(key)) ? key : "");
  }
}

int PlayerSettings::MusicVolume(wl::Engine& e) {
  return Clean(e.Get<wl::Platform>().store().GetInt(kMusicVolume, kDefaultMusic), kDefaultMusic);
}

int PlayerSettings::EffectsVolume(wl::Engine& e) {
  return Clean(e.Get<wl::Platform>().store().GetInt(kEffectsVolume, kDefaultEffects), kDefaultEffects);
}

void PlayerSettings::SetMusicVolume(wl::Engine& e, int percent) {
  // Clamping comes first so that a step past the end stops there: 110 is held at 100, where Clean
  // alone would return the default 80.
  const int v = Clean(std::clamp(percent, 0, 100), kDefaultMusic);
  e.Get<wl::Platform>().store().SetInt(kMusicVolume, v);
  e.Get<wl::Audio>().SetMusicVolume(v / 100.f);
}

void PlayerSettings::SetEffectsVolume(wl::Engine& e, int percent) {
  // Without the clamp, a step down from 0 would give -10, and Clean would turn that into the
  // default 100.
  const int v = Clean(std::clamp(percent, 0, 100), kDefaultEffects);
  e.Get<wl::Platform>().store().SetInt(kEffectsVolume, v);
  e.Get<wl::Audio>().SetEffectsVolume(v / 100.f);
}

std::vector<std::string> PlayerSettings::KeysOf(wl::Engine& e, std::string_view action) {
  const std::string mine = e.Get<wl::Input>().ReboundKey(action);
  if (mine.empty()) return BuiltInKeys(action);
  return {mine};
}

std::string PlayerSettings::RefusalFor(wl::Engine& e, std::string_view action, const std::string& key) {
  const std::string k = Lower(key);
  if (k.empty() || !wl::IsKeyName(key) || Reserved(k)) return "这个键不能用";
  for (const char* other : wl::Input::kActions) {
    // The action's own key is no conflict, so choosing it again is accepted.
    if (action == other) continue;
    // Only keys in use now count: once jump is rebound to K, Space is free for another action.
    for (const std::string& used : KeysOf(e, other))
      if (Lower(used) == k) return "这个键已经有用处了";
  }
  return "";
}

bool PlayerSettings::Rebind(wl::Engine& e, std::string_view action, const std::string& key) {
  if (!wl::Input::IsAction(action) || !RefusalFor(e, action, key).empty()) return false;
  e.Get<wl::Platform>().store().SetString(StoredKeyOf(action), key);
  e.Get<wl::Input>().RebindKey(action, key);
  return true;
}

void PlayerSettings::ResetKeys(wl::Engine& e) {
  wl::Store& store = e.Get<wl::Platform>().store();
  auto& input = e.Get<wl::Input>();
  for (const char* action : wl::Input::kActions) {
    store.DeleteKey(StoredKeyOf(action));
    input.RebindKey(action, "");
  }
}
