// The settings file reader: whatever settings.json holds, the store opens,
// and either reads it or moves it aside byte for byte, saying why in a line
// of bounded length; then it saves. Shaped inputs (Shapes.h) nest a value,
// or the whole file, deep.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "Shapes.h"
#include "engine/Store.h"
#include "engine/store/MemoryFileSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::Shape shape = fuzz::ReadShape(data, size);
  std::string text = shape.core;
  if (shape.shaped) {
    const std::string deep = fuzz::Nest(shape.core, shape.depth, shape.kind, shape.kind & 2);
    text = shape.kind & 4 ? deep : R"({"version":1,"ints":{"GemNumber":)" + deep + R"(},"strings":{}})";
  }
  wl::test::MemoryFileSystem fs;
  fs.Put("/data/settings.json", text);
  std::string said;
  wl::Store store("/data", fs, [&said](const std::string& l) {
    FUZZ_CHECK(l.size() < 1000, "a message of " + std::to_string(l.size()) + " bytes: " + l.substr(0, 300));
    said += l;
  });

  std::string aside;
  for (const auto& name : fs.Names())
    if (name.rfind("/data/settings.json.corrupt-", 0) == 0) aside = name;
  if (aside.empty()) {
    FUZZ_CHECK(said.empty(), said);
    FUZZ_CHECK(fs.Get("/data/settings.json") == text, "a readable file was changed by opening it");
  } else {
    FUZZ_CHECK(fs.Get(aside) == text, "the moved-aside copy differs from the file");
    FUZZ_CHECK(said.find("/data/settings.json") != std::string::npos, said);
    FUZZ_CHECK(!store.HasKey("GemNumber"), "an unusable file left values behind");
  }

  // What was read survives a save and a fresh open unchanged.
  const auto ints = store.ints();
  const auto strings = store.strings();
  store.SetInt("FuzzProbe", 1);
  FUZZ_CHECK(store.IsSaved(), "saving failed on a healthy disk");
  store.DeleteKey("FuzzProbe");
  wl::Store again("/data", fs, QuietLog);
  FUZZ_CHECK(again.ints() == ints && again.strings() == strings, "values changed across a save");
  return 0;
}
