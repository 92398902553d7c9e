/*
 * Runs the analytics service of a real Engine on temporary folders and reads back the log and
 * account files it leaves there. Tests that look for session_end close the DataRun first, because
 * destroying the engine ends a session that is still open. They cover the shape of a line, the
 * account kept between runs, refused app IDs, a torn last line and a folder that cannot be
 * written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Analytics.h"
#include "engine/Platform.h"
#include "engine/store/TempDir.h"

namespace wl::test {
namespace {

// The accepted form is 32 upper-case hex digits; the refusal test tries an empty ID, 31 and 33
// digits, lower case and a G.
constexpr const char* kAppId = "0123456789ABCDEF0123456789ABCDEF";

/// An engine whose data folder is `dir`, with its log lines kept.
struct DataRun {
  // Declared before engine so that it is destroyed after it, and lines logged during the engine's
  // shutdown still have somewhere to go. The callback captures this, so a DataRun must stay where
  // it was built.
  std::vector<std::string> logs;
  std::unique_ptr<Engine> engine;
  explicit DataRun(const std::string& dir)
      : engine(std::make_unique<Engine>(EngineOptions{.log = [this](const std::string& m) { logs.push_back(m); }})) {
    engine->Get<Platform>().SetDataDir(dir);
  }
  AnalyticsService& analytics() { return engine->Get<AnalyticsService>(); }
};

std::vector<OrderedJson> Lines(const TempDir& dir) {
  std::vector<OrderedJson> out;
  std::istringstream in(dir.Read(AnalyticsService::kLogFile));
  for (std::string line; std::getline(in, line);) out.push_back(OrderedJson::parse(line));  // throws on a bad line
  return out;
}

std::vector<std::string> EventNames(const std::vector<OrderedJson>& lines) {
  std::vector<std::string> names;
  for (const auto& l : lines) names.push_back(l["event"]);
  return names;
}

TEST(AnalyticsService, EachEventIsOneJsonLineWithTimeEventParamsChannelAndAccount) {
  TempDir dir;
  {
    DataRun run(dir.path());
    auto& a = run.analytics();
    ASSERT_TRUE(a.Start(kAppId, "TapTap"));
    // Answers true but changes nothing: the lines below still carry TapTap, and there is one
    // session_start.
    EXPECT_TRUE(a.Start("FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF", "Oppo"));  // the first start holds
    OrderedJson p;
    p["IntValue"] = 1;
    a.Event("广告完整观看次数", p);
    a.SetAccount("player-7");
    a.Event("退出而未进入任意关卡次数", p);
    a.Event("plain");
    a.EndSession();
    // The second end adds no line, and the event after it is dropped with a single log message,
    // counted below.
    a.EndSession();
    a.Event("late", p);
    EXPECT_EQ(std::count_if(run.logs.begin(), run.logs.end(),
                            [](const std::string& l) { return l.find("dropped") != std::string::npos; }),
              1);
  }  // the destructor must not end the session a second time

  const auto lines = Lines(dir);
  EXPECT_EQ(EventNames(lines), (std::vector<std::string>{"session_start", "广告完整观看次数", "退出而未进入任意关卡次数",
                                                        "plain", "session_end"}));
  // Milliseconds and a numeric offset are required, as in 2024-01-01T00:00:00.000+00:00; a
  // trailing Z would not match.
  const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d\d:\d\d)");
  // The account file begins with the 16-digit device ID; anything after it is ignored here.
  const std::string device = dir.Read(AnalyticsService::kAccountFile).substr(0, 16);
  for (const auto& l : lines) {
    // Key order is part of the check, which works because OrderedJson keeps the order in the file
    // instead of sorting.
    std::vector<std::string> keys;
    for (auto it = l.begin(); it != l.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"time", "event", "params", "channel", "account"}));
    EXPECT_TRUE(std::regex_match(l["time"].get<std::string>(), iso)) << l["time"];
    EXPECT_TRUE(l["params"].is_object());
    EXPECT_EQ(l["channel"], "TapTap");
  }
  EXPECT_EQ(lines[1]["params"], OrderedJson::parse(R"({"IntValue":1})"));
  EXPECT_EQ(lines[1]["account"], device);
  EXPECT_EQ(lines[2]["account"], "player-7");
  // An event sent without params is written with an empty object, not null.
  EXPECT_EQ(lines[3]["params"], OrderedJson::object());
}

TEST(AnalyticsService, TheDeviceAccountIsMadeOnceAndKeptInTheDataFolder) {
  TempDir dir;
  std::string first;
  {
    DataRun run(dir.path());
    EXPECT_TRUE(run.analytics().deviceId().empty());
    run.analytics().Start(kAppId, "Others");
    first = run.analytics().deviceId();
    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{16}"))) << first;
  }
  {
    DataRun run(dir.path());
    run.analytics().Start(kAppId, "Others");
    EXPECT_EQ(run.analytics().deviceId(), first);
    // No account was set in this run, so the device ID stands in for it.
    EXPECT_EQ(run.analytics().account(), first);
  }
  TempDir other;
  DataRun run(other.path());
  run.analytics().Start(kAppId, "Others");
  // A new folder gives a new ID on the same machine, so the ID cannot come from the machine alone.
  EXPECT_NE(run.analytics().deviceId(), first);
  // The second run appended to the first one's log.
  EXPECT_EQ(EventNames(Lines(dir)),
            (std::vector<std::string>{"session_start", "session_end", "session_start", "session_end"}));
}

TEST(AnalyticsService, ABadAppIdIsRefusedAndNothingIsWritten) {
  for (const char* id : {"", "0123456789ABCDEF0123456789ABCDE", "0123456789ABCDEF0123456789ABCDEF0",
                         "0123456789abcdef0123456789abcdef", "0123456789ABCDEF0123456789ABCDEG"}) {
    SCOPED_TRACE(id);
    TempDir dir;
    DataRun run(dir.path());
    EXPECT_FALSE(run.analytics().Start(id, "TapTap"));
    EXPECT_FALSE(run.analytics().started());
    EXPECT_EQ(std::count_if(run.logs.begin(), run.logs.end(),
                            [](const std::string& l) { return l.find("app ID") != std::string::npos; }),
              1);
    run.analytics().Event("x");
    run.analytics().EndSession();
    // The engine is destroyed before the folder is looked at, so anything written at shutdown
    // would be seen too.
    run.engine.reset();
    EXPECT_TRUE(dir.Names().empty());
  }
}

TEST(AnalyticsService, ALineTornByAKillDoesNotSpoilTheNextOnes) {
  TempDir dir;
  // One whole line, then a piece without a line end. The service has to start on a fresh line, or
  // session_start would be joined to the piece and be unreadable with it.
  dir.Write(AnalyticsService::kLogFile, "{\"time\":\"2024-01-01T00:00:00.000+00:00\",\"event\":\"a\"}\n{\"time\":\"20");
  {
    DataRun run(dir.path());
    run.analytics().Start(kAppId, "Vivo");
    run.analytics().Event("b");
  }
  std::istringstream in(dir.Read(AnalyticsService::kLogFile));
  std::vector<std::string> good;
  int bad = 0;
  for (std::string line; std::getline(in, line);) {
    // With exceptions turned off, a bad line comes back as a discarded value and can be counted.
    auto j = OrderedJson::parse(line, nullptr, false);
    if (j.is_discarded()) ++bad;
    else good.push_back(j["event"]);
  }
  // The torn piece itself stays in the log as the one bad line.
  EXPECT_EQ(bad, 1);
  EXPECT_EQ(good, (std::vector<std::string>{"a", "session_start", "b", "session_end"}));
}

TEST(AnalyticsService, AFolderThatCannotBeWrittenIsLoggedOnceAndEventsAreDropped) {
  TempDir dir;
  // A plain file in the folder's place makes creating "blocker/data" fail even for a user whom
  // permissions would not stop.
  dir.Write("blocker", "a file where the data folder should be");
  DataRun run(dir.File("blocker") + "/data");
  // Start succeeds even so; the loss shows in linesWritten and in one log line for the whole run.
  EXPECT_TRUE(run.analytics().Start(kAppId, "Meizu"));
  for (int i = 0; i < 5; ++i) run.analytics().Event("x");
  run.analytics().EndSession();
  EXPECT_EQ(run.analytics().linesWritten(), 0);
  EXPECT_EQ(std::count_if(run.logs.begin(), run.logs.end(),
                          [](const std::string& l) { return l.find("dropped") != std::string::npos; }),
            1);
  EXPECT_EQ(run.analytics().deviceId().size(), 16u) << "the run still has an account";
}

}  // namespace
}  // namespace wl::test
