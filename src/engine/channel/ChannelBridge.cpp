/*
 * Turns method names called by the game into ad and exit-dialog actions, and answers some of them
 * later with messages to a named game object. Send stamps a message with the current frame and
 * BeginFrame delivers it in a later one, so such a reply does not arrive inside the call that
 * caused it. The exit dialog is an overlay whose invisible buttons take the clicks while EndFrame
 * paints their look; a button click and ConfirmExit both end in AnswerExit.
 */
#include "engine/Bridge.h"

#include <algorithm>

#include "channel/Overlay.h"
#include "engine/Ads.h"
#include "engine/Platform.h"
#include "engine/UI.h"

namespace wl {

struct ChannelBridge::Dialog {
  channel::Overlay overlay;
};

ChannelBridge::ChannelBridge(Engine& e) : Subsystem(e), dialog_(std::make_unique<Dialog>()) {}

ChannelBridge::~ChannelBridge() = default;

void ChannelBridge::Call(std::string_view method) { CallString(method); }

std::string ChannelBridge::CallString(std::string_view method) {
  calls_.emplace_back(method);
  if (method == "CheckAds") return engine().Get<RewardedVideos>().HasVideo() ? kLoaded : kNotLoaded;
  if (method == "ShowAds") {
    // The activity pays through its messages, never through the SDK's handler.
    engine().Get<RewardedVideos>().Play([this](bool finished) {
      // A video that was refused or closed early also reports false, so neither message goes out.
      if (!finished) return;
      Send("Add3Gem");
      Send("WatchedAds");
    });
    return {};
  }
  if (method == "OppoExit") {
    ShowExitDialog();
    return {};
  }
  LogOnce("method:" + std::string(method), "bridge: the channel activity has no method \"" + std::string(method) + "\"");
  return {};
}

void ChannelBridge::Send(std::string method, std::string arg) {
  outbox_.push_back({engine().time().frameCount, std::move(method), std::move(arg)});
}

void ChannelBridge::BeginFrame(float) {
  if (outbox_.empty()) return;
  const uint64_t now = engine().time().frameCount;
  std::vector<Message> due;
  // Messages stamped before this frame are due: at frame 8 a stamp of 7 goes out and a stamp of 8
  // waits. They leave outbox_ before delivery because a receiver may cause another Send, which
  // would grow the vector being walked. The stable split keeps the sending order.
  auto split = std::stable_partition(outbox_.begin(), outbox_.end(), [now](const Message& m) { return m.frame >= now; });
  due.assign(std::make_move_iterator(split), std::make_move_iterator(outbox_.end()));
  outbox_.erase(split, outbox_.end());
  for (const Message& m : due) {
    if (receiver_.empty()) {
      LogOnce("receiver", "bridge: no receiver is set; \"" + m.method + "\" is dropped");
      continue;
    }
    if (!engine().SendMessage(receiver_, m.method, m.arg))
      LogOnce("send:" + m.method, "bridge: no active object \"" + receiver_ + "\" answers \"" + m.method + "\"");
  }
}

bool ChannelBridge::exitDialogShowing() const { return dialog_->overlay.open(); }

void ChannelBridge::ShowExitDialog() {
  if (exitDialogShowing()) return;
  channel::Overlay& o = dialog_->overlay;
  // One above the video layer: a dialog asked for while a film runs is the one to answer first.
  o.Open(engine(), kDialogName, 1);
  o.AddButton(kConfirmButtonName, {0.5f, 0.5f}, {-130, -80}, {200, 76}, [this] { AnswerExit(true); });
  o.AddButton(kCancelButtonName, {0.5f, 0.5f}, {130, -80}, {200, 76}, [this] { AnswerExit(false); });
}

void ChannelBridge::AnswerExit(bool quit) {
  if (!exitDialogShowing()) return;
  // Closing empties the overlay's handle at once, so a second answer stops at the check above.
  dialog_->overlay.Close();
  if (quit) engine().Get<Platform>().device().Quit();
}

// Clicks the button through the UI instead of calling AnswerExit, so true means the click got
// through and closed the dialog.
bool ChannelBridge::ConfirmExit(bool quit) {
  if (!exitDialogShowing()) return false;
  engine().Get<UI>().ClickByPath(quit ? kConfirmButtonName : kCancelButtonName);
  return !exitDialogShowing();
}

void ChannelBridge::LogOnce(const std::string& key, const std::string& text) {
  if (logged_.insert(key).second) engine().Log(text);
}

void ChannelBridge::EndFrame(float) {
  if (!exitDialogShowing()) return;
  if (RenderDevice* d = channel::DrawingDevice(engine())) Draw(*d);
}

void ChannelBridge::Draw(RenderDevice& d) const {
  if (!exitDialogShowing()) return;
  const PixelRect v = d.view();
  // Sizes are in 720ths of the view height: at 1080 high u is 1.5 and the panel is 960 by 510.
  const float u = v.h / 720.f;
  d.FillRect(v, Color{0, 0, 0, 0.55f});
  const PixelRect panel{v.x + v.w / 2 - 320 * u, v.y + v.h / 2 - 170 * u, 640 * u, 340 * u};
  d.FillRect(panel, Color{0.97f, 0.97f, 0.95f, 1});
  channel::StrokeRect(d, panel, 3 * u, Color{0.55f, 0.55f, 0.55f, 1});

  TextDraw question;
  question.text = "确定退出游戏吗？";
  question.box = {panel.x, panel.y + 40 * u, panel.w, 120 * u};
  question.pixelSize = 40 * u;
  question.color = Color{0.2f, 0.2f, 0.2f, 1};
  d.DrawText(question);

  const struct {
    const char* name;
    const char* label;
    Color fill;
  } buttons[] = {{kConfirmButtonName, "确定", Color{0.95f, 0.55f, 0.2f, 1}},
                 {kCancelButtonName, "取消", Color{0.7f, 0.7f, 0.7f, 1}}};
  for (const auto& b : buttons) {
    const PixelRect r = dialog_->overlay.ButtonRect(b.name);
    // An absent button yields an empty rectangle and is skipped together with its label.
    if (r.w <= 0) continue;
    d.FillRect(r, b.fill);
    TextDraw label;
    label.text = b.label;
    label.box = r;
    label.pixelSize = 34 * u;
    label.color = Color{1, 1, 1, 1};
    label.bold = true;
    d.DrawText(label);
  }
}

}  // namespace wl
