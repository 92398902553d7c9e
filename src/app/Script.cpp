/*
 * Reads an input script and turns it into a list of timed actions, checking all of it before any
 * action runs. Run calls ReadScriptFile and then ParseScript before it creates the engine, so a
 * bad script ends the launch early. The frame loop later walks the list from the front and stops
 * at the first action that is not yet due, which is why the times must not go backwards.
 */
#include "app/Script.h"

#include "engine/KeyNames.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace wl::app {

namespace {

// The words are views into the line and live only as long as the script text does. Runs of blanks
// give no empty words, so w[0][0] in ParseScript has a character to read. A carriage return counts
// as a blank, which keeps it off the last word of a line that ends in CR LF.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

std::optional<double> Number(std::string_view w) {
  if (w.empty() || w.size() > 64) return std::nullopt;
  // strtod needs a terminating zero, which a view into the middle of the script lacks, hence the
  // copy.
  std::string s(w);
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(s.c_str(), &end);
  if (errno != 0 || end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

bool ReadScriptFile(const std::string& path, std::string* text, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = "cannot read the script " + path + ": " + why;
    return false;
  };
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(std::strerror(errno));
  struct stat st;
  // Asked of the open descriptor rather than the path, so the file checked is the file read. Pipes
  // pass as well as regular files.
  if (::fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode))) {
    ::close(fd);
    return fail(S_ISDIR(st.st_mode) ? "it is a folder, not a file" : "it is a device, not a file");
  }
  text->clear();
  char buf[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    // An interrupted read is not tried again: Run's signal handlers count on it failing here, and
    // Run then exits with 0 because a stop was asked for.
    if (n < 0) {
      // Kept before close, which may set errno itself.
      const int err = errno;
      ::close(fd);
      return fail(std::strerror(err));
    }
    if (n == 0) break;
    text->append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

std::optional<std::vector<ScriptAction>> ParseScript(std::string_view text, std::string* error) {
  std::vector<ScriptAction> out;
  int lineNo = 0;
  double last = 0;
  auto fail = [&](const std::string& what) -> std::optional<std::vector<ScriptAction>> {
    // The line number leads, and Run puts the file name before it: "script FILE:12: ...".
    if (error) *error = std::to_string(lineNo) + ": " + what;
    return std::nullopt;
  };
  while (!text.empty()) {
    // Blank lines and comments count too, so the number matches what an editor shows.
    ++lineNo;
    const size_t nl = text.find('\n');
    const std::string_view line = text.substr(0, nl);
    // A last line without a newline is still read, and a newline at the very end adds no further
    // line.
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    const auto w = Words(line);
    // Only a "#" that starts the line's first word makes a comment; "3 quit # end" has four words
    // and is refused.
    if (w.empty() || w[0][0] == '#') continue;
    ScriptAction a{};
    a.line = lineNo;
    const auto t = Number(w[0]);
    if (!t || *t < 0) return fail("expected a time in seconds (0 or more) first, got \"" + std::string(w[0]) + "\"");
    // Equal times are allowed, and such actions are applied in the order they are written. After
    // 5, a 4.9 is refused.
    if (*t < last) return fail("times must not go backwards (" + std::string(w[0]) + " after " + std::to_string(last) + ")");
    last = a.at = *t;
    if (w.size() < 2) return fail("expected an action after the time: axis, tilt, down, up, click, keydown, keyup, key or quit");
    const std::string_view act = w[1];
    struct Named { std::string_view name; ScriptAction::Kind kind; };
    static constexpr Named kTargets[] = {{"down", ScriptAction::kDown},       {"up", ScriptAction::kUp},
                                         {"click", ScriptAction::kClick},     {"keydown", ScriptAction::kKeyDown},
                                         {"keyup", ScriptAction::kKeyUp},     {"key", ScriptAction::kKey}};
    bool known = false;
    if (act == "axis" || act == "tilt") {
      a.kind = act == "axis" ? ScriptAction::kAxis : ScriptAction::kTilt;
      if (w.size() != 3) return fail("expected \"" + std::string(act) + " <number>\"");
      const auto v = Number(w[2]);
      if (!v) return fail("expected a number after " + std::string(act) + ", got \"" + std::string(w[2]) + "\"");
      // Only an axis has this range; a tilt may be any number that fits a float.
      if (a.kind == ScriptAction::kAxis && (*v < -1 || *v > 1)) return fail("an axis value lies in -1 to 1");
      // Held as a float: a larger number would arrive as infinity.
      if (!std::isfinite(static_cast<float>(*v))) return fail("the number after " + std::string(act) + " is too large");
      a.value = static_cast<float>(*v);
      known = true;
    } else if (act == "quit") {
      if (w.size() != 2) return fail("expected nothing after quit");
      a.kind = ScriptAction::kQuit;
      known = true;
    } else {
      for (const Named& n : kTargets) {
        if (act != n.name) continue;
        if (w.size() != 3) return fail("expected \"" + std::string(act) + " <name>\" with one name");
        a.kind = n.kind;
        a.target = std::string(w[2]);
        known = true;
        // Key names can be checked now. The targets of down, up and click are looked up in the UI
        // only when the action is applied, so a wrong one does not stop the parse.
        if ((a.kind == ScriptAction::kKeyDown || a.kind == ScriptAction::kKeyUp || a.kind == ScriptAction::kKey) &&
            !IsKeyName(a.target))
          return fail("unknown key \"" + a.target +
                      "\": expected a key as SDL names it (J, Space, Return, Escape, Left, ...) or a gamepad "
                      "button (GamepadA, GamepadStart, ...)");
      }
    }
    if (!known)
      return fail("unknown action \"" + std::string(act) +
                  "\": expected axis, tilt, down, up, click, keydown, keyup, key or quit");
    out.push_back(std::move(a));
  }
  return out;
}

}  // namespace wl::app
