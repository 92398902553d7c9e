/*
 * Checks the JSON form of plain structs registered with WL_JSON_RECORD: the text DumpRecord
 * writes, the values ParseRecord reads back and the message it leaves when the text does not fit.
 * The sample records live in a namespace outside wl, each macro call beside its struct, where
 * nlohmann finds the conversions by argument-dependent lookup. Deck holds Cards, so it takes the
 * same paths through nested records.
 */
#include "engine/Json.h"

#include <gtest/gtest.h>

#include <vector>

namespace jsontest {

// Declared out of alphabetical order, so a sorted object would show.
struct AchievementList {
  std::vector<std::string> cardsName;
  std::vector<bool> cardsClickable;
  int newCardNumber = 0;
};
// The macro is given only these names, so their order here, not the struct's, decides the order in
// the dump.
WL_JSON_RECORD(AchievementList, cardsName, cardsClickable, newCardNumber)

struct Card {
  std::string name;
  bool clickable = false;
  bool operator==(const Card&) const = default;
};
WL_JSON_RECORD(Card, name, clickable)

struct Deck {
  std::string title;
  std::vector<Card> cards;
  int count = 0;
  // Compares the cards through Card's own operator==, which lets the tests below check a whole
  // deck at once.
  bool operator==(const Deck&) const = default;
};
WL_JSON_RECORD(Deck, title, cards, count)

}  // namespace jsontest

namespace wl {
namespace {

using jsontest::AchievementList;
using jsontest::Card;
using jsontest::Deck;

TEST(JsonRecord, DumpsCompactInDeclaredOrder) {
  AchievementList initial{{"NoAchievementCard", "FakeNewManCard"}, {true, true}, 2};
  EXPECT_EQ(DumpRecord(initial),
            R"({"cardsName":["NoAchievementCard","FakeNewManCard"],"cardsClickable":[true,true],"newCardNumber":2})");

  // Starts out filled, so the check below shows that a successful parse clears an old message.
  std::string error = "stale";
  auto back = ParseRecord<AchievementList>(
      R"({"cardsName":["ApeManCard","TenGemsPerDayCard"],"cardsClickable":[false,true],"newCardNumber":1})", &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(error, "");
  EXPECT_EQ(back->cardsName, (std::vector<std::string>{"ApeManCard", "TenGemsPerDayCard"}));
  EXPECT_EQ(back->cardsClickable, (std::vector<bool>{false, true}));
  EXPECT_EQ(back->newCardNumber, 1);
}

TEST(JsonRecord, NestedRecordsRoundTrip) {
  Deck deck{"路程", {{"ApeManCard", false}, {"WhiteNurseCard", true}}, 2};
  const std::string text = DumpRecord(deck);
  EXPECT_EQ(text,
            R"({"title":"路程","cards":[{"name":"ApeManCard","clickable":false},)"
            R"({"name":"WhiteNurseCard","clickable":true}],"count":2})");
  EXPECT_EQ(ParseRecord<Deck>(text), deck);

  // The same macro serves the sorted nlohmann::json too.
  nlohmann::json sorted = deck;
  // nlohmann::json keeps object members in a std::map, so the keys come out alphabetically at both
  // levels, whatever order the macro lists.
  EXPECT_EQ(sorted.dump(), R"({"cards":[{"clickable":false,"name":"ApeManCard"},)"
                           R"({"clickable":true,"name":"WhiteNurseCard"}],"count":2,"title":"路程"})");
  EXPECT_EQ(sorted.get<Deck>(), deck);

  // Members the record does not know are ignored.
  EXPECT_EQ(ParseRecord<Deck>(R"({"count":0,"extra":[1],"title":"","cards":[]})"), Deck{});
}

TEST(JsonRecord, ParseReportsBadTextWithoutThrowing) {
  struct Case {
    const char* text;
    // Only a part that the message must contain, so the wording around it may change.
    const char* error;
  };
  const Case cases[] = {
      {"", "not JSON"},
      {"{\"title\":", "not JSON"},
      {"\x89PNG\x00", "not JSON"},
      {R"({"title":"x","cards":[],"count":1} tail)", "not JSON"},
      {"[1,2]", "expected an object, found array"},
      {R"({"title":"x","cards":[]})", R"(missing member "count")"},
      {R"({"title":"x","cards":[{"name":"a"}],"count":1})", R"(in "cards": missing member "clickable")"},
      {R"({"title":5,"cards":[],"count":1})", R"(member "title": type must be string, but is number)"},
      {R"({"title":"x","cards":[{"name":"a","clickable":"yes"}],"count":1})",
       R"(in "cards": member "clickable": type must be boolean)"},
      {R"({"title":"x","cards":{},"count":1})", R"(member "cards")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Fresh for each case, so a message left by an earlier one cannot satisfy the search.
    std::string error;
    EXPECT_FALSE(ParseRecord<Deck>(c.text, &error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    // nlohmann starts its exception texts with this tag; the message handed to callers must not
    // carry it.
    EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
  }
  EXPECT_FALSE(ParseRecord<Deck>("nope"));  // no error wanted
}

TEST(JsonRecord, DumpReplacesTextThatIsNotUtf8) {
  Card card{"a\xff", true};
  // nlohmann's dump throws on invalid UTF-8 by default. Here the stray byte becomes U+FFFD, the
  // bytes EF BF BD, so such a name does not read back as it was.
  EXPECT_EQ(DumpRecord(card), "{\"name\":\"a\xEF\xBF\xBD\",\"clickable\":true}");
}

}  // namespace
}  // namespace wl
