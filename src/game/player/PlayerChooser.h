#pragma once
// The object above the five characters. On creation it activates the one the
// player chose (stored under "ChoosenPlayer"); every other component then
// reaches the character through ChoosePlayer().
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace wl {
class Engine;
class GameObject;
}  // namespace wl

class PlayerChooser : public wl::Component {
 public:
  /// The character found by the last ChoosePlayer().
  static inline wl::Handle<wl::GameObject> player;
  /// The stored choice, read on creation.
  std::string playerName;

  /// The stored names of the chooser's children, by index.
  static constexpr const char* kPlayerNames[5] = {"GreenHatBoy", "ApeMan", "YellowHatBoy", "WhiteNurse",
                                                  "ColoredEgg"};

  /// The active object tagged "Player" (or nullptr), also kept in `player`.
  static wl::GameObject* ChoosePlayer(wl::Engine& engine);

  void Awake() override;
};
