/*
 * Checks the two stages that turn tagged text into lines: ParseRichText splits a string into
 * coloured runs, and text::Layout breaks those runs into lines of positioned segments. The layout
 * tests measure with a made-up ruler of 10 px per code point, so a width of 30 means three
 * characters and no font is needed.
 */
#include "engine/RichText.h"

#include <gtest/gtest.h>

#include "engine/render/Printers.h"
#include "render/TextLayout.h"

namespace wl {
namespace {

// Defined above the table that uses them, since globals in one file are set up from top to bottom.
const Color kRed = *Color::FromHex("#e75952");
const Color kPink = *Color::FromHex("#f9938a");

struct ParseCase {
  const char* name;
  std::string text;
  std::vector<TextRun> runs;
};

// Sits in the same namespace as ParseCase so that gtest finds it and a failure shows the case
// instead of raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name << ": \"" << c.text << "\""; }

class ParseRichTextTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseRichTextTable, GivesTheRuns) {
  const ParseCase& c = GetParam();
  EXPECT_EQ(ParseRichText(c.text), c.runs);
}

// A tag counts when it is well formed and has a partner; otherwise it stays in the text as
// written. A closing tag pairs with the nearest open one, so in InnerUnclosedOuterPairs the first
// tag remains as text and y alone is coloured. Neighbouring pieces of one colour join into a
// single run, which is why EmptyPairVanishes gives "ab", and empty text gives no runs.
INSTANTIATE_TEST_SUITE_P(
    RichText, ParseRichTextTable,
    ::testing::Values(
        ParseCase{"Plain", "路程：12", {{"路程：12", std::nullopt}}},
        ParseCase{"Empty", "", {}},
        ParseCase{"HashForm", "X <color=#e75952>42</color>!", {{"X ", {}}, {"42", kRed}, {"!", {}}}},
        ParseCase{"QuotedForm", "<color=\"#f9938a\">宝石</color>", {{"宝石", kPink}}},
        ParseCase{"AlphaDigits", "<color=#e7595280>a</color>", {{"a", Color::FromHex("#e7595280")}}},
        ParseCase{"Nested",
                  "a<color=#e75952>b<color=\"#f9938a\">c</color>d</color>e",
                  {{"a", {}}, {"b", kRed}, {"c", kPink}, {"d", kRed}, {"e", {}}}},
        ParseCase{"EmptyPairVanishes", "a<color=#e75952></color>b", {{"ab", {}}}},
        ParseCase{"Unclosed", "a<color=#e75952>b", {{"a<color=#e75952>b", {}}}},
        ParseCase{"StrayClose", "a</color>b", {{"a</color>b", {}}}},
        ParseCase{"InnerUnclosedOuterPairs",
                  "<color=#e75952>x<color=#f9938a>y</color>",
                  {{"<color=#e75952>x", {}}, {"y", kPink}}},
        ParseCase{"NamedColourIsUnknown", "<color=red>a</color>", {{"<color=red>a</color>", {}}}},
        ParseCase{"ShortHexIsUnknown", "<color=#fff>a</color>", {{"<color=#fff>a</color>", {}}}},
        ParseCase{"BadDigits", "<color=#e7595z>a</color>", {{"<color=#e7595z>a</color>", {}}}},
        ParseCase{"HalfQuoted", "<color=\"#e75952>a</color>", {{"<color=\"#e75952>a</color>", {}}}},
        ParseCase{"OtherTag", "<b>粗</b>", {{"<b>粗</b>", {}}}},
        ParseCase{"LoneBracketsAndCut", "1 < 2 <color=#e7", {{"1 < 2 <color=#e7", {}}}},
        ParseCase{"ChineseIntact",
                  "恭喜<color=#e75952>获得</color>卡片",
                  {{"恭喜", {}}, {"获得", kRed}, {"卡片", {}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichText, PlainTextDropsOnlyRecognisedTags) {
  EXPECT_EQ(PlainText("X <color=#e75952>42</color> <b>"), "X 42 <b>");
}

// ---- Line breaking -------------------------------------------------------------

// Every code point 10 px wide, so widths read as character counts.
float Tens(std::string_view s) {
  float w = 0;
  // NextCodePoint moves the index itself, so a three-byte Chinese character counts once, as 10 px.
  for (size_t i = 0; i < s.size();) {
    text::NextCodePoint(s, i);
    w += 10;
  }
  return w;
}

// Joins the segments of each line, so colours and positions are lost and just the breaks are
// compared.
std::vector<std::string> Lines(std::string_view s, float width, bool wrap = true) {
  std::vector<std::string> out;
  for (const text::Line& l : text::Layout(ParseRichText(s), Color{}, width, wrap, Tens)) {
    std::string line;
    for (const text::Segment& seg : l.segments) line += seg.text;
    out.push_back(line);
  }
  return out;
}

using V = std::vector<std::string>;

TEST(TextLayout, ChineseBreaksBetweenAnyCharactersLatinAtSpaces) {
  EXPECT_EQ(Lines("一二三四五六七", 30), (V{"一二三", "四五六", "七"}));
  // "ab cd" is five characters, exactly 50 px, so a line may be filled to its edge. The space at
  // the break belongs to neither line.
  EXPECT_EQ(Lines("ab cd ef", 50), (V{"ab cd", "ef"}));
  EXPECT_EQ(Lines("ab cd ef", 40), (V{"ab", "cd", "ef"}));
  // All seven characters need 70 px. Digits hold together like a Latin word, so the break falls
  // after the colon.
  EXPECT_EQ(Lines("分数：1234", 50), (V{"分数：", "1234"}));
}

TEST(TextLayout, HardBreaksLongWordsAndPunctuation) {
  EXPECT_EQ(Lines("a\n\nb", 100), (V{"a", "", "b"}));
  // A word with no place to break is cut wherever the width runs out.
  EXPECT_EQ(Lines("abcdefgh", 30), (V{"abc", "def", "gh"}));
  // A closing mark stays with the character before it, even past the edge.
  EXPECT_EQ(Lines("一二三。四", 30), (V{"一二", "三。四"}));
  // Leading spaces of a paragraph stay; the ones at a wrap go.
  EXPECT_EQ(Lines("  ab cd", 50), (V{"  ab", "cd"}));
  // With wrapping off the width is ignored: 40 px of text stay on one line of 30.
  EXPECT_EQ(Lines("一二三四", 30, false), (V{"一二三四"}));
}

TEST(TextLayout, ATextThatMarksItsWordsBreaksOnlyBetweenThem) {
  const std::string z = "\u200B";  // the mark: a zero-width space, never drawn
  EXPECT_EQ(Lines("花一颗现在复活", 40), (V{"花一颗现", "在复活"}));  // unmarked: any two characters
  // The first two words would need 50 px, so the line ends after three characters. The mark must
  // add no width: Tens would give it 10 px, and the second line would no longer fit in 40.
  EXPECT_EQ(Lines("花一颗" + z + "现在" + z + "复活", 40), (V{"花一颗", "现在复活"}));
  // After punctuation a line may break without a mark; a closing mark never starts one.
  EXPECT_EQ(Lines("你好，现在" + z + "复活", 40), (V{"你好，", "现在复活"}));
  EXPECT_EQ(Lines("现在" + z + "复活。", 40), (V{"现在", "复活。"}));
  // The first line takes 40 px, and adding " 3" would make 60, so it ends at the space. The rest
  // is five characters with its own space, exactly 50 px.
  EXPECT_EQ(Lines("看" + z + "视频领 3 颗" + z + "宝石", 50), (V{"看视频领", "3 颗宝石"}));
  // A word longer than a line still parts between its characters.
  EXPECT_EQ(Lines(z + "一二三四五", 30), (V{"一二三", "四五"}));
}

TEST(TextLayout, SegmentsKeepTheirColourAndPlace) {
  // Text outside a tag takes the base colour passed in here. The second segment starts at 20
  // because "X " is two characters wide.
  const auto lines = text::Layout(ParseRichText("X <color=#e75952>42</color>"), Color{0, 0, 0, 1}, 500, true, Tens);
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].segments.size(), 2u);
  EXPECT_EQ(lines[0].segments[0].text, "X ");
  EXPECT_EQ(lines[0].segments[0].color, (Color{0, 0, 0, 1}));
  EXPECT_EQ(lines[0].segments[1].text, "42");
  EXPECT_EQ(lines[0].segments[1].color, kRed);
  EXPECT_FLOAT_EQ(lines[0].segments[1].x, 20);
  EXPECT_FLOAT_EQ(lines[0].width, 40);
  // A word that changes colour mid-way does not break there.
  EXPECT_EQ(Lines("aa b<color=#e75952>cd</color>", 40), (V{"aa", "bcd"}));
}

TEST(TextLayout, BrokenUtf8IsKeptByteForByte) {
  // The letter after the cut-off bytes must not be a hex digit, or the escape would swallow it.
  const std::string s = "a\xE4\xB8zb";  // a cut-off three-byte sequence
  std::string joined;
  // The width is large enough for a single line, so no space or byte can be lost at a wrap.
  for (const auto& l : Lines(s, 1000)) joined += l;
  EXPECT_EQ(joined, s);
}

}  // namespace
}  // namespace wl
