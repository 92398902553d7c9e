// The two record readers, on stored text: a record read back writes the same
// record; anything else reads as absent and is kept aside unchanged, once,
// however often it is read. Shaped inputs (Shapes.h) nest a member deep.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "Shapes.h"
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
  const wl::LogSink log = [&said](const std::string& l) {
    FUZZ_CHECK(l.size() < 1000, "a message of " + std::to_string(l.size()) + " bytes: " + l.substr(0, 300));
    said += l;
  };
  auto r = Record::Load(store, log);
  if (r) {
    FUZZ_CHECK(said.empty(), said);
    FUZZ_CHECK(r == Record::FromJson(held), "Load and FromJson disagree");
  } else if (!held.empty()) {
    FUZZ_CHECK(store.GetString(std::string(key) + ".unreadable") == held, "an unreadable text was not kept aside");
    FUZZ_CHECK(!said.empty(), "an unreadable text was kept aside silently");
    const size_t keys = store.strings().size();
    FUZZ_CHECK(!Record::Load(store, log), "an unreadable text read the second time");
    FUZZ_CHECK(store.strings().size() == keys, "the same unreadable text was kept twice");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::Shape shape = fuzz::ReadShape(data, size);
  std::string text = shape.core;
  if (shape.shaped)
    text = shape.kind & 4 ? fuzz::Nest(shape.core, shape.depth, shape.kind, shape.kind & 2)
                          : R"({"cardsName":)" + fuzz::Nest(shape.core, shape.depth, shape.kind, shape.kind & 2) +
                                R"(,"cardsClickable":[],"newCardNumber":0,"charactorsName":[]})";
  Check<AchievementListRecorder>(text, StoredKeys::AchievementListRecorder);
  Check<CharactorsActiveRecorder>(text, StoredKeys::CharactorsActive);
  return 0;
}
