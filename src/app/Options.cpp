/*
 * Turns the command line into one Options value, or into a message naming what stopped the parse.
 * Each argument takes the same path: cut at its "=", refused when its option came before, looked
 * up among the text options, then the flags, and last among the options with rules of their own.
 * Fields the command line does not name keep the struct's defaults. Options are checked one by
 * one, so no rule here ties two of them together.
 */
#include "app/Options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <set>

namespace wl::app {

// Run prints this for --help and after a bad command line. It stands apart from the tables in
// ParseOptions, so an option added there has to be written here too.
std::string Usage() {
  return "usage: windloft [options]\n"
         "  --scene NAME         first scene (default: the start screen)\n"
         "  --package ID         the build's package identifier (decides the channel)\n"
         "  --data-dir DIR       where progress is stored (default: the user's data folder)\n"
         "  --seed N             seed of the random source (default 1)\n"
         "  --font FILE          a TrueType/OpenType font with Chinese glyphs\n"
         "  --fullscreen         start in fullscreen (F11 or Alt+Enter toggles)\n"
         "  --mute               no sound\n"
         "  --headless           no window and no sound device; 1/60 s per frame, as fast as possible\n"
         "  --seconds S          stop after S seconds of unscaled time\n"
         "  --script FILE        play the input script FILE (see the README)\n"
         "  --screenshot FILE    save the last frame as PNG\n"
         "  --report FILE        write a JSON summary at exit (- for standard output)\n"
         "  --autoplay           the built-in player plays\n"
         "  --soak               random but legal input in every scene (with --seconds);\n"
         "                       exits with 3 if the game quits by itself before then\n"
         "  --ads ready|none     whether rewarded videos are available\n"
         "  --video-seconds S    length of a rewarded video (more than 0, at most 3600)\n"
         "  --assets DIR         the assets folder\n"
         "  --print-settings     print the stored settings as JSON and exit\n"
         "  --help, --version\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error) {
  Options o;
  auto fail = [&](const std::string& what) -> std::optional<Options> {
    if (error) *error = what;
    return std::nullopt;
  };
  // An option given twice is refused rather than settled by its last value:
  // a script that passes --seed and a user who adds another get one run.
  std::set<std::string> given;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string a = args[i];
    std::string inlineValue;
    bool hasInline = false;
    if (a.rfind("--", 0) == 0) {
      if (const size_t eq = a.find('='); eq != std::string::npos) {
        // The first "=" ends the name, so --data-dir=a=b gives the value "a=b".
        inlineValue = a.substr(eq + 1);
        a = a.substr(0, eq);
        hasInline = true;
      }
    }
    // Checked after the cut, so "--seed=1 --seed 2" is a repeat, and so is "-h --help". A value
    // taken from the next argument does not come through here, since value() steps i past it.
    if (a.rfind("-", 0) == 0 && !given.insert(a == "-h" ? "--help" : a).second)
      return fail(std::string(a) + " is given more than once");
    // A value never starts with "--": "--scene --headless" lacks the scene
    // rather than naming one "--headless".
    auto value = [&](std::string& out) -> bool {
      if (hasInline) { out = inlineValue; return true; }
      // Only two dashes are refused, so "--report -" keeps its single one. A value that does start
      // with two can be given inline, as --scene=--x.
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
      out = args[++i];
      return true;
    };
    // The whole text has to be one finite number: "5s" stops strtod at the s, "nan" fails isfinite
    // and "1e999" sets errno, which is cleared first because strtod leaves it alone on success.
    auto number = [&](double& out) -> bool {
      std::string v;
      if (!value(v) || v.empty()) return false;
      char* end = nullptr;
      errno = 0;
      out = std::strtod(v.c_str(), &end);
      return errno == 0 && end == v.c_str() + v.size() && std::isfinite(out) && out >= 0;
    };
    struct Str { const char* name; std::string Options::*field; };
    static const Str kStrings[] = {{"--scene", &Options::scene},         {"--package", &Options::packageName},
                                   {"--data-dir", &Options::dataDir},    {"--font", &Options::fontFile},
                                   {"--script", &Options::scriptFile},   {"--screenshot", &Options::screenshotFile},
                                   {"--report", &Options::reportFile},   {"--assets", &Options::assetsDir}};
    struct Flag { const char* name; bool Options::*field; };
    static const Flag kFlags[] = {{"--headless", &Options::headless},   {"--fullscreen", &Options::fullscreen},
                                  {"--mute", &Options::mute},           {"--autoplay", &Options::autoplay},
                                  {"--soak", &Options::soak},
                                  {"--print-settings", &Options::printSettings},
                                  {"--help", &Options::help},           {"-h", &Options::help},
                                  {"--version", &Options::version}};
    bool done = false;
    for (const Str& s : kStrings) {
      if (a != s.name) continue;
      // An empty value, as in "--scene=", is refused, so an empty field in the result means the
      // option was not given.
      if (!value(o.*s.field) || (o.*s.field).empty()) return fail(std::string(s.name) + " needs a value");
      done = true;
    }
    for (const Flag& f : kFlags) {
      if (a != f.name) continue;
      // Without this, "--mute=no" would mute the game.
      if (hasInline) return fail(std::string(f.name) + " takes no value");
      o.*f.field = true;
      done = true;
    }
    if (done) continue;
    if (a == "--seed") {
      std::string v;
      // Digits only, because strtoull would take "-1" and wrap it to its largest value. That
      // value, 18446744073709551615 in 64 bits, has 20 digits; a larger number of 20 digits passes
      // here and fails on errno below.
      if (!value(v) || v.empty() || v.size() > 20 || v.find_first_not_of("0123456789") != std::string::npos)
        return fail("--seed needs a whole number of 0 or more");
      errno = 0;
      o.seed = std::strtoull(v.c_str(), nullptr, 10);
      if (errno != 0) return fail("--seed is too large");
    } else if (a == "--seconds") {
      double v;
      if (!number(v)) return fail("--seconds needs a number of seconds (0 or more)");
      o.seconds = v;
    } else if (a == "--video-seconds") {
      double v;
      // The film plays for a while: 0 would end it before it began.
      if (!number(v) || !(v > 0) || v > 3600)
        return fail("--video-seconds needs a number of seconds, more than 0 and at most 3600");
      o.videoSeconds = v;
    } else if (a == "--ads") {
      if (!value(o.adsMode) || (o.adsMode != "ready" && o.adsMode != "none"))
        return fail("--ads takes ready or none");
    } else {
      // No lookup matched, so value() has not moved i and args[i] is still the argument as typed,
      // its "=" part included.
      return fail("unknown option \"" + args[i] + "\"");
    }
  }
  return o;
}

}  // namespace wl::app
