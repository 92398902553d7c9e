#include "render/TextLayout.h"

namespace wl::text {

char32_t NextCodePoint(std::string_view s, size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  int len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
    ++i;
    return b0;
  }
  char32_t c = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
  for (int k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if ((b >> 6) != 0x2) {
      ++i;
      return b0;
    }
    c = (c << 6) | (b & 0x3F);
  }
  i += static_cast<size_t>(len);
  return c;
}

bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) ||    // radicals, punctuation, kana, unified ideographs
         (c >= 0xAC00 && c <= 0xD7AF) ||    // hangul
         (c >= 0xF900 && c <= 0xFAFF) ||    // compatibility ideographs
         (c >= 0xFE30 && c <= 0xFE4F) ||    // compatibility forms
         (c >= 0xFF00 && c <= 0xFFEF) ||    // full-width forms
         (c >= 0x20000 && c <= 0x3FFFF);    // extension planes
}

namespace {

// Marks that would look stranded at the start of a line.
bool NoLineStart(char32_t c) {
  switch (c) {
    case U'，': case U'。': case U'、': case U'！': case U'？': case U'；': case U'：':
    case U'）': case U'」': case U'』': case U'》': case U'〉': case U'】': case U'…':
    case U'～': case U'”': case U'’':
    case ',': case '.': case '!': case '?': case ';': case ':': case ')': case ']': case '}':
      return true;
    default:
      return false;
  }
}

// Marks that would look stranded at the end of a line.
bool NoLineEnd(char32_t c) {
  switch (c) {
    case U'（': case U'「': case U'『': case U'《': case U'〈': case U'【': case U'“': case U'‘':
    case '(': case '[': case '{':
      return true;
    default:
      return false;
  }
}

struct Atom {
  enum Kind { Word, Space, Newline } kind;
  std::string text;
  Color color;
  bool cjk = false;
  bool glueBefore = false;  // no break between this and the atom before
  bool openEnd = false;     // ends with a mark that keeps the next atom on its line
  float width = 0;
};

constexpr char32_t kWordBreak = 0x200B;  // zero-width space: "a line may break here"

// Whether the text marks its word boundaries. A text that does keeps its
// Chinese words whole: it breaks only at its marks, at spaces and after
// punctuation (a whole line's worth without a mark still parts, as any word).
bool MarksWords(const std::vector<TextRun>& runs) {
  for (const TextRun& run : runs)
    if (run.text.find("\u200B") != std::string::npos) return true;
  return false;
}

std::vector<Atom> Atomize(const std::vector<TextRun>& runs, Color base) {
  std::vector<Atom> atoms;
  const bool words = MarksWords(runs);
  bool marked = false;  // a word break mark came since the last atom
  char32_t last = 0;    // the last character of the atom before
  for (const TextRun& run : runs) {
    const Color color = run.color.value_or(base);
    size_t i = 0;
    while (i < run.text.size()) {
      const size_t start = i;
      const char32_t c = NextCodePoint(run.text, i);
      const std::string_view bytes(run.text.data() + start, i - start);
      Atom* prev = atoms.empty() ? nullptr : &atoms.back();
      if (c == kWordBreak) {
        marked = true;
        continue;
      }
      // Inside a word of a text that marks its words: no break before this character.
      const bool inWord = words && !marked && prev && prev->kind == Atom::Word && !NoLineStart(last) &&
                          !NoLineEnd(c);
      marked = false;
      last = c;
      if (c == '\n') {
        atoms.push_back({Atom::Newline, "", color});
      } else if (c == ' ' || c == '\t') {
        if (prev && prev->kind == Atom::Space && prev->color == color) prev->text += ' ';
        else atoms.push_back({Atom::Space, " ", color});
      } else if (IsCjk(c)) {
        Atom a{Atom::Word, std::string(bytes), color, true};
        a.glueBefore = prev && prev->kind == Atom::Word && (NoLineStart(c) || prev->openEnd || inWord);
        a.openEnd = NoLineEnd(c);
        atoms.push_back(std::move(a));
      } else if (prev && prev->kind == Atom::Word && !prev->cjk && prev->color == color && (!words || inWord)) {
        prev->text.append(bytes);
      } else {
        Atom a{Atom::Word, std::string(bytes), color, false};
        // A word that changes colour half-way is still one word.
        a.glueBefore = prev && prev->kind == Atom::Word &&
                       (words ? inWord || NoLineStart(c) || prev->openEnd : !prev->cjk || NoLineStart(c) || prev->openEnd);
        a.openEnd = NoLineEnd(c);
        atoms.push_back(std::move(a));
      }
      // A latin word keeps the next atom only if its last mark asks to.
      if (atoms.back().kind == Atom::Word && !atoms.back().cjk) atoms.back().openEnd = NoLineEnd(c);
    }
  }
  return atoms;
}

struct Piece {
  std::string text;
  Color color;
};

class LineBuilder {
 public:
  LineBuilder(const Measure& m, std::vector<Line>& out) : measure_(m), out_(out) {}
  void Add(std::string_view text, Color color, float width) {
    if (!pieces_.empty() && pieces_.back().color == color) pieces_.back().text.append(text);
    else pieces_.push_back({std::string(text), color});
    width_ += width;
  }
  bool empty() const { return pieces_.empty(); }
  float width() const { return width_; }
  void Finish() {
    Line line;
    for (Piece& p : pieces_) {
      Segment s{std::move(p.text), p.color, line.width, 0};
      s.width = measure_(s.text);
      line.width += s.width;
      line.segments.push_back(std::move(s));
    }
    out_.push_back(std::move(line));
    pieces_.clear();
    width_ = 0;
  }

