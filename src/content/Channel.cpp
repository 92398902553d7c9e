#include "content/Channel.h"
#include "engine/Ads.h"
#include "engine/Analytics.h"
#include "engine/Bridge.h"
#include "game/channel/AndroidProxy.h"

namespace wl::content {

// The desktop stands in for every channel at once: the SDK's film, the
// channel activity and the analytics log all exist, and the package decides
// at run time which of them the game uses.
void SetUpChannel(Engine& e, const std::string& adsMode, std::optional<double> videoSeconds) {
  auto& videos = e.Get<RewardedVideos>();
  if (adsMode == "none") videos.SetAvailable(false);
  if (adsMode == "ready") videos.SetAvailable(true);
  if (videoSeconds) videos.SetVideoSeconds(static_cast<float>(*videoSeconds));
  // The channel's Java code sends its messages to the proxy by this name.
  e.Get<ChannelBridge>().SetReceiver(AndroidProxy::kObjectName);
  e.Get<AnalyticsService>();
}

}  // namespace wl::content
