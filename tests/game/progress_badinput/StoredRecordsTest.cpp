// Stored record texts that cannot be read: the reader keeps them aside, says
// so, and goes on as for an absent record; nothing the player had is lost.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/Store.h"
#include "engine/store/MemoryFileSystem.h"
#include "fixture/GameFixture.h"
#include "game/progress/AchievementListRecorder.h"
#include "game/progress/CharactorsActiveRecorder.h"
#include "game/progress/GemController.h"
#include "game/progress/StoredKeys.h"

namespace {

using wl::test::MemoryFileSystem;

struct Log {
  std::vector<std::string> lines;
  // The sink captures this, so the Log must stay where it is and outlive any store that was given
  // the sink.
  wl::LogSink sink() {
    return [this](const std::string& l) { lines.push_back(l); };
  }
};

// Runs one reader over a stored value and checks the common outcome.
template <class Record>
void ExpectKeptAsideAndAbsent(const char* key, const std::string& stored, bool asInt, const char* why) {
  SCOPED_TRACE(std::string(key) + " <- " + stored);
  MemoryFileSystem fs;
  Log log;
  wl::Store store("/data", fs, log.sink());
  // The store holds numbers and strings separately, so SetInt puts a value of the wrong kind under
  // the key. Its copy is still expected as text: 42 comes back as "42".
  if (asInt)
    store.SetInt(key, std::stoi(stored));
  else
    store.SetString(key, stored);

  EXPECT_FALSE(Record::Load(store, log.sink()).has_value());
  const std::string aside = std::string(key) + ".unreadable";
  EXPECT_EQ(store.GetString(aside), stored);
  // Stops the test here if nothing was logged, since the checks below index lines[0].
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find(std::string("\"") + key + "\""), std::string::npos) << log.lines[0];
  EXPECT_NE(log.lines[0].find("/data/settings.json"), std::string::npos) << log.lines[0];
  EXPECT_NE(log.lines[0].find(aside), std::string::npos) << log.lines[0];
  EXPECT_NE(log.lines[0].find(why), std::string::npos) << log.lines[0];

