#include "content/demo/DemoController.h"

#include <algorithm>

#include "engine/Input.h"

namespace wl::content {

void DemoController::Describe(Fields& f) {
  f.Ref("counterText", counterText);
  f.Ref("bar", bar);
  f.Object("sun", sun);
  f.Ref("clickSound", clickSound);
}

const MethodTable& DemoController::methods() const {
  static const auto table = MethodTable::Of<DemoController>({
      {"OnClick", &DemoController::OnClick},
      {"OnToggle", &DemoController::OnToggle},
      {"OnBarPress", [](DemoController& d, std::string_view) { d.holding_ = true; }},
      {"OnBarRelease", [](DemoController& d, std::string_view) { d.holding_ = false; }},
  });
  return table;
}

void DemoController::OnClick() {
  ++clicks;
  if (counterText) counterText->SetText("点击次数：<color=#e75952>" + std::to_string(clicks) + "</color>");
  if (clickSound) clickSound->Play();
}

void DemoController::OnToggle(bool on) {
  if (sun) sun->SetActive(on);
}

void DemoController::Start() {
  if (bar) restFill_ = bar->fillAmount;
}

void DemoController::Update(float dt) {
  if (!bar) return;
  // Fills while held, drains back when let go: the bar shows the key is seen,
  // and at rest it still shows a part filled, so the fill is seen drawn.
  bar->fillAmount = holding_ ? std::min(1.f, bar->fillAmount + 0.5f * dt)
                             : std::max(restFill_, bar->fillAmount - 0.5f * dt);
}

}  // namespace wl::content
