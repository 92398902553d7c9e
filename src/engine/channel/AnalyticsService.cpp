#include "engine/Analytics.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/Platform.h"

namespace wl {

namespace {

namespace fs = std::filesystem;

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// "2024-05-01T20:15:03.120+08:00"
std::string LocalIsoTime() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t secs = std::chrono::system_clock::to_time_t(now);
  const int ms = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm tm{};
  localtime_r(&secs, &tm);
  char date[32];
  std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &tm);
  const long off = tm.tm_gmtoff / 60;
  char out[64];
  std::snprintf(out, sizeof out, "%s.%03d%c%02ld:%02ld", date, ms, off < 0 ? '-' : '+', std::labs(off) / 60,
                std::labs(off) % 60);
  return out;
}

bool ValidDeviceId(const std::string& s) {
  return s.size() == 16 &&
         std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string RandomDeviceId() {
  // Not the engine's seeded source: a run's random draws must not depend on
  // whether analytics made an id, and two installs must not share one.
  std::random_device rd;
  const unsigned long long v = (static_cast<unsigned long long>(rd()) << 32) ^ rd();
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", v);
  return buf;
}

}  // namespace

AnalyticsService::AnalyticsService(Engine& e) : Subsystem(e) {}

AnalyticsService::~AnalyticsService() {
  EndSession();
  if (file_) std::fclose(file_);
}

bool AnalyticsService::ValidAppId(std::string_view id) {
  return id.size() == 32 &&
         std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

std::string AnalyticsService::logPath() const { return folder_.empty() ? std::string() : folder_ + "/" + kLogFile; }

bool AnalyticsService::Start(const std::string& appId, const std::string& channelName) {
  if (started_) return true;
  if (!ValidAppId(appId)) {
    engine().Log("analytics: the app ID \"" + appId +
                 "\" is not 32 uppercase hexadecimal characters; analytics stays off");
    return false;
  }
  Platform& platform = engine().Get<Platform>();
  // Without a data folder the platform makes a temporary one for its store.
  if (platform.dataDir().empty()) platform.store();
  folder_ = platform.dataDir();
  appId_ = appId;
  channel_ = channelName;
  started_ = true;
  startedAt_ = SteadySeconds();

  std::error_code ec;
  if (!folder_.empty()) fs::create_directories(folder_, ec);
  LoadOrMakeDeviceId();
  account_ = deviceId_;

  const std::string path = logPath();
  if (!path.empty()) {
    // A kill in the middle of a line leaves it without its newline; close it
    // off so the torn line does not swallow the next one.
    bool torn = false;
    if (std::ifstream in{path, std::ios::binary | std::ios::ate}; in && in.tellg() > 0) {
      in.seekg(-1, std::ios::end);
      torn = in.get() != '\n';
    }
    errno = 0;
    file_ = std::fopen(path.c_str(), "a");
    if (file_ && torn) std::fputc('\n', file_);
  }
  if (!file_)
    LogOnce(writeFailed_, "analytics: cannot write " + (path.empty() ? std::string("(no data folder)") : path) +
                              (errno ? std::string(": ") + std::strerror(errno) : std::string()) +
                              "; events are dropped");
  Write("session_start", OrderedJson::object());
  return true;
}

void AnalyticsService::LoadOrMakeDeviceId() {
  const std::string path = folder_.empty() ? std::string() : folder_ + "/" + kAccountFile;
  if (!path.empty()) {
    std::ifstream in(path);
    std::string id;
    if (in >> id && ValidDeviceId(id)) {
      deviceId_ = id;
      return;
    }
  }
  deviceId_ = RandomDeviceId();
  if (path.empty()) return;
  // Written whole and renamed into place: a half-written id would give the
  // device a new identity on the next start.
  const std::string tmp = path + ".tmp";
  bool ok = false;
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << deviceId_ << "\n";
    out.flush();
    ok = static_cast<bool>(out);
  }
  std::error_code ec;
  if (ok) fs::rename(tmp, path, ec);
  if (!ok || ec) {
    fs::remove(tmp, ec);
    engine().Log("analytics: cannot keep the account id in " + path + "; it lasts for this run only");
  }
}

void AnalyticsService::Event(const std::string& name, const OrderedJson& params) {
  if (!started_ || ended_) {
    LogOnce(droppedLogged_, std::string("analytics: event \"") + name + "\" " +
                                (started_ ? "after the session ended" : "before Start") + " is dropped");
    return;
  }
  Write(name, params.is_null() ? OrderedJson::object() : params);
}

void AnalyticsService::EndSession() {
  if (!started_ || ended_) return;
  OrderedJson params = OrderedJson::object();
  params["seconds"] = std::round((SteadySeconds() - startedAt_) * 1000) / 1000;
  Write("session_end", params);
  ended_ = true;
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

void AnalyticsService::Write(const std::string& name, const OrderedJson& params) {
  if (!file_) return;
  OrderedJson line = OrderedJson::object();
  line["time"] = LocalIsoTime();
  line["event"] = name;
  line["params"] = params;
  line["channel"] = channel_;
  line["account"] = account_;
  // Bad UTF-8 in a name must cost a character, not the event.
  const std::string text = line.dump(-1, ' ', false, OrderedJson::error_handler_t::replace) + "\n";
  // One write per line and a flush: what the kernel has survives a kill.
  const bool ok = std::fwrite(text.data(), 1, text.size(), file_) == text.size() && std::fflush(file_) == 0;
  if (ok) {
    ++linesWritten_;
  } else {
    LogOnce(writeFailed_, "analytics: cannot write " + logPath() + ": " + std::strerror(errno) + "; events are dropped");
    std::clearerr(file_);
  }
}

void AnalyticsService::LogOnce(bool& flag, const std::string& text) {
  if (flag) return;
  flag = true;
  engine().Log(text);
}

}  // namespace wl
