#pragma once
// The analytics SDK: named events with parameters, reported for one app ID
// and one distribution channel.
//
// On the desktop every event is one JSON line appended to analytics.jsonl in
// the data folder (Platform::dataDir()):
//
//   {"time":"2024-05-01T20:15:03.120+08:00","event":"广告完整观看次数","params":{"IntValue":1},
//    "channel":"TapTap","account":"3f9c0a1be27d4c58"}
//
// Start() writes "session_start"; EndSession() (the app's quit path, or at
// the latest this service's destruction) writes "session_end" once. Each
// line is flushed as it is written, so a killed process loses at most the
// line it was writing; a line left torn by such a kill is closed off before
// the next one is appended. A folder that cannot be written is logged once
// and the events are dropped. The SDK keeps an account id of its own, 16
// hexadecimal digits made at random on the first start and kept in the file
// analytics-account; it is the account until SetAccount() says otherwise.
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Json.h"

namespace wl {

class AnalyticsService : public Subsystem {
 public:
  static constexpr const char* kLogFile = "analytics.jsonl";
  static constexpr const char* kAccountFile = "analytics-account";

  explicit AnalyticsService(Engine& e);
  /// Ends the session if nobody did.
  ~AnalyticsService() override;

  /// 32 uppercase hexadecimal characters.
  static bool ValidAppId(std::string_view appId);
  /// Starts the session and writes "session_start". Only the first successful
  /// call counts; later ones change nothing. A malformed app ID is refused
  /// with a log line and the service stays off. Returns whether it runs.
  bool Start(const std::string& appId, const std::string& channelName);
  bool started() const { return started_; }
  const std::string& appId() const { return appId_; }
  const std::string& channel() const { return channel_; }

  /// The SDK's own id for this device (empty before Start).
  const std::string& deviceId() const { return deviceId_; }
  /// The account the events are reported under; the device id by default.
  void SetAccount(std::string id) { account_ = std::move(id); }
  const std::string& account() const { return account_; }

  /// Reports one event. Before Start or after EndSession it is dropped
  /// (logged once). `params` is reported as given; null reports {}.
  void Event(const std::string& name, const OrderedJson& params = OrderedJson::object());

  /// Writes "session_end" and closes the log; later calls do nothing.
  void EndSession();
  bool sessionEnded() const { return ended_; }

  /// The folder and the log file (empty before Start).
  const std::string& folder() const { return folder_; }
  std::string logPath() const;
  /// Lines written by this service.
  int linesWritten() const { return linesWritten_; }

 private:
  void LoadOrMakeDeviceId();
  void Write(const std::string& name, const OrderedJson& params);
  void LogOnce(bool& flag, const std::string& text);

  bool started_ = false, ended_ = false;
  std::string appId_, channel_, deviceId_, account_, folder_;
  std::FILE* file_ = nullptr;
  bool writeFailed_ = false, droppedLogged_ = false;
  int linesWritten_ = 0;
  double startedAt_ = 0;  // steady-clock seconds
};

}  // namespace wl