 private:
  const Measure& measure_;
  std::vector<Line>& out_;
  std::vector<Piece> pieces_;
  float width_ = 0;
};

}  // namespace

std::vector<Line> Layout(const std::vector<TextRun>& runs, Color base, float maxWidth, bool wrap,
                         const Measure& measure) {
  std::vector<Atom> atoms = Atomize(runs, base);
  std::vector<Line> lines;
  if (atoms.empty()) return lines;
  wrap = wrap && maxWidth > 0;
  for (Atom& a : atoms)
    if (a.kind != Atom::Newline) a.width = measure(a.text);

  LineBuilder line(measure, lines);
  bool wrapped = false;  // the current line was started by a wrap, not by "\n"
  std::vector<const Atom*> spaces;
  size_t i = 0;
  while (i < atoms.size()) {
    const Atom& a = atoms[i];
    if (a.kind == Atom::Newline) {
      line.Finish();
      spaces.clear();
      wrapped = false;
      ++i;
      continue;
    }
    if (a.kind == Atom::Space) {
      if (!(line.empty() && wrapped)) spaces.push_back(&a);
      ++i;
      continue;
    }
    // A cluster: words that may not be parted.
    size_t end = i + 1;
    float w = a.width;
    while (end < atoms.size() && atoms[end].kind == Atom::Word && atoms[end].glueBefore) w += atoms[end++].width;
    float spaceW = 0;
    for (const Atom* s : spaces) spaceW += s->width;
    if (wrap && !line.empty() && line.width() + spaceW + w > maxWidth) {
      line.Finish();
      wrapped = true;
    } else {
      for (const Atom* s : spaces) line.Add(s->text, s->color, s->width);
    }
    spaces.clear();
    if (wrap && w > maxWidth - line.width()) {
      // Wider than a whole line: part it between characters.
      for (size_t k = i; k < end; ++k) {
        const Atom& part = atoms[k];
        size_t j = 0;
        while (j < part.text.size()) {
          const size_t start = j;
          NextCodePoint(part.text, j);
          const std::string_view ch(part.text.data() + start, j - start);
          const float cw = measure(ch);
          if (!line.empty() && line.width() + cw > maxWidth) {
            line.Finish();
            wrapped = true;
          }
          line.Add(ch, part.color, cw);
        }
      }
    } else {
      for (size_t k = i; k < end; ++k) line.Add(atoms[k].text, atoms[k].color, atoms[k].width);
    }
    i = end;
  }
  line.Finish();
  return lines;
}

}  // namespace wl::text
