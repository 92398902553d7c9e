/*
 * Checks how build settings are loaded from a JSON file and how their setters validate values. The
 * shipped file must load without an error, and tables of broken files and malformed values pin
 * down what is reported and what is kept. Errors come back through a string that success leaves
 * empty, so some checks start it off as stale text.
 */
#include "engine/Settings.h"

#include <gtest/gtest.h>

#include "engine/store/TempDir.h"

namespace wl {
namespace {

TEST(BuildSettings, ShippedConfigIsValid) {
  std::string error = "stale";
  BuildSettings s = LoadBuildSettings(std::string(WINDLOFT_ASSETS_DIR) + "/config.json", &error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(s.PackageName(), "com.norq.windloft.android");
  // Just the lengths are checked here, so the shipped values can change without touching the test.
  EXPECT_EQ(s.AdsAppKey().size(), 11u);
  EXPECT_EQ(s.AnalyticsAppId().size(), 32u);
}

TEST(BuildSettings, BadFileNamesTheFileAndEveryBadField) {
  // The braces are left off so that a case can add the opening one alone and get broken JSON.
  const std::string good = R"("packageName":"com.norq.windloft.tt","adsAppKey":"7f3k9q2m8wx",)"
                           R"("analyticsAppId":"0123456789ABCDEF0123456789ABCDEF")";
  struct Case {
    const char* name;
    std::optional<std::string> text;  // nullopt: no file at all
    // Fragments that must all appear in the one error text, since a load reports all the bad
    // fields together.
    std::vector<std::string> errors;
    // True where the package name was itself valid: a fault in another field does not discard it.
    bool packageKept;
  };
  const Case cases[] = {
      {"missing file", std::nullopt, {"cannot be read"}, false},
      {"not JSON", "{" + good, {"not JSON"}, false},
      {"not an object", "[1,2]", {"top level"}, false},
      {"missing key", R"({"packageName":"com.norq.windloft.tt","analyticsAppId":"0123456789ABCDEF0123456789ABCDEF"})",
       {"adsAppKey: missing"}, true},
      {"number for a string", R"({"packageName":"com.norq.windloft.tt","adsAppKey":12345678901,)"
                              R"("analyticsAppId":"0123456789ABCDEF0123456789ABCDEF"})",
       {"adsAppKey: must be a string"}, true},
      {"two bad fields", R"({"packageName":"windloft","adsAppKey":"7f3k9q2m8wx","analyticsAppId":"0123456789abcdef0123456789abcdef"})",
       {"packageName: must be", "analyticsAppId: must be 32 uppercase hexadecimal", "\"0123456789abcdef"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const std::string path = dir.File("config.json");
    // Without text nothing is written, so the path names a file that does not exist.
    if (c.text) dir.Write("config.json", *c.text);
    std::string error;
    BuildSettings s = LoadBuildSettings(path, &error);
    // A match of rfind at position 0 means the text starts with the path.
    EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    for (const auto& e : c.errors) EXPECT_NE(error.find(e), std::string::npos) << error;
    EXPECT_EQ(s.PackageName(), c.packageKept ? "com.norq.windloft.tt" : "");
  }
}

TEST(BuildSettings, SettersAcceptOnlyWellFormedValues) {
  struct Case {
    // Member pointers let one loop run the same checks on all three fields.
    bool (BuildSettings::*set)(const std::string&, std::string*);
    const std::string& (BuildSettings::*get)() const;
    const char* field;
    std::vector<std::string> good, bad;
  };
  // The bad values sit close to the rules. A package name needs at least two parts, none empty or
  // starting with a digit. The ads key ending in an accented letter has the right length of 11
  // bytes, so it is the character check that must refuse it.
  const Case cases[] = {
      {&BuildSettings::SetPackageName, &BuildSettings::PackageName, "packageName",
       {"com.norq.windloft.nearme.gamecenter", "com.norq.windloft.m4399", "a.b", "Com.x_1"},
       {"", "windloft", "com.norq.windloft.", ".com.norq", "com..norq", "com.norq.4399", "com.norq-x.tt"}},
      {&BuildSettings::SetAdsAppKey, &BuildSettings::AdsAppKey, "adsAppKey",
       {"7f3k9q2m8wx", "ABCDEFGHIJK", "00000000000"},
       {"", "7f3k9q2m8w", "7f3k9q2m8wx1", "7f3k9q2m8w_", "7f3k9q2m8w ", "7f3k9q2m8\xc3\xa9"}},
      {&BuildSettings::SetAnalyticsAppId, &BuildSettings::AnalyticsAppId, "analyticsAppId",
       {"0123456789ABCDEF0123456789ABCDEF", "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"},
       {"", "0123456789abcdef0123456789ABCDEF", "0123456789ABCDEF0123456789ABCDE", "0123456789ABCDEF0123456789ABCDEF0",
        "G123456789ABCDEF0123456789ABCDEF"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    BuildSettings s;
    for (const auto& v : c.good) {
      std::string error = "stale";
      EXPECT_TRUE((s.*c.set)(v, &error)) << v;
      EXPECT_EQ((s.*c.get)(), v);
      EXPECT_EQ(error, "");
    }
    // The last good value is still set after the loop above, and each refused value must leave it
    // untouched.
    const std::string kept = c.good.back();
    for (const auto& v : c.bad) {
      std::string error;
      EXPECT_FALSE((s.*c.set)(v, &error)) << v;
      EXPECT_EQ((s.*c.get)(), kept);
      EXPECT_EQ(error.rfind(std::string(c.field) + ": ", 0), 0u) << error;
    }
  }
}

}  // namespace
}  // namespace wl
