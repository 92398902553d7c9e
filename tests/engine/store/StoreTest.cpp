/*
 * Exercises the settings store by writing through one Store, opening another on the same folder
 * and comparing what the second one reads. Tests of the file format, of moving bad files aside and
 * of the default folder use real directories from TempDir. Tests of failing calls and power loss
 * use MemoryFileSystem, whose faults can be switched on and off between writes. Captured log lines
 * are part of the contract: a healthy open is silent, and a lasting failure is reported once, not
 * at each write.
 */
#include "engine/Store.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <random>

#include "engine/store/MemoryFileSystem.h"
#include "engine/store/TempDir.h"

namespace wl {
namespace {

using test::MemoryFileSystem;
using test::TempDir;

// The sink keeps a pointer to this object, so a capture has to outlive any Store given its sink;
// the tests declare it before the store.
struct LogCapture {
  std::vector<std::string> lines;
  LogSink sink() {
    return [this](const std::string& l) { lines.push_back(l); };
  }
  std::string all() const {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
  }
};

LogSink Quiet() {
  return [](const std::string&) {};
}

TEST(Store, KeysAreTypedAndSurviveReopening) {
  TempDir dir;
  LogCapture log;
  {
    // The inner scope destroys the first store, so the values read after it can come only from the
    // file.
    Store s(dir.path(), log.sink());
    EXPECT_FALSE(s.HasKey("GemNumber"));
    EXPECT_EQ(s.GetInt("GemNumber", 7), 7);
    EXPECT_EQ(s.GetString("ChoosenPlayer"), "");

    s.SetInt("GemNumber", 3);
    s.SetInt("min", INT_MIN);
    s.SetInt("max", INT_MAX);
    s.SetString("ChoosenPlayer", "GreenHatBoy");
    s.SetString("text", "路程：\"quoted\"\n");
    s.SetString("gone", "soon");
    s.DeleteKey("gone");
    // Deleting an absent key is allowed and silent: the log must still be empty at the end of the
    // test.
    s.DeleteKey("never there");

    // A key holds one kind; asking for the other kind gives the default.
    EXPECT_EQ(s.GetString("GemNumber", "none"), "none");
    EXPECT_EQ(s.GetInt("ChoosenPlayer", -1), -1);
    // Setting the other kind replaces the key instead of adding a second one. A file with the same
    // key under both kinds is refused on load, as the "key of both kinds" case below shows.
    s.SetString("kind", "string first");
    s.SetInt("kind", 5);
    EXPECT_EQ(s.GetString("kind", "none"), "none");
    EXPECT_EQ(s.GetInt("kind"), 5);
    EXPECT_TRUE(s.IsSaved());
  }
  Store s(dir.path(), log.sink());
  EXPECT_EQ(s.GetInt("GemNumber"), 3);
  EXPECT_EQ(s.GetInt("min"), INT_MIN);
  EXPECT_EQ(s.GetInt("max"), INT_MAX);
  EXPECT_EQ(s.GetString("ChoosenPlayer"), "GreenHatBoy");
  EXPECT_EQ(s.GetString("text"), "路程：\"quoted\"\n");
  EXPECT_EQ(s.GetInt("kind"), 5);
  EXPECT_FALSE(s.HasKey("gone"));
  EXPECT_TRUE(s.HasKey("kind"));
  // The exact bytes matter: keys come out sorted, not in the order they were set ("kind" was set
  // last but precedes "max"), and text beyond ASCII is written unescaped.
  EXPECT_EQ(dir.Read("settings.json"),
            R"({"version":1,"ints":{"GemNumber":3,"kind":5,"max":2147483647,"min":-2147483648},)"
            R"("strings":{"ChoosenPlayer":"GreenHatBoy","text":"路程：\"quoted\"\n"}})");
  // This runs while the store is still open, so neither a temporary file nor a lock file may be
  // visible in the folder.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"settings.json"});

  // The file is read back with the store still alive, so clearing has to be saved at once and not
  // on destruction.
  s.DeleteAll();
  EXPECT_FALSE(s.HasKey("GemNumber"));
  EXPECT_EQ(dir.Read("settings.json"), R"({"version":1,"ints":{},"strings":{}})");
  EXPECT_TRUE(log.lines.empty()) << log.all();
}

