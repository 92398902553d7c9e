#pragma once
// The player's own settings that outlive the process: the music and effects
// volumes and the keyboard keys of the five actions. They sit under their own
// stored keys, apart from the progress, so resetting the achievements leaves
// them; the sound switch is not among them (every launch starts with sound).
//
//   "MusicVolume", "EffectsVolume"  integers, percent, 0..100 in steps of 10
//   "KeyLeft", "KeyRight", "KeyJump", "KeyBlow", "KeyPause"
//                                   a key's name as SDL spells it; absent = the built-in keys
//
// A stored value that is out of range or names no key reads as the default.
#include <string>
#include <string_view>
#include <vector>

namespace wl {
class Engine;
}

class PlayerSettings {
 public:
  static constexpr const char* kMusicVolume = "MusicVolume";
  static constexpr const char* kEffectsVolume = "EffectsVolume";
  static constexpr int kDefaultMusic = 80;
  static constexpr int kDefaultEffects = 100;
  static constexpr int kStep = 10;

  /// The stored key of an action's key: "jump" -> "KeyJump".
  static std::string StoredKeyOf(std::string_view action);
  /// The keyboard keys an action answers to until the player rebinds it.
  static std::vector<std::string> BuiltInKeys(std::string_view action);

  /// Reads everything stored and hands it to the sound and the input.
  static void ApplyStored(wl::Engine& e);

  static int MusicVolume(wl::Engine& e);
  static int EffectsVolume(wl::Engine& e);
  /// Clamp to 0..100 and a whole step, store, and apply at once.
  static void SetMusicVolume(wl::Engine& e, int percent);
  static void SetEffectsVolume(wl::Engine& e, int percent);

  /// Why `key` cannot serve `action` ("" when it can): keys the game keeps
  /// for itself, and keys another action answers to now.
  static std::string RefusalFor(wl::Engine& e, std::string_view action, const std::string& key);
  /// Stores and applies the player's key for `action`; false (nothing
  /// changed) when RefusalFor refuses it.
  static bool Rebind(wl::Engine& e, std::string_view action, const std::string& key);
  /// Every action back to its built-in keys; the stored keys go.
  static void ResetKeys(wl::Engine& e);
  /// The keyboard keys `action` answers to now.
  static std::vector<std::string> KeysOf(wl::Engine& e, std::string_view action);
};
