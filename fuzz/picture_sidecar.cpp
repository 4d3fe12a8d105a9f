// Fuzz target for picture sidecars: any text must give a picture with valid sprites or a
// logged error, never a crash or a sprite outside the picture.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/Atlas.h"
#include "engine/ImageCodec.h"
#include "engine/Log.h"

namespace {

// Stands in for the platform's codec: every picture decodes as 64 × 32 pixels.
class FixedCodec final : public Engine::ImageCodec {
 public:
  std::optional<Engine::Image> DecodeRaster(const std::vector<std::uint8_t>&) override { return Image(); }
  std::optional<Engine::Image> DecodeSvg(const std::vector<std::uint8_t>&, int, int) override { return Image(); }
  bool WritePng(const Engine::Image&, const std::string&) override { return false; }

 private:
  static Engine::Image Image() {
    Engine::Image img;
    img.width = 64;
    img.height = 32;
    img.rgba.assign(64 * 32 * 4, 255);
    return img;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  static FixedCodec codec;
  static bool once = [] {
    Engine::Log::SetEcho(false);
    return true;
  }();
  (void)once;
  Engine::ImageCodec::Install(&codec);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  bool svg = size > 0 && (data[0] & 1);
  static const std::string document = "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='32'/>";
  const std::vector<std::uint8_t> bytes =
      svg ? std::vector<std::uint8_t>(document.begin(), document.end()) : std::vector<std::uint8_t>{1, 2, 3};
  auto atlas = Engine::Atlas::FromBytes("Fuzz/Picture", bytes, svg, text);
  if (!atlas || atlas->sprites().empty()) std::abort();
  for (const auto& s : atlas->sprites()) {
    Engine::Rect r = s->rect();
    if (r.x < 0 || r.y < -0.02f || r.xMax() > 64.02f || r.yMax() > 32.02f || !(s->pixelsPerUnit() > 0)) std::abort();
  }
  return 0;
}