TEST(Store, MissingFolderIsCreatedByTheFirstWrite) {
  TempDir dir;
  // Two missing levels and a trailing slash: both folders must be made, and FilePath must not
  // contain a double slash.
  std::string data = dir.File("a/b/");
  Store s(data, Quiet());
  // Opening alone creates nothing on disk.
  EXPECT_TRUE(dir.Names().empty());
  s.SetInt("x", 1);
  EXPECT_EQ(s.FilePath(), dir.File("a/b/settings.json"));
  EXPECT_EQ(Store(data, Quiet()).GetInt("x"), 1);
}

TEST(Store, NotUtf8TextIsStoredReplacedRatherThanLost) {
  TempDir dir;
  Store s(dir.path(), Quiet());
  // The byte 0xFF never occurs in UTF-8. The literal is split because "b" would otherwise be read
  // as another hex digit of the escape.
  s.SetString("k", "a\xff" "b");
  // EF BF BD is U+FFFD, the replacement character. The running store already returns the replaced
  // text, so it agrees with what a reopened one reads.
  EXPECT_EQ(s.GetString("k"), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(Store(dir.path(), Quiet()).GetString("k"), s.GetString("k"));
}

TEST(Store, UnusableFileIsMovedAsideAndStoreStartsFromDefaults) {
  struct Case {
    const char* name;
    std::string text;
  };
  const std::string valid = R"({"version":1,"ints":{"GemNumber":3},"strings":{"ChoosenPlayer":"ApeMan"}})";
  // Each text is refused as a whole, even where part of it would be readable. The out-of-range
  // number is INT_MAX + 1, and the garbage needs an explicit length because it starts with a zero
  // byte.
  const Case cases[] = {
      {"truncated", valid.substr(0, valid.size() / 2)},
      {"binary garbage", std::string("\x00\xff\x13\x89PNG\r\n\x1a\x00\x00", 11)},
      {"empty", ""},
      {"top level array", "[1,2,3]"},
      {"missing strings", R"({"version":1,"ints":{}})"},
      {"missing version", R"({"ints":{},"strings":{}})"},
      {"newer version", R"({"version":2,"ints":{},"strings":{}})"},
      {"unknown member", R"({"version":1,"ints":{},"strings":{},"extra":0})"},
      {"int holds a string", R"({"version":1,"ints":{"GemNumber":"3"},"strings":{}})"},
      {"int holds a float", R"({"version":1,"ints":{"GemNumber":1.5},"strings":{}})"},
      {"int holds a bool", R"({"version":1,"ints":{"GemNumber":true},"strings":{}})"},
      {"int out of range", R"({"version":1,"ints":{"GemNumber":2147483648},"strings":{}})"},
      {"string holds a number", R"({"version":1,"ints":{},"strings":{"ChoosenPlayer":5}})"},
      {"key of both kinds", R"({"version":1,"ints":{"k":1},"strings":{"k":"1"}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.Write("settings.json", c.text);
    LogCapture log;
    Store s(dir.path(), log.sink());

    EXPECT_FALSE(s.HasKey("GemNumber"));
    EXPECT_FALSE(s.HasKey("ChoosenPlayer"));
    std::vector<std::string> aside = dir.Names("settings.json.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(dir.Read(aside[0]), c.text);
    // The store does not write a default file in its place; settings.json comes back only with the
    // next write.
    EXPECT_FALSE(std::filesystem::exists(dir.File("settings.json")));
    ASSERT_EQ(log.lines.size(), 1u);
    // The single message has to name both the original path and the new one, so the user can find
    // the old data.
    EXPECT_NE(log.lines[0].find(dir.File("settings.json")), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find(dir.File(aside[0])), std::string::npos) << log.lines[0];

    s.SetInt("GemNumber", 4);
    EXPECT_EQ(Store(dir.path(), Quiet()).GetInt("GemNumber"), 4);
    // The later save must leave the moved file as it was.
    EXPECT_EQ(dir.Read(aside[0]), c.text);
  }
}

TEST(Store, AMovedAsideFileIsNeverOverwrittenByTheNextOne) {
  TempDir dir;
  dir.Write("settings.json", "first");
  // The temporary store is destroyed at the end of the statement, having moved the file aside. The
  // second open follows almost at once, so the two names have to differ even for moves made
  // moments apart.
  Store(dir.path(), Quiet());
  dir.Write("settings.json", "second");
  Store(dir.path(), Quiet());
  std::vector<std::string> aside = dir.Names("settings.json.corrupt-");
  ASSERT_EQ(aside.size(), 2u);
  std::vector<std::string> texts = {dir.Read(aside[0]), dir.Read(aside[1])};
  // The texts are sorted because the order of the names need not be the order of the moves.
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"first", "second"}));
}

