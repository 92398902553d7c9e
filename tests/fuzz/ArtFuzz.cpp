// SVG art as the renderer meets it: whatever size a file declares and
// whatever it holds, its natural size stays within the cap, and drawing it
// at that size, turned, stays within memory (libFuzzer fails any single
// allocation past its limit) and either draws or says why not.
//
// The input: two 32-bit sizes and a byte of turn and flags (9 bytes), then
// the document's body.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "engine/RenderDevice.h"
#include "engine/Window.h"
#include "render/ArtSize.h"

namespace {

struct Setup {
  std::string dir;
  std::unique_ptr<wl::RenderDevice> device;
  Setup() {
    const char* tmp = std::getenv("TMPDIR");
    dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/windloft-fuzz-art-XXXXXX";
    if (!mkdtemp(dir.data())) std::abort();
  }
  // A fresh device each time: it keeps what it read of a file by its name.
  wl::RenderDevice& Device() {
    device.reset();
    wl::OffscreenOptions o;
    o.width = 320;
    o.height = 180;
    o.artRoot = dir;
    o.log = QuietLog;
    std::string error;
    device = wl::CreateOffscreenDevice(o, &error);
    FUZZ_CHECK(device != nullptr, error);
    return *device;
  }
};

uint32_t U32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 9) return 0;
  static Setup s;
  const std::string body(reinterpret_cast<const char*>(data + 9), size - 9);
  const std::string doc = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(U32(data)) +
                          "\" height=\"" + std::to_string(U32(data + 4)) + "\" viewBox=\"0 0 10 10\">" + body +
                          (data[8] & 1 ? "" : "</svg>");
  {
    std::ofstream out(s.dir + "/art.svg", std::ios::binary | std::ios::trunc);
    out << doc;
  }
  const wl::Vec2 natural = wl::art::SvgSize(doc);
  FUZZ_CHECK(std::isfinite(natural.x) && std::isfinite(natural.y), "a size that is not a number");
  FUZZ_CHECK(natural.x <= wl::art::kMaxArtSide && natural.y <= wl::art::kMaxArtSide,
             "a natural size past the cap: " + std::to_string(natural.x) + " x " + std::to_string(natural.y));

  wl::RenderDevice& device = s.Device();
  const wl::Vec2 shown = device.ImageSize("art.svg");
  FUZZ_CHECK(shown.x <= wl::art::kMaxArtSide && shown.y <= wl::art::kMaxArtSide, "the device's size past the cap");
  device.BeginFrame();
  wl::ImageDraw d;
  d.image = "art.svg";
  // At the size it declares now and then (the case that once asked for
  // 20 GB); smaller mostly, so that the fuzzer gets on.
  const float k = (data[8] & 0x0E) == 0 ? 1.f : 1.f / 16;
  d.dst = {0, 0, shown.x > 0 ? shown.x * k : 10, shown.y > 0 ? shown.y * k : 10};
  d.rotationDeg = static_cast<float>(data[8] >> 1);
  device.DrawImage(d);
  device.Present();
  return 0;
}
