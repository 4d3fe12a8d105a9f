// Downloaded pictures: only PNG within bounds is decoded, and resizing is bilinear.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/PngImage.h"
#include "support/Harness.h"

namespace {

// The codec writes only to a file, so the encoded bytes are read back from one in `dir`; a second
// call with the same `dir` reuses the name picture.png.
std::vector<std::uint8_t> PngBytes(const Engine::Image& image, const Support::TempDir& dir) {
  const std::string file = dir.File("picture.png");
  EXPECT_TRUE(Engine::ImageCodec::Current()->WritePng(image, file));
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Engine::Image Solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  Engine::Image image{w, h, {}};
  for (int i = 0; i < w * h; ++i) image.rgba.insert(image.rgba.end(), {r, g, b, 255});
  return image;
}

TEST(PngImage, RefusesWhatIsNotAPngWithinBounds) {
  Support::TempDir dir;
  std::vector<std::uint8_t> good = PngBytes(Solid(40, 30, 10, 20, 30), dir);
  std::string error;
  auto image = Engine::DecodePng(good, 64, &error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width, 40);
  EXPECT_EQ(image->height, 30);
  // Width 40 is over the limit of 32 while height 30 fits, so one side too large is enough to
  // refuse.
  EXPECT_FALSE(Engine::DecodePng(good, 32, &error));  // wider than allowed
  EXPECT_NE(error.find("outside"), std::string::npos);
  const std::string html = "<!doctype html><html><body>Not a picture</body></html>";
  EXPECT_FALSE(Engine::DecodePng({html.begin(), html.end()}, 64, &error));
  EXPECT_EQ(error, "not a PNG picture");
  // The 8-byte signature and the 25-byte IHDR chunk end at byte 33, so the size can still be read
  // and it is the pixel data that is missing.
  std::vector<std::uint8_t> cut(good.begin(), good.begin() + 40);  // header, then nothing
  EXPECT_FALSE(Engine::DecodePng(cut, 64, &error));
  EXPECT_FALSE(Engine::DecodePng({}, 64, &error));
}

TEST(PngImage, BilinearResizeKeepsColoursAndBlendsNeighbours) {
  Engine::Image big = Solid(512, 512, 200, 100, 50);
  Engine::Image small = Engine::ResizeBilinear(big, 200, 200);
  ASSERT_EQ(small.width, 200);
  ASSERT_EQ(small.height, 200);
  EXPECT_EQ(small.rgba[0], 200);
  // Green byte of the last pixel, (199, 199): a uniform picture must stay uniform right up to its
  // far corner.
  EXPECT_EQ(small.rgba[(199 * 200 + 199) * 4 + 1], 100);
  // Two pixels, black and white, stretched to four: the inner ones are blends.
  Engine::Image pair{2, 1, {0, 0, 0, 255, 255, 255, 255, 255}};
  Engine::Image wide = Engine::ResizeBilinear(pair, 4, 1);
  // Bytes 0, 4, 8 and 12 are the red channels of the four pixels. The ends must keep their source
  // values exactly, while the inner two are only checked for rising order, which leaves the blend
  // weights open.
  EXPECT_EQ(wide.rgba[0], 0);
  EXPECT_GT(wide.rgba[4], 0);
  EXPECT_LT(wide.rgba[4], wide.rgba[8]);
  EXPECT_EQ(wide.rgba[12], 255);
}

}  // namespace
