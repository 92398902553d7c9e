/*
 * Checks the JSON text of the two progress records on its own, without a store. ToJson is compared
 * with an exact string, and FromJson has to turn that string back into an equal record. Text that
 * does not fit the record gives an empty optional instead of a partly filled record.
 */
#include <gtest/gtest.h>

#include "game/progress/AchievementListRecorder.h"
#include "game/progress/CharactorsActiveRecorder.h"

namespace {

TEST(AchievementListRecorder, StoredTextIsCompactInDeclaredOrderAndReadsBack) {
  struct Case {
    AchievementListRecorder record;
    const char* text;
  };
  const Case cases[] = {
      {AchievementListRecorder::Initial(),
       R"({"cardsName":["NoAchievementCard","FakeNewManCard"],"cardsClickable":[true,true],"newCardNumber":2})"},
      {{{"ApeManCard", "TenGemsPerDayCard"}, {false, true}, 1},
       R"({"cardsName":["ApeManCard","TenGemsPerDayCard"],"cardsClickable":[false,true],"newCardNumber":1})"},
      {{{}, {}, 0}, R"({"cardsName":[],"cardsClickable":[],"newCardNumber":0})"},
  };
  // Comparing whole strings pins the member order and the lack of spaces, not only the values.
  for (const Case& c : cases) {
    EXPECT_EQ(c.record.ToJson(), c.text);
    auto back = AchievementListRecorder::FromJson(c.text);
    ASSERT_TRUE(back.has_value()) << c.text;
    EXPECT_EQ(*back, c.record);
  }
}

TEST(CharactorsActiveRecorder, StoredTextIsCompactAndReadsBack) {
  EXPECT_EQ(CharactorsActiveRecorder::Initial().ToJson(), R"({"charactorsName":["GreenHatBoy"]})");
  const CharactorsActiveRecorder two{{"GreenHatBoy", "ApeMan"}};
  EXPECT_EQ(two.ToJson(), R"({"charactorsName":["GreenHatBoy","ApeMan"]})");
  EXPECT_EQ(CharactorsActiveRecorder::FromJson(two.ToJson()), two);
}

TEST(Records, EmptyOrForeignTextGivesNoRecord) {
  // The third text is valid JSON but lacks two members; the fourth has a string where a list
  // belongs.
  for (const char* text : {"", "not json", R"({"cardsName":["A"]})", R"({"cardsName":"A","cardsClickable":[],"newCardNumber":0})"})
    EXPECT_FALSE(AchievementListRecorder::FromJson(text).has_value()) << text;
  for (const char* text : {"", "[]", R"({"charactorsName":[1]})"})
    EXPECT_FALSE(CharactorsActiveRecorder::FromJson(text).has_value()) << text;
}

}  // namespace
