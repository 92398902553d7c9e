// The built-in player's tuning file: the shipped one loads; a broken one is
// refused naming the file and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/autoplay/AutoplayTuning.h"
#include "engine/Assets.h"
#include "engine/ContentError.h"
#include "engine/Engine.h"
#include "engine/store/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Parsed afresh on each call, so one case's edit cannot reach the next.
nlohmann::ordered_json Shipped() {
  std::ifstream in(fs::path(WINDLOFT_SOURCE_DIR) / "assets" / wl::app::AutoplayTuning::kFile);
  return nlohmann::ordered_json::parse(in);
}

// The three values are repeated from the shipped file, one at the top level and two inside groups;
// retuning any of them means changing it here too.
TEST(AutoplayTuning, TheShippedFileLoads) {
  wl::Engine e(wl::EngineOptions{.log = [](const std::string&) {}});
  wl::Assets& assets = e.Get<wl::Assets>();
  assets.SetRoot(fs::path(WINDLOFT_SOURCE_DIR) / "assets");
  const wl::app::AutoplayTuning t = wl::app::AutoplayTuning::Load(assets);
  EXPECT_EQ(t.lookAheadSteps, 1500);
  EXPECT_FLOAT_EQ(t.evilCat.passBy, 1.5f);
  EXPECT_FLOAT_EQ(t.finish.beyond, 0.4f);
}

// Each case damages one thing in an otherwise shipped file, so the error can be traced to that
// edit. The message must hold the file name, the dotted field path and the reason.
TEST(AutoplayTuning, ABrokenFileNamesTheField) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*edit)(nlohmann::ordered_json&);
    const char* field;
    const char* says;
  };
  // The misspelt case adds a key and removes none, so the complaint expected is an unknown field
  // and not a missing one. In the steps case 2.5 is a valid number but not a whole one.
  const Case cases[] = {
      {"missing", [](nlohmann::ordered_json& j) { j["jump"].erase("landingMargin"); }, "jump.landingMargin", "missing"},
      {"text", [](nlohmann::ordered_json& j) { j["pit"]["lead"] = "far"; }, "pit.lead", "expected a number"},
      {"negative", [](nlohmann::ordered_json& j) { j["evilCat"]["passBy"] = -1; }, "evilCat.passBy", "expected a number from 0"},
      {"steps", [](nlohmann::ordered_json& j) { j["blow"]["giveUpSteps"] = 2.5; }, "blow.giveUpSteps", "whole number"},
      {"misspelt", [](nlohmann::ordered_json& j) { j["meet"]["margn"] = 0.2; }, "meet.margn", "unknown field"},
      {"decay", [](nlohmann::ordered_json& j) { j["plane"]["decay"] = 1.5; }, "plane.decay", "from 0 to 1"},
      {"group", [](nlohmann::ordered_json& j) { j["charge"] = 4; }, "charge", "expected an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the engine, so the folder outlives the engine that reads from it.
    wl::test::TempDir dir;
    nlohmann::ordered_json j = Shipped();
    c.edit(j);
    dir.Write(wl::app::AutoplayTuning::kFile, j.dump());
    wl::Engine e(wl::EngineOptions{.log = [](const std::string&) {}});
    wl::Assets& assets = e.Get<wl::Assets>();
    assets.SetRoot(dir.path());
    try {
      wl::app::AutoplayTuning::Load(assets);
      ADD_FAILURE() << "loaded";
    } catch (const wl::ContentError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(wl::app::AutoplayTuning::kFile), std::string::npos) << what;
      EXPECT_NE(what.find(c.field), std::string::npos) << what;
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
    }
  }
}

}  // namespace
