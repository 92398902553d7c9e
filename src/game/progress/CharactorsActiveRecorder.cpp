#include "game/progress/CharactorsActiveRecorder.h"

CharactorsActiveRecorder CharactorsActiveRecorder::Initial() {
  CharactorsActiveRecorder r;
  r.charactorsName = {"GreenHatBoy"};
  return r;
}

std::string CharactorsActiveRecorder::ToJson() const { return wl::DumpRecord(*this); }

std::optional<CharactorsActiveRecorder> CharactorsActiveRecorder::FromJson(std::string_view text) {
  if (text.empty()) return std::nullopt;
  return wl::ParseRecord<CharactorsActiveRecorder>(text);
}
