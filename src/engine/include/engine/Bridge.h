#pragma once
// The channel's Android activity, as the game reaches it through the Java
// bridge: named methods called on the activity, and messages the activity
// sends back to a scene object by that object's name.
//
// On the desktop this stands in for the activity of the channels that show
// their own videos and their own exit dialog:
//   "CheckAds"  answers kLoaded when a video can be shown, else kNotLoaded;
//   "ShowAds"   plays the video (RewardedVideos::Play); watched to its end,
//               the activity sends "Add3Gem" and then "WatchedAds" to the
//               receiver; closed early it sends nothing;
//   "OppoExit"  asks "确定退出游戏吗？" in a modal dialog with the buttons
//               确定 (quits through the device) and 取消.
// Other names are logged once each and otherwise ignored, as a missing Java
// method would be. Messages reach the receiver on the main thread at the
// start of the frame after they were sent, through Engine::SendMessage, so
// the receiving component answers them from its methods() table. The names
// come from Java at run time: one nothing answers is logged once.
//
// The dialog's buttons are UI buttons named kConfirmButtonName and
// kCancelButtonName (a script's `click ExitDialogOK`); ConfirmExit() presses
// them from code.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/RenderDevice.h"

namespace wl {

class ChannelBridge : public Subsystem {
 public:
  static constexpr const char* kLoaded = "Loaded";
  static constexpr const char* kNotLoaded = "NotLoaded";
  static constexpr const char* kDialogName = "ExitDialog";
  static constexpr const char* kConfirmButtonName = "ExitDialogOK";
  static constexpr const char* kCancelButtonName = "ExitDialogCancel";
  /// Above the video layer, which sits above the UI.
  static constexpr int kOrder = 1110;

  explicit ChannelBridge(Engine& e);
  ~ChannelBridge() override;
  int order() const override { return kOrder; }

  /// The name of the scene object the activity sends its messages to.
  void SetReceiver(std::string objectName) { receiver_ = std::move(objectName); }
  const std::string& receiver() const { return receiver_; }

  /// Calls a Java method that returns nothing.
  void Call(std::string_view method);
  /// Calls a Java method that returns a string ("" for those that return nothing).
  std::string CallString(std::string_view method);
  /// Every method called so far, in order.
  const std::vector<std::string>& calls() const { return calls_; }

  /// A message from the Java side: delivered to the receiver at the start of
  /// the next frame. Logged once per method when nobody by the receiver's
  /// name answers it.
  void Send(std::string method, std::string arg = {});

  bool exitDialogShowing() const;
  /// Answers the exit dialog as a click on one of its buttons would: true
  /// quits the application, false just closes the dialog. False when no
  /// dialog shows.
  bool ConfirmExit(bool quit);

  /// Paints the exit dialog (EndFrame does this on frames that are drawn;
  /// headless screenshots call it after the UI).
  void Draw(RenderDevice& device) const;

  void BeginFrame(float unscaledDt) override;
  void EndFrame(float unscaledDt) override;

 private:
  struct Message {
    uint64_t frame;
    std::string method, arg;
  };
  struct Dialog;
  void ShowExitDialog();
  void AnswerExit(bool quit);
  void LogOnce(const std::string& key, const std::string& text);

  std::string receiver_;
  std::vector<std::string> calls_;
  std::vector<Message> outbox_;
  std::set<std::string> logged_;
  std::unique_ptr<Dialog> dialog_;
};

}  // namespace wl
