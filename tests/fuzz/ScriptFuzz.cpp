// The input-script parser: any text either parses into actions in time
// order with legal values and known keys, or is refused naming the line.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "app/Script.h"
#include "engine/KeyNames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto script = wl::app::ParseScript(text, &error);
  if (!script) {
    FUZZ_CHECK(!error.empty() && error[0] >= '1' && error[0] <= '9', "refused without a line number: " + error);
    return 0;
  }
  double last = 0;
  for (const auto& a : *script) {
    FUZZ_CHECK(std::isfinite(a.at) && a.at >= last, "times out of order");
    last = a.at;
    FUZZ_CHECK(std::isfinite(a.value), "a value that is not a number");
    if (a.kind == wl::app::ScriptAction::kAxis) FUZZ_CHECK(a.value >= -1 && a.value <= 1, "axis out of range");
    FUZZ_CHECK(a.line >= 1, "no line number");
    if (a.kind == wl::app::ScriptAction::kKey || a.kind == wl::app::ScriptAction::kKeyDown ||
        a.kind == wl::app::ScriptAction::kKeyUp)
      FUZZ_CHECK(wl::IsKeyName(a.target), "a key no input hears was taken: " + a.target);
  }
  return 0;
}
