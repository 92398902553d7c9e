#pragma once
// The scene object the channel's Java code talks to. In the builds whose
// channel shows its own videos (4399, Meizu) it holds the channel's Android
// activity, and it receives the activity's messages by its object's name:
// "Add3Gem" when a video has run to its end, "WatchedAds" to count it.
//
// One instance lives for the whole process: the first one created keeps its
// object across scene loads; later copies remove their own object.
#include <string_view>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Handle.h"

namespace wl {
class ChannelBridge;
}

class AndroidProxy : public wl::Component {
 public:
  /// The object of the first AndroidProxy.
  static inline wl::Handle<wl::GameObject> instance;
  /// The current Android activity in the 4399 build; otherwise none.
  static inline wl::ChannelBridge* joM4399 = nullptr;
  /// The current Android activity in the Meizu build; otherwise none.
  static inline wl::ChannelBridge* joMeizu = nullptr;

  /// The name the channel's Java code sends its messages to; the scene object
  /// carrying this component must bear it.
  static constexpr const char* kObjectName = "AndroidProxy";

  void Awake() override;
  /// The messages from Java: "Add3Gem" and "WatchedAds" (the argument is unused).
  const wl::MethodTable& methods() const override;

  /// The activity the Java bridge reaches now, as the engine's Android
  /// player class reports it in its "currentActivity".
  static wl::ChannelBridge* CurrentActivity(wl::Engine& engine);

 private:
  static inline const bool resetRegistered_ = [] {
    wl::RegisterStaticReset([] {
      instance.Reset();
      joM4399 = nullptr;
      joMeizu = nullptr;
    });
    return true;
  }();
};
