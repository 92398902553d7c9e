// The layers as the include lines draw them: the game never sees SDL or
// Box2D (not even through an engine header), and the engine never reaches up
// into the game, the content or the app. The build's include roots stop these
// already (the LayerProbe tests try it); this reads the tree as a second net,
// for what the roots cannot see, such as "../content/X.h" relative to a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace wl {
namespace {

namespace fs = std::filesystem;

struct Include {
  std::string path;
  bool angled = false;
  int line = 0;
};

/// The #include lines of a C++ source, skipping those in comments.
std::vector<Include> IncludesOf(const std::string& text) {
  std::vector<Include> out;
  std::istringstream in(text);
  std::string line;
  bool inBlock = false;
  for (int n = 1; std::getline(in, line); ++n) {
    size_t i = 0;
    if (inBlock) {
      const size_t end = line.find("*/");
      if (end == std::string::npos) continue;
      inBlock = false;
      i = end + 2;
    }
    i = line.find_first_not_of(" \t", i);
    if (i == std::string::npos) continue;
    if (line.compare(i, 2, "/*") == 0) {
      const size_t end = line.find("*/", i + 2);
      if (end == std::string::npos) {
        inBlock = true;
        continue;
      }
      i = line.find_first_not_of(" \t", end + 2);
      if (i == std::string::npos) continue;
    }
    if (line[i] != '#') continue;
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) continue;
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || (line[i] != '<' && line[i] != '"')) continue;
    const char close = line[i] == '<' ? '>' : '"';
    const size_t end = line.find(close, i + 1);
    if (end == std::string::npos) continue;
    out.push_back({line.substr(i + 1, end - i - 1), close == '>', n});
  }
  return out;
}

bool IsSdl(const std::string& p) { return p.rfind("SDL", 0) == 0 || p.rfind("SDL2/", 0) == 0; }
bool IsBox2d(const std::string& p) { return p.rfind("box2d", 0) == 0 || p.find("/box2d/") != std::string::npos; }

const fs::path kSrc = fs::path(WINDLOFT_SOURCE_DIR) / "src";

/// Every include in the C++ files under `dir` that `bad` refuses, as
/// "file:line <path>  (why)".
std::vector<std::string> Offences(const fs::path& dir,
                                  const std::function<std::string(const fs::path& file, const Include&)>& bad) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    const std::string ext = e.path().extension().string();
    if (!e.is_regular_file() || (ext != ".h" && ext != ".hpp" && ext != ".cpp" && ext != ".cc")) continue;
    std::ifstream f(e.path(), std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    for (const Include& inc : IncludesOf(ss.str())) {
      const std::string why = bad(e.path(), inc);
      if (!why.empty())
        out.push_back(fs::relative(e.path(), kSrc).string() + ":" + std::to_string(inc.line) + " " + inc.path +
                      "  (" + why + ")");
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

/// Where a quoted include lands, trying the including file's folder first and
/// then `roots`; empty when it is none of ours.
fs::path Resolve(const fs::path& file, const Include& inc, const std::vector<fs::path>& roots) {
  std::vector<fs::path> tries{file.parent_path()};
  tries.insert(tries.end(), roots.begin(), roots.end());
  for (const fs::path& r : tries) {
    const fs::path p = r / inc.path;
    if (fs::exists(p)) return fs::weakly_canonical(p);
  }
  return {};
}

bool Under(const fs::path& p, const fs::path& dir) {
  const std::string a = p.string(), b = fs::weakly_canonical(dir).string() + "/";
  return a.rfind(b, 0) == 0;
}

TEST(Layering, TheScannerSeesEverySpellingOfAnIncludeAndNoneInComments) {
  const auto incs = IncludesOf(
      "#include <SDL.h>\n"
      "  #  include\t\"box2d/box2d.h\"\n"
      "#include\"engine/Engine.h\" // trailing words\n"
      "// #include <SDL_image.h>\n"
      "/* #include <SDL_ttf.h> */\n"
      "/*\n#include <SDL_mixer.h>\n*/ #include <vector>\n"
      "#define X 1\n"
      "#include <cut\n");
  ASSERT_EQ(incs.size(), 4u);
  EXPECT_EQ(incs[0].path, "SDL.h");
  EXPECT_TRUE(incs[0].angled);
  EXPECT_EQ(incs[1].path, "box2d/box2d.h");
  EXPECT_FALSE(incs[1].angled);
  EXPECT_EQ(incs[1].line, 2);
  EXPECT_EQ(incs[2].path, "engine/Engine.h");
  EXPECT_EQ(incs[3].path, "vector");
  EXPECT_EQ(incs[3].line, 8);
  EXPECT_TRUE(IsSdl("SDL_image.h") && IsSdl("SDL2/SDL.h") && IsBox2d("box2d/b2_body.h"));
  EXPECT_FALSE(IsSdl("engine/Sprite.h") || IsBox2d("engine/Physics.h"));
}

TEST(Layering, TheGameSeesNeitherSdlNorBox2dNorTheLayersAboveIt) {
  ASSERT_TRUE(fs::is_directory(kSrc / "game")) << kSrc;
  const fs::path publicRoot = kSrc / "engine" / "include";
  const auto offences = Offences(kSrc / "game", [&](const fs::path& file, const Include& inc) -> std::string {
    if (IsSdl(inc.path)) return "SDL";
    if (IsBox2d(inc.path)) return "Box2D";
    if (inc.angled) return "";
    if (inc.path.rfind("content/", 0) == 0 || inc.path.rfind("app/", 0) == 0) return "a layer above the game";
    const fs::path to = Resolve(file, inc, {kSrc, publicRoot});
    // The engine's own sources are reachable through src/; only its public
    // headers are the game's to use.
    if (Under(to, kSrc / "engine") && !Under(to, publicRoot)) return "inside the engine, not a public header";
    if (Under(to, kSrc / "content") || Under(to, kSrc / "app")) return "a layer above the game";
    return "";
  });
  EXPECT_TRUE(offences.empty()) << ::testing::PrintToString(offences);
}

TEST(Layering, EnginePublicHeadersKeepSdlAndBox2dInside) {
  const auto offences =
      Offences(kSrc / "engine" / "include", [](const fs::path&, const Include& inc) -> std::string {
        if (IsSdl(inc.path)) return "SDL in a header the game includes";
        if (IsBox2d(inc.path)) return "Box2D in a header the game includes";
        return "";
      });
  EXPECT_TRUE(offences.empty()) << ::testing::PrintToString(offences);
}

TEST(Layering, TheEngineIncludesNothingAboveIt) {
  const fs::path engine = kSrc / "engine";
  const auto offences = Offences(engine, [&](const fs::path& file, const Include& inc) -> std::string {
    for (const char* up : {"game/", "content/", "app/"})
      if (inc.path.rfind(up, 0) == 0 || inc.path.find(std::string("src/") + up) != std::string::npos)
        return "a layer above the engine";
    if (inc.angled) return "";
    const fs::path to = Resolve(file, inc, {engine / "include", engine});
    if (!to.empty() && !Under(to, engine)) return "outside the engine";
    return "";
  });
  EXPECT_TRUE(offences.empty()) << ::testing::PrintToString(offences);
}

}  // namespace
}  // namespace wl
