#pragma once
// A launched game as the channel services see it: the channel set up as main
// does for a package and an ads mode, the start screen loaded, and readers for
// what the services leave behind (the analytics log, the debug log, the
// channel activity's calls).
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/Channel.h"
#include "engine/Ads.h"
#include "engine/Analytics.h"
#include "engine/Bridge.h"
#include "fixture/GameFixture.h"
#include "game/progress/GemController.h"

namespace wl::test {

class Launched {
 public:
  /// `videoSeconds` short by default: the film's length is not what these tests are about.
  explicit Launched(const std::string& package = "com.norq.windloft.android", const std::string& ads = "ready",
                    std::optional<double> videoSeconds = 1.0) {
    EXPECT_TRUE(game.platform().build().SetPackageName(package));
    game.platform().device().SetDebugLogSink([this](const std::string& t) { debugLog.push_back(t); });
    content::SetUpChannel(game.engine(), ads, videoSeconds);
  }

  Engine& engine() { return game.engine(); }
  RewardedVideos& videos() { return engine().Get<RewardedVideos>(); }
  ChannelBridge& bridge() { return engine().Get<ChannelBridge>(); }
  AnalyticsService& analytics() { return engine().Get<AnalyticsService>(); }

  void StartScreen() { game.Load("StartScreen"); game.Steps(2); }
  bool Shown(const std::string& path) {
    GameObject* o = game.Find(path);
    return o && o->activeInHierarchy();
  }
  /// Clicks a UI object and lets the frame that answers it run.
  void Click(const std::string& path) {
    EXPECT_TRUE(game.Click(path)) << "nothing to click at " << path;
    game.Steps(1);
  }
  /// Runs until the current film has ended and its result has arrived.
  void WatchToTheEnd() {
    ASSERT_TRUE(videos().showing());
    ASSERT_TRUE(game.Until([&] { return !videos().showing(); }, videos().videoSeconds() + 1));
    game.Steps(2);
  }
  void CloseTheVideo() {
    ASSERT_TRUE(videos().showing());
    game.Steps(10);
    EXPECT_TRUE(game.Click(RewardedVideos::kCloseButtonName));
    game.Steps(2);
  }

  /// Event names in analytics.jsonl, in order; the session lines left out unless asked.
  std::vector<std::string> Events(bool withSession = false) {
    std::vector<std::string> out;
    std::ifstream in(game.dataDir() + "/" + AnalyticsService::kLogFile);
    for (std::string line; std::getline(in, line);) {
      if (line.empty()) continue;
      const auto j = nlohmann::json::parse(line);
      const std::string name = j["event"];
      if (withSession || name.rfind("session_", 0) != 0) out.push_back(name);
    }
    return out;
  }
  /// The parsed lines of analytics.jsonl.
  std::vector<nlohmann::json> Lines() {
    std::vector<nlohmann::json> out;
    std::ifstream in(game.dataDir() + "/" + AnalyticsService::kLogFile);
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  int StoredGems() { return game.store().GetInt("GemNumber", -1); }

  Game game;
  std::vector<std::string> debugLog;
};

}  // namespace wl::test