TEST(Store, UnusableFileThatCannotBeMovedStaysUntouchedUntilItCan) {
  MemoryFileSystem fs;
  fs.Put("/data/settings.json", "garbage");
  // With renames failing, the bad file can't be moved aside, and saving over it would destroy it,
  // so the store has to hold its values in memory.
  fs.faults.failRename = true;
  LogCapture log;
  Store s("/data", fs, log.sink());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("could not be moved aside"), std::string::npos) << log.lines[0];

  s.SetInt("a", 1);
  s.SetString("b", "x");
  // Later writes that fail for the same reason add no further lines.
  EXPECT_EQ(log.lines.size(), 1u) << log.all();
  EXPECT_EQ(fs.Get("/data/settings.json"), "garbage");
  EXPECT_FALSE(s.IsSaved());

  fs.faults.failRename = false;
  // One successful write is enough: it moves the garbage aside first, then saves "a" and "b" from
  // memory along with "c".
  s.SetInt("c", 3);
  EXPECT_TRUE(s.IsSaved());
  EXPECT_EQ(log.lines.size(), 3u) << log.all();  // moved aside, saved again
  Store reopened("/data", fs, Quiet());
  EXPECT_EQ(reopened.GetInt("a"), 1);
  EXPECT_EQ(reopened.GetString("b"), "x");
  EXPECT_EQ(reopened.GetInt("c"), 3);
  int asideWithGarbage = 0;
  for (const auto& n : fs.Names())
    if (n.rfind("/data/settings.json.corrupt-", 0) == 0 && fs.Get(n) == "garbage") ++asideWithGarbage;
  EXPECT_EQ(asideWithGarbage, 1);
}

