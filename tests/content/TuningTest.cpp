// The tuning file: what the character prefabs hand their controllers, and a
// broken file refused with the file and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "content/Registry.h"
#include "content/SceneLoader.h"
#include "content/Tuning.h"
#include "engine/Assets.h"
#include "engine/ContentError.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/store/TempDir.h"
#include "game/plane/PlaneController.h"
#include "game/player/PlayerApeManController.h"
#include "game/player/PlayerColoredEggController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerWhiteNurseController.h"
#include "game/player/PlayerYellowHatBoyController.h"

namespace wl::content {
namespace {

using Json = nlohmann::ordered_json;

// Follows the tuning from the file into live objects, then breaks it on purpose, then checks how
// an engine keeps it. Each call here parses the shipped file anew, so a case can edit its document
// without spoiling the next one. Prefabs are built inside an Engine::Batch and inspected after the
// batch has closed, when creation is complete. The expected values come from the tuning itself, so
// retuning the game does not mean editing these numbers.
Json ShippedDocument() {
  std::ifstream in(Assets::DefaultRoot() / kTuningFile);
  return Json::parse(in);
}

TEST(Tuning, EachCharacterPrefabCreatesItsControllerWithItsOwnValues) {
  Engine e;
  const Tuning& t = GetTuning(e);
  ASSERT_EQ(t.characters.size(), 5u);
  for (const Tuning::Character& who : t.characters) {
    SCOPED_TRACE(who.name);
    const auto* build = Registry::Game().FindPrefab(who.name);
    ASSERT_NE(build, nullptr);
    GameObject* root = nullptr;
    {
      // The inner scope matters: the batch ends with it, and the checks below must see the object
      // after that. The pointer is declared outside so that it outlives the batch.
      Engine::Batch batch(e);
      root = &e.CreateObject(who.name);
      (*build)(*root);
    }
    const auto* pc = root->GetComponent<PlayerController>();
    ASSERT_NE(pc, nullptr);
    // Compares the name of the concrete controller type, so a plain PlayerController on a
    // variant's prefab would fail even though the lookup above finds it.
    EXPECT_EQ(Registry::Game().NameOf(*pc), who.component);
    // After creation, as the variants put their values over the base ones.
    EXPECT_FLOAT_EQ(pc->groundCheckRadius, who.values.groundCheckRadius);
    EXPECT_FLOAT_EQ(pc->sensitivity, who.values.sensitivity);
    EXPECT_FLOAT_EQ(pc->maxSpeed, who.values.maxSpeed);
    EXPECT_FLOAT_EQ(pc->jumpForce, who.values.jumpForce);
    EXPECT_FLOAT_EQ(pc->powerValue, who.values.powerValue);
    EXPECT_FLOAT_EQ(pc->powerValueIncrement, who.values.powerValueIncrement);
    EXPECT_FLOAT_EQ(pc->powerBarAmountIncrement, who.values.powerBarAmountIncrement);
    EXPECT_FLOAT_EQ(root->GetComponent<Body>()->gravityScale(), t.creation.gravityScale);
    EXPECT_FLOAT_EQ(pc->creationValues.finishX, t.finishX);
  }
  // The variants' own fields hold what they put over the base values.
  const auto* ape = e.FindIncludingInactive("ApeMan")->GetComponent<PlayerApeManController>();
  ASSERT_NE(ape, nullptr);
  EXPECT_FLOAT_EQ(ape->newJumpForce, t.FindCharacter("ApeMan")->values.jumpForce);
  const auto* egg = e.FindIncludingInactive("ColoredEgg")->GetComponent<PlayerColoredEggController>();
  ASSERT_NE(egg, nullptr);
  EXPECT_FLOAT_EQ(egg->newGroundCheckRadius, t.FindCharacter("ColoredEgg")->values.groundCheckRadius);
  // If the tuned override equalled the base value, the comparison above would pass even with the
  // override ignored. This keeps the two apart.
  EXPECT_NE(egg->groundCheckRadius, t.creation.groundCheckRadius) << "the egg's override is its own";
}

TEST(Tuning, ThePlanePrefabFliesAsTunedAndTheWorldFallsAsTuned) {
  Engine e;
  const Tuning& t = GetTuning(e);
  GameObject* plane = nullptr;
  {
    Engine::Batch batch(e);
    plane = &e.CreateObject("Plane");
    (*Registry::Game().FindPrefab("Plane"))(*plane);
  }
  const Body* body = plane->GetComponent<Body>();
  EXPECT_FLOAT_EQ(body->mass(), t.plane.mass);
  EXPECT_FLOAT_EQ(body->gravityScale(), t.plane.gravityScale);
  EXPECT_FLOAT_EQ(body->linearDrag(), t.plane.drag);
  EXPECT_EQ(plane->GetComponent<PlaneController>()->levelGroundLines, t.groundLines);

  // Gravity belongs to the world and not to the plane, so it is read from Physics after LoadLayers
  // has run.
  LoadLayers(e);
  EXPECT_EQ(e.Get<Physics>().gravity(), t.gravity);
}

TEST(Tuning, ABrokenFileIsRefusedNamingTheFileAndTheField) {
  struct Case {
    const char* what;
    std::function<void(Json&)> edit;
    // Looked for anywhere in the message, which is why some cases can leave out the file name at
    // the front.
    const char* says;
  };
  // Each edit breaks one thing, and the indexes in the messages count from 0. Swapping entries 1
  // and 2, for instance, puts YellowHatBoy at table[1], where "ApeMan" is expected. Erasing entry
  // 4 removes the last of five and leaves a list of 4.
  const Case cases[] = {
      {"missing", [](Json& j) { j["plane"].erase("drag"); }, "tuning.json: plane.drag: missing"},
      {"misspelt", [](Json& j) { j["levels"]["camera"]["behind"] = 1; }, "tuning.json: levels.camera.behind: unknown member"},
      {"not a number", [](Json& j) { j["finishX"] = "far"; }, "tuning.json: finishX: expected a number, got a string"},
      {"no mass", [](Json& j) { j["plane"]["mass"] = 0; }, "tuning.json: plane.mass: expected a number above 0"},
      {"a level missing", [](Json& j) { j["levels"]["ground"].erase("Level2"); }, "tuning.json: levels.ground.Level2: missing"},
      {"gravity", [](Json& j) { j["gravity"] = {0}; }, "tuning.json: gravity: expected [x, y]"},
      {"four characters", [](Json& j) { j["characters"]["table"].erase(4); },
       "tuning.json: characters.table: expected a list of the 5 characters, got a list of 4"},
      {"out of the chooser's order",
       [](Json& j) { std::swap(j["characters"]["table"][1], j["characters"]["table"][2]); },
       "tuning.json: characters.table[1].name: expected \"ApeMan\""},
      {"an unknown controller", [](Json& j) { j["characters"]["table"][1]["component"] = "PlayerApeController"; },
       "tuning.json: characters.table[1] \"ApeMan\".component: no character controller \"PlayerApeController\""},
      {"an override the controller does not make",
       [](Json& j) { j["characters"]["table"][1]["overrides"]["maxSpeed"] = 9; },
       "tuning.json: characters.table[1] \"ApeMan\".overrides.maxSpeed: PlayerApeManController puts only jumpForce"},
      {"an override on the default character",
       [](Json& j) { j["characters"]["table"][0]["overrides"]["jumpForce"] = 700; },
       "characters.table[0] \"GreenHatBoy\".overrides.jumpForce: PlayerController puts no value"},
      {"two characters, one object",
       [](Json& j) { j["characters"]["table"][2]["object"] = "PlayerApeMan"; },
       "characters.table[2] \"YellowHatBoy\".object: \"PlayerApeMan\" names another character too"},
      {"a creation value missing", [](Json& j) { j["characters"]["creation"].erase("jumpForce"); },
       "tuning.json: characters.creation.jumpForce: missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json j = ShippedDocument();
    c.edit(j);
    try {
      Tuning::FromJson(j, kTuningFile);
      // Reached only when the document was accepted. The failure is not fatal, so the remaining
      // cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

TEST(Tuning, AnEngineReadsItsOwnAssetFolderAndKeepsWhatItRead) {
  namespace fs = std::filesystem;
  test::TempDir dir;
  // Only the tuning: nothing else is read here.
  Json j = ShippedDocument();
  j["finishX"] = 120;
  j["gravity"] = {0, -5};
  dir.Write(kTuningFile, j.dump());
  Engine e;
  // The root has to be set before the first GetTuning, because the engine keeps what that call
  // reads.
  e.Get<Assets>().SetRoot(dir.path());
  EXPECT_FLOAT_EQ(GetTuning(e).finishX, 120);
  // Equal addresses mean that both calls returned the same stored object.
  EXPECT_EQ(&GetTuning(e), &GetTuning(e)) << "read once";

  // A broken file is named when it is first needed.
  fs::remove(dir.File(kTuningFile));
  // The text stops after the colon, so it fails as JSON before any field can be checked.
  dir.Write(kTuningFile, "{\"finishX\": ");
  // Without this the engine would go on returning the tuning it already holds and never look at
  // the broken file.
  e.Get<Assets>().ClearCache();
  try {
    GetTuning(e);
    ADD_FAILURE() << "accepted";
  } catch (const ContentError& err) {
    EXPECT_EQ(err.file, kTuningFile);
  }
}

}  // namespace
}  // namespace wl::content
