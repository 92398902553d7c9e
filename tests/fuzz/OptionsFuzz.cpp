// The command line: arguments are the input split at NUL bytes. Any list
// either parses into sane options or is refused with a reason.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "app/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      args.emplace_back();
    else
      args.back() += static_cast<char>(data[i]);
  }
  std::string error;
  const auto o = wl::app::ParseOptions(args, &error);
  if (!o) {
    FUZZ_CHECK(!error.empty(), "refused without a reason");
    return 0;
  }
  if (o->seconds) FUZZ_CHECK(std::isfinite(*o->seconds) && *o->seconds >= 0, "bad --seconds accepted");
  if (o->videoSeconds)
    FUZZ_CHECK(std::isfinite(*o->videoSeconds) && *o->videoSeconds > 0 && *o->videoSeconds <= 3600,
               "bad --video-seconds accepted");
  // Given twice, an option is refused: no value is silently dropped.
  std::vector<std::string> names;
  for (const std::string& a : args) {
    if (a.rfind("--", 0) != 0) continue;  // a value never starts with "--"
    const std::string name = a.substr(0, a.find('='));
    for (const std::string& n : names) FUZZ_CHECK(n != name, name + " was taken twice");
    names.push_back(name);
  }
  FUZZ_CHECK(o->adsMode.empty() || o->adsMode == "ready" || o->adsMode == "none", "bad --ads accepted");
  return 0;
}