// Every fault is put through the same script: one good save, four changes that cannot be saved,
// then a recovery.
TEST(Store, FailedSavesKeepValuesInMemoryLogOnceAndRecover) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*fail)(MemoryFileSystem&);
    bool renamed;  // the new file is in place, only its folder entry is not durable
  };
  const Case cases[] = {
      {"read-only folder", [](MemoryFileSystem& fs) { fs.faults.failCreate = true; }, false},
      {"write fails", [](MemoryFileSystem& fs) { fs.faults.failWrite = true; }, false},
      {"disk full", [](MemoryFileSystem& fs) { fs.faults.capacity = fs.Get("/data/settings.json")->size() + 10; },
       false},
      {"fsync fails", [](MemoryFileSystem& fs) { fs.faults.failSync = true; }, false},
      {"rename fails", [](MemoryFileSystem& fs) { fs.faults.failRename = true; }, false},
      {"folder fsync fails", [](MemoryFileSystem& fs) { fs.faults.failSyncDir = true; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem fs;
    LogCapture log;
    Store s("/data", fs, log.sink());
    s.SetInt("a", 1);
    const std::string before = *fs.Get("/data/settings.json");

    // The fault starts after the first save because the disk-full case measures the file that save
    // left behind.
    c.fail(fs);
    s.SetInt("a", 2);
    s.SetString("b", "kept");
    s.DeleteKey("a");
    s.SetInt("a", 3);
    EXPECT_EQ(s.GetInt("a"), 3);
    EXPECT_EQ(s.GetString("b"), "kept");
    EXPECT_FALSE(s.IsSaved());
    // Four failed saves, one line: only the first failure is reported.
    ASSERT_EQ(log.lines.size(), 1u) << log.all();
    EXPECT_NE(log.lines[0].find("Cannot save settings to /data/settings.json"), std::string::npos) << log.lines[0];
    // The folder fsync comes after the rename, so in that case the new text is already in place
    // and comparing with the old bytes would be wrong.
    if (!c.renamed) {
      EXPECT_EQ(fs.Get("/data/settings.json"), before);
      for (const std::string& name : fs.Names())
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << "temp file left behind: " << name;
    }

    // Resetting the whole struct clears every fault at once. The next write must then bring all
    // the unsaved values to disk, not just its own key.
    fs.faults = {};
    s.SetInt("c", 4);
    EXPECT_TRUE(s.IsSaved());
    ASSERT_EQ(log.lines.size(), 2u) << log.all();
    EXPECT_NE(log.lines[1].find("saved"), std::string::npos) << log.lines[1];
    Store reopened("/data", fs, Quiet());
    EXPECT_EQ(reopened.GetInt("a"), 3);
    EXPECT_EQ(reopened.GetString("b"), "kept");
    EXPECT_EQ(reopened.GetInt("c"), 4);
  }
}

// A negative index gives the empty text a store returns when no label was saved. Otherwise the
// filler letter follows the index: 27 gives "label 27" and then 200 times "b".
std::string Label(int i) {
  if (i < 0) return "";
  // Long enough that a torn copy is not by chance a whole one.
  return "label " + std::to_string(i) + std::string(200, static_cast<char>('a' + i % 26));
}

// Every cut point must leave the last write that returned, or the one that
// was in flight; never an older one (a missing folder fsync shows up here),
// never a torn or unusable file (a missing file fsync shows up here).
TEST(Store, PowerLossKeepsTheLastCompletedWriteOrTheOneInFlight) {
  // A fixed seed, which also feeds each file system, makes a failing trial repeatable.
  std::mt19937 rng(20240611);
  int cuts = 0;
  for (int trial = 0; trial < 1000; ++trial) {
    MemoryFileSystem fs(rng());
    int onDisk = -1;  // what the last open found; -1: nothing yet
    std::string onDiskLabel;
    for (int cycle = 0; cycle < 3; ++cycle) {
      SCOPED_TRACE("trial " + std::to_string(trial) + " cycle " + std::to_string(cycle));
      // The range is wide enough for a cut to fall early in a cycle or after several writes have
      // gone through.
      fs.CutPowerAfter(std::uniform_int_distribution<int>(1, 40)(rng));
      int completed = onDisk;
      {
        Store s("/data", fs, Quiet());
        // Only the power cut ends this loop. Numbering goes on from the counter found on disk, so
        // values keep rising across the three cycles.
        for (int i = onDisk + 1; !fs.PowerLost(); ++i) {
          s.SetInt("counter", i);
          s.SetString("label", Label(i));
          // An iteration counts only if the power held through both writes. If it fails during 5,
          // completed stays 4 and the counter may afterwards read 4 or 5.
          if (!fs.PowerLost()) completed = i;
        }
      }
      fs.Reboot();
      ++cuts;

      LogCapture log;
      Store s("/data", fs, log.sink());
      ASSERT_TRUE(log.lines.empty()) << log.all();
      int counter = s.GetInt("counter", -1);
      std::string label = s.GetString("label");
      ASSERT_TRUE(counter == completed || counter == completed + 1)
          << "counter " << counter << ", last completed write " << completed;
      // The label of the last whole iteration; the one in flight may have
      // stored its counter but not yet its label.
      const std::string before = completed > onDisk ? Label(completed) : onDiskLabel;
      // The counter is written first. With completed at 4, counter 5 may go with label 4 or 5, but
      // label 5 with counter 4 would mean the writes landed out of order.
      ASSERT_TRUE(label == before || (counter == completed + 1 && label == Label(counter)))
          << "label \"" << label.substr(0, 12) << "\" with counter " << counter;
      for (const auto& n : fs.Names()) ASSERT_EQ(n.find("corrupt"), std::string::npos) << n;
      onDisk = counter;
      // The label is kept as found and not rebuilt from the counter, because a cut between the two
      // writes leaves counter 5 with label 4. If the next cycle completes nothing, that older
      // label is still the right one.
      onDiskLabel = label;
    }
  }
  EXPECT_GE(cuts, 3000);
}

TEST(Store, DefaultDataDirIsTheUsersDataFolder) {
  TempDir dir;
  const char* old = std::getenv("XDG_DATA_HOME");
  // The value is copied because setenv may invalidate the pointer from getenv. After that the
  // pointer is only tested for null, which tells an unset variable from an empty one.
  std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
  std::string data = DefaultDataDir();
  // The environment is restored before the checks, so a failure cannot affect later tests.
  if (old)
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(data, dir.path() + "/norq/windloft/");
  EXPECT_TRUE(std::filesystem::is_directory(data));
}

}  // namespace
}  // namespace wl
