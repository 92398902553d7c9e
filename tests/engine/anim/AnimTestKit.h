#pragma once
// A small world for animation tests: an engine whose assets root is a fresh
// folder the test writes its clips and controllers into, and whose log is kept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/Assets.h"
#include "engine/Engine.h"

namespace wl::test {

/// Answers the events the animation tests send and notes each as "Name(arg)@step".
class Receiver : public Component {
 public:
  std::vector<std::string> calls;
  std::function<void(std::string_view method)> onCall;
  const MethodTable& methods() const override {
    static const auto table = MethodTable::Of<Receiver>({
        Noting("A"), Noting("B"), Noting("C"), Noting("Begin"), Noting("Mid"), Noting("End"), Noting("Hide"),
        Noting("After"), Noting("Left"), Noting("Right"), Noting("Late"), Noting("Bumped"),
    });
    return table;
  }

 private:
  static MethodTable::Entry<Receiver> Noting(std::string_view method) {
    return {method, [method](Receiver& r, std::string_view arg) { r.Note(method, arg); }};
  }
  void Note(std::string_view method, std::string_view arg) {
    std::string note(method);
    if (!arg.empty()) note += "(" + std::string(arg) + ")";
    calls.push_back(note + "@" + std::to_string(engine().time().fixedStepCount));
    if (onCall) onCall(method);
  }
};

class AnimWorld : public ::testing::Test {
 protected:
  AnimWorld() {
    const char* base = std::getenv("TMPDIR");
    std::string templ = std::string(base && *base ? base : "/tmp") + "/windloft-anim-XXXXXX";
    if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
    root_ = templ;
    engine.Get<Assets>().SetRoot(root_);
  }
  ~AnimWorld() override {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  /// Writes an asset file under the root.
  void Write(const std::string& rel, const std::string& text) {
    const auto path = root_ / rel;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }

  /// A controller with one state "S" playing `clipPath`.
  std::string OneState(const std::string& name, const std::string& clipPath, float speed = 1) {
    const std::string rel = "anim/controllers/" + name + ".json";
    Write(rel, R"({"states":[{"name":"S","clip":")" + clipPath + R"(","speed":)" + std::to_string(speed) + "}]}");
    return rel;
  }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.StepFixed();
  }

  bool Logged(const std::string& part) const {
    for (const auto& m : log)
      if (m.find(part) != std::string::npos) return true;
    return false;
  }

  std::vector<std::string> log;
  Engine engine{EngineOptions{.log = [this](const std::string& m) { log.push_back(m); }}};

 private:
  std::filesystem::path root_;
};

}  // namespace wl::test
