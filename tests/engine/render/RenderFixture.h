#pragma once
// Helpers for the drawing tests: a throw-away art folder and a device that
// writes down what it was asked to draw.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/RenderDevice.h"

namespace wl::test {

/// A fresh assets folder with an art/ folder inside, removed afterwards.
class ArtFolder {
 public:
  ArtFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string templ = std::string(base && *base ? base : "/tmp") + "/windloft-render-XXXXXX";
    if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
    root_ = templ;
    std::filesystem::create_directories(root_ / "art");
  }
  ~ArtFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  ArtFolder(const ArtFolder&) = delete;
  ArtFolder& operator=(const ArtFolder&) = delete;

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path art() const { return root_ / "art"; }
  void Write(const std::string& name, const std::string& data) const {
    const auto p = art() / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << data;
  }
  /// An SVG of w x h pixels, its left half `left` and its right half `right`.
  void WriteHalves(const std::string& name, int w, int h, const char* left, const char* right) const {
    Write(name, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
                    std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) +
                    "\"><rect x=\"0\" y=\"0\" width=\"" + std::to_string(w / 2) + "\" height=\"" +
                    std::to_string(h) + "\" fill=\"" + left + "\"/><rect x=\"" + std::to_string(w / 2) +
                    "\" y=\"0\" width=\"" + std::to_string(w - w / 2) + "\" height=\"" + std::to_string(h) +
                    "\" fill=\"" + right + "\"/></svg>");
  }

 private:
  std::filesystem::path root_;
};

/// Writes down every call, one line each, e.g. "image a.svg 10,20 30x40".
class RecordingDevice : public RenderDevice {
 public:
  PixelRect viewRect{0, 0, 1280, 720};
  std::vector<std::string> calls;
  std::vector<ImageDraw> images;
  std::vector<std::vector<Vec2>> lines;
  std::vector<float> lineWidths;

  PixelRect view() const override { return viewRect; }
  void BeginFrame() override { calls.push_back("begin"); }
  void Clear(Color c) override { calls.push_back("clear " + c.ToHex()); }
  void DrawImage(const ImageDraw& d) override {
    images.push_back(d);
    calls.push_back("image " + d.image);
  }
  void FillRect(const PixelRect&, Color c) override { calls.push_back("rect " + c.ToHex()); }
  void DrawPolyline(const std::vector<Vec2>& p, float width, Color) override {
    lines.push_back(p);
    lineWidths.push_back(width);
    calls.push_back("line");
  }
  void DrawText(const TextDraw& t) override { calls.push_back("text " + t.text); }
  void Present() override { calls.push_back("present"); }
  bool SaveScreenshot(const std::string&, std::string*) override { return true; }
  Vec2 ImageSize(const std::string&) override { return {}; }
};

}  // namespace wl::test
