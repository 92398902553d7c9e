// The edge tag of a plane out of view, on the real level: at whatever height
// the plane flies behind or ahead, the tag stays on screen at its side and
// clear of the controls drawn over that part of the screen (the jump and blow
// buttons below, the counters above, and on the left the nurse button).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/Launch.h"
#include "engine/Camera.h"
#include "engine/Graphics.h"
#include "engine/Sprite.h"
#include "fixture/GameFixture.h"
#include "game/plane/PlaneMarker.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"
#include "game/progress/StoredKeys.h"

namespace {

using wl::test::Game;

// The nurse button's lower edge below the canvas's top, in reference pixels,
// as the level's control panel lays it out.
float NurseButtonBottomPx() {
  std::ifstream in(std::filesystem::path(WINDLOFT_SOURCE_DIR) / "assets/ui/level/ControlPanel.json");
  const auto doc = nlohmann::json::parse(in);
  for (const auto& child : doc.at("root").at("children"))
    if (child.at("name") == "NurseUI") {
      const auto& rect = child.at("components").at(0);
      return -rect.at("anchoredPosition").at(1).get<float>() + rect.at("sizeDelta").at(1).get<float>();
    }
  ADD_FAILURE() << "no NurseUI in the control panel";
  return 0;
}

TEST(PlaneMarker, TheTagKeepsClearOfTheControlsAtEveryHeightOnBothSides) {
  Game g(3);
  g.store().SetString(StoredKeys::ChoosenPlayer, "GreenHatBoy");
  wl::app::LoadProgressBefore(g.engine(), "Level1");
  g.Load("Level1");
  wl::GameObject* player = PlayerChooser::ChoosePlayer(g.engine());
  ASSERT_NE(player, nullptr);
  auto* pc = player->GetComponent<PlayerController>();
  ASSERT_TRUE(g.Until([&] { return !pc->onForcedIdleState && pc->onGround; }, 6));
  wl::GameObject* plane = g.Find("Plane");
  wl::GameObject* tag = g.Find("EdgeMarker");
  ASSERT_TRUE(plane && tag);
  auto* marker = tag->GetComponent<PlaneMarker>();
  auto* sprite = tag->GetComponent<wl::SpriteRenderer>();
  const wl::Camera* camera = player->GetChild(0)->GetComponent<wl::Camera>();
  ASSERT_TRUE(marker && sprite && camera);

  const float halfH = camera->halfHeight(), halfW = camera->halfWidth();
  const float unitsPerPx = 2 * halfH / 720;  // the canvas's reference height
  const float nurseBottom = halfH - NurseButtonBottomPx() * unitsPerPx;
  for (float side : {-1.f, 1.f})
    for (float height = -halfH - 2; height <= halfH + 2; height += 0.5f) {
      SCOPED_TRACE(testing::Message() << (side < 0 ? "behind" : "ahead") << ", height " << height);
      const wl::Vec2 eye = camera->transform().position();
      plane->transform().SetPosition({eye.x + side * (halfW + 3), eye.y + height});
      g.Steps(1);
      ASSERT_TRUE(marker->showing());
      wl::Rect box;
      ASSERT_TRUE(sprite->WorldBounds(g.engine().Get<wl::Graphics>(), box));
      const wl::Vec2 at = camera->transform().position();
      const float top = box.y + box.h - at.y, bottom = box.y - at.y;
      EXPECT_EQ(box.x + box.w / 2 < at.x, side < 0);
      EXPECT_LT(top, halfH - (PlaneMarker::kTopClear - 0.5f));
      // The distance under the tag stays above the jump and blow buttons.
      EXPECT_GT(bottom - 0.62f, -halfH + 2.9f - 0.5f);
      if (side < 0) EXPECT_LT(top, nurseBottom);
    }
}

}  // namespace