  // The caller goes on from a new record; the copy survives that and a restart.
  store.SetString(key, Record::Initial().ToJson());
  // A second store over the same file system plays the restart: it sees only what the first one
  // wrote, and no explicit save was needed for that.
  wl::Store reopened("/data", fs, log.sink());
  EXPECT_EQ(reopened.GetString(aside), stored);
  // For the cases stored as a number this also shows that the new text has replaced the number;
  // otherwise the reader would refuse the key again.
  EXPECT_EQ(Record::Load(reopened, log.sink()), Record::Initial());
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST(StoredRecords, UnreadableTextIsKeptAsideAndReadsAsAbsent) {
  struct Case {
    std::string stored;
    bool asInt;
    const char* why;
  };
  // The binary case passes its length of 9 because the text begins with a zero byte; without the
  // length the string would end there and be empty. The "unequal" case has two card names but only
  // one clickable flag, so the lists cannot be paired.
  const Case cards[] = {
      {"{\"cardsName\":[\"ApeManCard\"],\"cardsClick", false, "not JSON"},
      {std::string("\x00\x01\x02PNG\r\n\x1a", 9), false, "not JSON"},
      {R"({"cardsName":["ApeManCard"],"cardsClickable":[false]})", false, "missing member \"newCardNumber\""},
      {R"({"cardsName":"ApeManCard","cardsClickable":[false],"newCardNumber":0})", false, "cardsName"},
      {R"({"cardsName":["ApeManCard","TenGemsPerDayCard"],"cardsClickable":[true],"newCardNumber":1})", false,
       "unequal"},
      {"[]", false, "expected an object"},
      {"42", true, "holds a number"},
  };
  for (const Case& c : cards)
    ExpectKeptAsideAndAbsent<AchievementListRecorder>(StoredKeys::AchievementListRecorder, c.stored, c.asInt, c.why);

  const Case characters[] = {
      {"{\"charactorsName\":[\"GreenHatBoy\",", false, "not JSON"},
      {R"({"charactorsNames":["GreenHatBoy"]})", false, "missing member \"charactorsName\""},
      {R"({"charactorsName":[1,2]})", false, "charactorsName"},
      {"7", true, "holds a number"},
  };
  for (const Case& c : characters)
    ExpectKeptAsideAndAbsent<CharactorsActiveRecorder>(StoredKeys::CharactorsActive, c.stored, c.asInt, c.why);
}

TEST(StoredRecords, AbsentOrEmptyIsAFirstLaunchAndGoodTextReadsBack) {
  MemoryFileSystem fs;
  Log log;
  wl::Store store("/data", fs, log.sink());
  EXPECT_FALSE(AchievementListRecorder::Load(store, log.sink()));
  EXPECT_FALSE(CharactorsActiveRecorder::Load(store, log.sink()));
  store.SetString(StoredKeys::AchievementListRecorder, "");
  EXPECT_FALSE(AchievementListRecorder::Load(store, log.sink()));

  const AchievementListRecorder cards{{"ApeManCard", "TenGemsPerDayCard"}, {false, true}, 1};
  store.SetString(StoredKeys::AchievementListRecorder, cards.ToJson());
  store.SetString(StoredKeys::CharactorsActive, R"({"charactorsName":["GreenHatBoy","ApeMan"]})");
  EXPECT_EQ(AchievementListRecorder::Load(store, log.sink()), cards);
  EXPECT_EQ(CharactorsActiveRecorder::Load(store, log.sink()),
            (CharactorsActiveRecorder{{"GreenHatBoy", "ApeMan"}}));
  EXPECT_TRUE(log.lines.empty());
  // Only the two records written above may be present; a copy put aside by one of the loads would
  // raise the sum to 3.
  EXPECT_EQ(store.ints().size() + store.strings().size(), 2u) << "nothing was put aside";
}

TEST(StoredRecords, ASecondUnreadableTextNeverOverwritesTheFirstCopy) {
  MemoryFileSystem fs;
  Log log;
  wl::Store store("/data", fs, log.sink());
  const char* key = StoredKeys::CharactorsActive;
  store.SetString(key, "first");
  EXPECT_FALSE(CharactorsActiveRecorder::Load(store, log.sink()));
  // The reader has already used the plain ".unreadable" name for "first", so this different text
  // has to go under the next free name, ".unreadable-2".
  store.SetString(key, "second");
  EXPECT_FALSE(CharactorsActiveRecorder::Load(store, log.sink()));
  EXPECT_EQ(store.GetString(std::string(key) + ".unreadable"), "first");
  EXPECT_EQ(store.GetString(std::string(key) + ".unreadable-2"), "second");
}

TEST(StoredRecords, AKeptCopyWaitsInMemoryWhileTheFolderCannotBeWritten) {
  MemoryFileSystem fs;
  Log log;
  wl::Store store("/data", fs, log.sink());
  const char* key = StoredKeys::AchievementListRecorder;
  store.SetString(key, "{broken");
  // From here on the file system refuses new files, so the copy that Load makes, and the fresh
  // record that then replaces the broken text, exist only in the store's memory.
  fs.faults.failCreate = true;
  EXPECT_FALSE(AchievementListRecorder::Load(store, log.sink()));
  store.SetString(key, AchievementListRecorder::Initial().ToJson());
  EXPECT_FALSE(store.IsSaved());
  fs.faults = {};
  // The key does not matter: a change to any value makes the store write everything it holds,
  // including the copy made while writing failed.
  store.SetInt(StoredKeys::GemNumber, 3);
  ASSERT_TRUE(store.IsSaved());
  wl::Store reopened("/data", fs, log.sink());
  EXPECT_EQ(reopened.GetString(std::string(key) + ".unreadable"), "{broken");
  EXPECT_EQ(reopened.GetString(key), AchievementListRecorder::Initial().ToJson());
}

}  // namespace

