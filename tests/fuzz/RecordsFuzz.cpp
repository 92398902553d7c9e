// The two record readers, on stored text: a record read back writes the same
// record; anything else reads as absent and is kept aside unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "engine/store/MemoryFileSystem.h"
#include "game/progress/AchievementListRecorder.h"
#include "game/progress/CharactorsActiveRecorder.h"
#include "game/progress/StoredKeys.h"

namespace {

template <class Record>
void Check(const std::string& text, const char* key) {
  if (auto r = Record::FromJson(text)) {
    const std::string again = r->ToJson();
    FUZZ_CHECK(Record::FromJson(again) == r, "a record does not read back as written: " + again);
  }
  wl::test::MemoryFileSystem fs;
  wl::Store store("/data", fs, QuietLog);
  store.SetString(key, text);
  const std::string held = store.GetString(key);  // text that is not UTF-8 is held replaced
  std::string said;
  auto r = Record::Load(store, [&said](const std::string& l) { said += l; });
  if (r) {
    FUZZ_CHECK(said.empty(), said);
    FUZZ_CHECK(r == Record::FromJson(held), "Load and FromJson disagree");
  } else if (!held.empty()) {
    FUZZ_CHECK(store.GetString(std::string(key) + ".unreadable") == held, "an unreadable text was not kept aside");
    FUZZ_CHECK(!said.empty(), "an unreadable text was kept aside silently");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Check<AchievementListRecorder>(text, StoredKeys::AchievementListRecorder);
  Check<CharactorsActiveRecorder>(text, StoredKeys::CharactorsActive);
  return 0;
}
