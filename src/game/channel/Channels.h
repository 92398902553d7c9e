#pragma once
// The distribution channels. Every build is the same game under another
// Android package identifier, and the identifier alone decides how a rewarded
// video is obtained, what the analytics hear as the channel and how the exit
// button behaves. The decision is made afresh at each use from the text of
// Global::PackageName, so nothing can hold a stale channel.
#include <string>
#include <string_view>

namespace channel {

inline constexpr const char* kTapTap = "com.norq.windloft.tt";
inline constexpr const char* kAndroid = "com.norq.windloft.android";
inline constexpr const char* kM4399 = "com.norq.windloft.m4399";
inline constexpr const char* kMeizu = "com.norq.windloft.mz";
inline constexpr const char* kVivo = "com.norq.windloft.vivo";
inline constexpr const char* kOppo = "com.norq.windloft.nearme.gamecenter";

/// Where a rewarded video comes from.
enum class VideoSource {
  kAdsSdk,    ///< the advertising SDK (AdsController)
  kActivity,  ///< the channel's own Android activity (AndroidProxy)
  kNone,      ///< no video at all: the reward is granted at once
};

inline VideoSource VideoSourceOf(std::string_view package) {
  if (package == kTapTap || package == kAndroid) return VideoSource::kAdsSdk;
  if (package == kM4399 || package == kMeizu) return VideoSource::kActivity;
  return VideoSource::kNone;
}

/// The Oppo build hands its exit button to the activity's own dialog.
inline bool ExitsThroughActivity(std::string_view package) { return package == kOppo; }

/// The channel name the analytics service is started with.
inline std::string AnalyticsChannelName(std::string_view package) {
  if (package == kTapTap) return "TapTap";
  if (package == kVivo) return "Vivo";
  if (package == kMeizu) return "Meizu";
  if (package == kM4399) return "M4399";
  if (package == kOppo) return "Oppo";
  return "Others";
}

}  // namespace channel
