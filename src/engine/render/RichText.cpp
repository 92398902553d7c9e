#include "engine/RichText.h"

namespace wl {

namespace {

struct Token {
  enum Kind { Text, Open, Close } kind;
  std::string_view raw;  // the source bytes, shown as they are if the tag is unmatched
  Color color{};
  bool matched = false;
};

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

// Reads a colour opening tag at the start of s: its length, or 0 if s does
// not start with one of the two accepted forms.
size_t ReadOpenTag(std::string_view s, Color& out) {
  if (!s.starts_with(kOpen)) return 0;
  size_t i = kOpen.size();
  const bool quoted = i < s.size() && s[i] == '"';
  if (quoted) ++i;
  const size_t start = i;
  while (i < s.size() && s[i] != '>' && s[i] != '"' && s[i] != '<') ++i;
  const std::string_view hex = s.substr(start, i - start);
  if (quoted) {
    if (i >= s.size() || s[i] != '"') return 0;
    ++i;
  }
  if (i >= s.size() || s[i] != '>') return 0;
  const auto c = Color::FromHex(hex);
  if (!c) return 0;
  out = *c;
  return i + 1;
}

std::vector<Token> Tokenize(std::string_view s) {
  std::vector<Token> tokens;
  size_t textStart = 0, i = 0;
  auto flushText = [&](size_t end) {
    if (end > textStart) tokens.push_back({Token::Text, s.substr(textStart, end - textStart)});
  };
  while (i < s.size()) {
    if (s[i] != '<') { ++i; continue; }
    const std::string_view rest = s.substr(i);
    Color c;
    size_t len = 0;
    Token::Kind kind = Token::Text;
    if (rest.starts_with(kClose)) {
      len = kClose.size();
      kind = Token::Close;
    } else if ((len = ReadOpenTag(rest, c)) != 0) {
      kind = Token::Open;
    }
    if (kind == Token::Text) { ++i; continue; }
    flushText(i);
    tokens.push_back({kind, rest.substr(0, len), c});
    i += len;
    textStart = i;
  }
  flushText(s.size());
  return tokens;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
  std::vector<Token> tokens = Tokenize(text);
  // Pair tags like brackets first: only a pair colours its inside, and a tag
  // without its partner is shown as typed.
  std::vector<size_t> open;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind == Token::Open) open.push_back(i);
    else if (tokens[i].kind == Token::Close && !open.empty()) {
      tokens[open.back()].matched = true;
      tokens[i].matched = true;
      open.pop_back();
    }
  }
  std::vector<TextRun> runs;
  std::vector<Color> colors;
  auto append = [&](std::string_view s) {
    if (s.empty()) return;
    std::optional<Color> c;
    if (!colors.empty()) c = colors.back();
    if (!runs.empty() && runs.back().color == c) runs.back().text.append(s);
    else runs.push_back({std::string(s), c});
  };
  for (const Token& t : tokens) {
    if (t.kind == Token::Text || !t.matched) append(t.raw);
    else if (t.kind == Token::Open) colors.push_back(t.color);
    else colors.pop_back();
  }
  return runs;
}

std::string PlainText(std::string_view text) {
  std::string out;
  for (const TextRun& r : ParseRichText(text)) out += r.text;
  return out;
}

}  // namespace wl