namespace {

TEST(StoredRecords, AnUnreadableTextIsKeptOnceHoweverOftenItIsRead) {
  // A level started directly reads the character record without replacing
  // it: every launch used to add a copy of the same text.
  MemoryFileSystem fs;
  Log log;
  const char* key = StoredKeys::CharactorsActive;
  // This temporary store is gone at the end of the statement, so the stores in the loop get the
  // broken text from the file system, as a new launch would.
  wl::Store("/data", fs, log.sink()).SetString(key, "{broken");
  // The first pass makes the copy; the other four must notice that the same text is already kept
  // and add nothing.
  for (int launch = 0; launch < 5; ++launch) {
    wl::Store store("/data", fs, log.sink());
    EXPECT_FALSE(CharactorsActiveRecorder::Load(store, log.sink()));
  }
  wl::Store store("/data", fs, log.sink());
  EXPECT_EQ(store.GetString(std::string(key) + ".unreadable"), "{broken");
  EXPECT_FALSE(store.HasKey(std::string(key) + ".unreadable-2"));
  // Another text is another copy; a fresh record is read and copies nothing.
  store.SetString(key, "{broken too");
  EXPECT_FALSE(CharactorsActiveRecorder::Load(store, log.sink()));
  EXPECT_EQ(store.GetString(std::string(key) + ".unreadable-2"), "{broken too");
  store.SetString(key, CharactorsActiveRecorder::Initial().ToJson());
  // Comparing the number of keys catches an extra copy under any name, not only under the names
  // checked above.
  const size_t keys = store.strings().size();
  for (int launch = 0; launch < 3; ++launch) EXPECT_TRUE(CharactorsActiveRecorder::Load(store, log.sink()));
  EXPECT_EQ(store.strings().size(), keys);
}

TEST(StoredRecords, ADeeplyNestedTextIsRefusedUnparsed) {
  // Both depths are far beyond the limit of 32. A parser that calls itself for each level could
  // use up the stack on such text, so the depth has to be found before parsing.
  for (int depth : {100000, 1000000}) {
    SCOPED_TRACE(depth);
    MemoryFileSystem fs;
    Log log;
    wl::Store store("/data", fs, log.sink());
    // The brackets are balanced, so this is well-formed JSON and depth is the only reason to
    // refuse it. The other record gets braces that never close, and must still be reported as too
    // deep.
    const std::string deep = "{\"charactorsName\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
    store.SetString(StoredKeys::CharactorsActive, deep);
    store.SetString(StoredKeys::AchievementListRecorder, std::string(depth, '{'));
    EXPECT_FALSE(CharactorsActiveRecorder::Load(store, log.sink()));
    EXPECT_FALSE(AchievementListRecorder::Load(store, log.sink()));
    ASSERT_EQ(log.lines.size(), 2u);
    for (const std::string& l : log.lines) {
      EXPECT_NE(l.find("nests deeper than 32 levels"), std::string::npos) << l.substr(0, 500);
      // The message must not quote the stored text, which is over 200000 characters long in the
      // smaller case of the first record.
      EXPECT_LT(l.size(), 400u);
    }
    EXPECT_EQ(store.GetString(std::string(StoredKeys::CharactorsActive) + ".unreadable"), deep);
  }
}

TEST(StoredRecords, TheGemCountStopsAtTheTopOfItsRange) {
  // 2147483646 plus a video once saved -2147483647.
  wl::test::Game game;
  MemoryFileSystem fs;
  game.platform().SetStore(std::make_unique<wl::Store>("/data", fs, [](const std::string&) {}));
  // One below the top, so adding 3 would pass INT_MAX; the sum has to stop there, as signed
  // overflow is undefined in C++. The Add10Gem that follows starts from the top itself and must
  // leave it unchanged.
  GemController::Number = INT_MAX - 1;
  GemController::Add3Gem(game.engine());
  EXPECT_EQ(GemController::Number, INT_MAX);
  GemController::Add10Gem(game.engine());
  EXPECT_EQ(GemController::Number, INT_MAX);
  EXPECT_EQ(game.store().GetInt(StoredKeys::GemNumber), INT_MAX);
  // Away from the limit the sum is the plain one: 5 and 10 give 15.
  GemController::Number = 5;
  GemController::Add10Gem(game.engine());
  EXPECT_EQ(GemController::Number, 15);
}

}  // namespace
