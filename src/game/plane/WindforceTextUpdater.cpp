#include "game/plane/WindforceTextUpdater.h"

#include <cmath>

#include "game/player/NumberText.h"

void WindforceTextUpdater::Awake() {
  oldValue = 0;
  windforceText = gameObject().GetComponent<wl::Text>();
  windforceTextString = "风力：0";
}

void WindforceTextUpdater::CheckWindforce(float windforce) {
  const float scaled = windforce * 20 + 20;
  // nearbyint under the default rounding mode sends an exact half to the even neighbour.
  value = static_cast<int32_t>(std::nearbyint(scaled));
  ReplaceNumber(windforceTextString, std::to_string(oldValue), std::to_string(value));
  if (windforceText) windforceText->text = windforceTextString;
  oldValue = value;
}
