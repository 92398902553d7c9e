// The animation clip and controller readers: any JSON is either read into a
// well-formed clip or controller, or refused with a ContentError naming the file.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "engine/Animation.h"
#include "engine/ContentError.h"

// Feeds one JSON value to both the clip reader and the controller reader and checks what they
// accept or how they refuse. A refusal must be a ContentError whose message starts with the file
// name passed in; another exception type escapes and ends the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // With exceptions off, malformed text comes back as a discarded value and is skipped.
  const auto j = nlohmann::ordered_json::parse(data, data + size, nullptr, false);
  if (j.is_discarded()) return 0;
  try {
    const auto clip = wl::AnimationClip::FromJson(j, "anim/clips/fuzz.json");
    FUZZ_CHECK(std::isfinite(clip.length) && clip.length > 0, "a clip of no length accepted");
    // Times at both ends, in the middle, before the start and far past the end; the values are
    // ignored, as sampling only has to survive.
    for (const auto& track : clip.tracks)
      for (double t : {0.0, clip.length * 0.5, static_cast<double>(clip.length), -1.0, 1e9})
        (void)track.Sample(t);
  } catch (const wl::ContentError& e) {
    FUZZ_CHECK(std::string(e.what()).rfind("anim/clips/fuzz.json: ", 0) == 0, e.what());
  }
  try {
    const auto c = wl::AnimatorController::FromJson(j, "anim/controllers/fuzz.json");
    FUZZ_CHECK(!c.states.empty() && c.defaultState >= 0 &&
                   c.defaultState < static_cast<int>(c.states.size()),
               "a controller without a usable default state accepted");
    for (int s = 0; s < static_cast<int>(c.states.size()); ++s)
      for (int t : c.TransitionsFrom(s)) {
        // at() throws on a bad index, and the ContentError handler does not catch that.
        const auto& tr = c.transitions.at(static_cast<size_t>(t));
        FUZZ_CHECK(tr.to >= 0 && tr.to < static_cast<int>(c.states.size()), "a transition to no state accepted");
        for (const auto& cond : tr.conditions)
          FUZZ_CHECK(cond.parameter >= 0 && cond.parameter < static_cast<int>(c.parameters.size()),
                     "a condition on no parameter accepted");
      }
  } catch (const wl::ContentError& e) {
    FUZZ_CHECK(std::string(e.what()).rfind("anim/controllers/fuzz.json: ", 0) == 0, e.what());
  }
  return 0;
}
