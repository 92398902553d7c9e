#pragma once
// Build settings: what differs between the game's channel builds, read from
// assets/config.json,
//
//   {"packageName":"com.norq.windloft.android","adsAppKey":"7f3k9q2m8wx","analyticsAppId":"<32 hex>"}
//
// and overridable one by one from the command line. Every value is checked
// on the way in, so what the game reads is always well formed.
#include <string>

namespace wl {

class BuildSettings {
 public:
  /// The Android package identifier, e.g. "com.norq.windloft.tt"; decides the channel.
  const std::string& PackageName() const { return packageName_; }
  /// The advertising SDK's app key: 11 ASCII letters and digits.
  const std::string& AdsAppKey() const { return adsAppKey_; }
  /// The analytics service's app ID: 32 uppercase hexadecimal characters.
  const std::string& AnalyticsAppId() const { return analyticsAppId_; }

  /// Each setter keeps the old value and says why in `error` (naming the
  /// field) when `value` is not well formed. A package name is dot-separated
  /// segments, at least two, each a letter followed by letters, digits or '_'.
  bool SetPackageName(const std::string& value, std::string* error = nullptr);
  bool SetAdsAppKey(const std::string& value, std::string* error = nullptr);
  bool SetAnalyticsAppId(const std::string& value, std::string* error = nullptr);

 private:
  std::string packageName_, adsAppKey_, analyticsAppId_;
};

/// Reads the build settings file at `path`. On any fault `error` names the
/// file and every bad or missing field ("path: adsAppKey: ..."), and the
/// result holds only the fields that were good (the others empty); on
/// success `error` is cleared. Members other than the three are ignored.
BuildSettings LoadBuildSettings(const std::string& path, std::string* error);

}  // namespace wl
