/*
 * Creates a uniquely named directory on construction and deletes the whole tree on destruction, so
 * it has to outlive whatever a test opens inside it. The other methods resolve names against that
 * directory, moving whole files as raw bytes or listing what is there.
 */
#pragma once
// A fresh folder under $TMPDIR for one test, removed with everything in it.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace wl::test {

class TempDir {
 public:
  TempDir() {
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    std::string templ = std::string(base && *base ? base : "/tmp") + "/windloft-test-XXXXXX";
    // mkdtemp replaces the X's in place, so it needs a writable buffer.
    if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
    path_ = templ;
  }
  ~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would delete the same folder a second time.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

  void Write(const std::string& name, const std::string& data) const {
    std::ofstream(File(name), std::ios::binary | std::ios::trunc) << data;
  }
  std::string Read(const std::string& name) const {
    // A missing file reads as an empty string, just like an empty one.
    std::ifstream in(File(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  /// Names in the folder whose name starts with `prefix`, sorted.
  std::vector<std::string> Names(const std::string& prefix = "") const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_)) {
      std::string n = e.path().filename().string();
      // Searching backwards from position 0 matches only at the start; an empty prefix matches
      // every name.
      if (n.rfind(prefix, 0) == 0) names.push_back(n);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string path_;
};

}  // namespace wl::test
