/*
 * Builds small JPEG files in memory, writes them to a temporary drive and checks what LoadJpegFile
 * makes of them. Pictures start as raw samples, pass through libjpeg's compressor and come back as
 * a Bitmap, so colours are compared within a tolerance because the compression is lossy. Damaged
 * input is made by cutting or altering the compressed bytes, and the fixture turns the resulting
 * exception into a string that a test can compare.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "platform/graphics/jpeg_file.h"
#include "testing/jpeg_bytes.h"
#include "testing/temp_drive.h"

namespace {

// The samples are packed without row padding, and Compress reads height full rows from them
// without checking, so the vector must be completely filled first.
struct Picture {
  int width, height, components;
  J_COLOR_SPACE space;
  std::vector<uint8_t> samples;  // rows of width * components samples
};

// A JPEG file of the picture, made with libjpeg's own compressor.
std::string Compress(const Picture& p, int quality, bool progressive = false) {
  const size_t stride = size_t(p.width) * size_t(p.components);
  return CompressedJpeg(p.width, p.height, p.components, p.space, quality, progressive,
                        [&](int y, JSAMPLE* row) {
                          std::copy_n(p.samples.data() + size_t(y) * stride, stride, row);
                        });
}

// Four quadrants: red, green / blue, white.
Picture Quadrants(int w, int h) {
  Picture p{w, h, 3, JCS_RGB, {}};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // For odd sizes the extra column and row go to the right and bottom: at width 37 the left
      // half is columns 0 to 17.
      const bool right = x >= w / 2, bottom = y >= h / 2;
      const uint8_t rgb[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
      const uint8_t* c = rgb[(bottom ? 2 : 0) + (right ? 1 : 0)];
      p.samples.insert(p.samples.end(), c, c + 3);
    }
  return p;
}

class JpegFileTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& bytes) {
    TempDrive::WriteAll(drive.Host("c:\\photo.jpg"), bytes);
    return "c:\\photo.jpg";
  }
  // Returns the message of an EInvalidGraphic, or "decoded" when loading succeeds. An exception of
  // an unrelated type is not caught here and so fails the calling test.
  std::string Fails(const std::string& bytes) {
    try {
      LoadJpegFile(Write(bytes));
    } catch (const EInvalidGraphic& e) {
      return e.what();
    }
    return "decoded";
  }
  TempDrive drive;
};

void ExpectNear(TColor got, int r, int g, int b, int tolerance, const std::string& where) {
  EXPECT_NEAR(RedOf(got), r, tolerance) << where;
  EXPECT_NEAR(GreenOf(got), g, tolerance) << where;
  EXPECT_NEAR(BlueOf(got), b, tolerance) << where;
}

TEST_F(JpegFileTest, ColourPicturesDecodeTo24BitInBlueGreenRedOrder) {
  // 37 x 23 fills no whole number of 8 x 8 blocks, and its rows are 111 bytes of pixels, not a
  // multiple of four.
  for (bool progressive : {false, true})
    for (auto [w, h] : {std::pair{64, 48}, std::pair{37, 23}}) {
      const Bitmap bm = LoadJpegFile(Write(Compress(Quadrants(w, h), 95, progressive)));
      ASSERT_EQ(bm.Format(), PixelFormat::Bits24);
      ASSERT_EQ(bm.Width(), w);
      ASSERT_EQ(bm.Height(), h);
      const std::string where = std::to_string(w) + (progressive ? " progressive" : "");
      // The probes sit near the middle of each quadrant, (16, 12) and (48, 36) for example at 64 x
      // 48, away from the colour edges that compression smears.
      ExpectNear(bm.Pixel(w / 4, h / 4), 255, 0, 0, 12, where);
      ExpectNear(bm.Pixel(3 * w / 4, h / 4), 0, 255, 0, 12, where);
      ExpectNear(bm.Pixel(w / 4, 3 * h / 4), 0, 0, 255, 12, where);
      ExpectNear(bm.Pixel(3 * w / 4, 3 * h / 4), 255, 255, 255, 12, where);
      // The bytes in memory are blue, green, red.
      EXPECT_GT(bm.ScanLine(h / 4)[3 * (w / 4) + 2], 240);
      EXPECT_LT(bm.ScanLine(h / 4)[3 * (w / 4)], 15);
    }
}

TEST_F(JpegFileTest, GreyPicturesAreQuantizedTo236LevelsWithDithering) {
  // libjpeg's one-pass quantizer spaces 236 levels evenly over 0..255.
  std::set<int> levels;
  // Adding 117, half of 235, rounds to the nearest value. The 236 levels leave 20 of the 256 byte
  // values unused.
  for (int j = 0; j < 236; ++j) levels.insert((j * 255 + 117) / 235);
  int grey = 0;
  // Finds the first value that is no level: 108, since j = 99 gives 107 and j = 100 gives 109.
  for (int v = 100; v < 160 && !grey; ++v)
    if (!levels.count(v)) grey = v;
  ASSERT_NE(grey, 0);

  // A flat grey between two levels, and a ramp.
  Picture p{96, 64, 1, JCS_GRAYSCALE, {}};
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 96; ++x) p.samples.push_back(uint8_t(y < 32 ? grey : x * 255 / 95));
  const Bitmap bm = LoadJpegFile(Write(Compress(p, 100)));
  ASSERT_EQ(bm.Format(), PixelFormat::Bits24);
  ASSERT_EQ(bm.Width(), 96);
  ASSERT_EQ(bm.Height(), 64);
  std::set<int> flatLevels;
  double sum = 0;
  int count = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 96; ++x) {
      const TColor c = bm.Pixel(x, y);
      ASSERT_EQ(RedOf(c), GreenOf(c));
      ASSERT_EQ(GreenOf(c), BlueOf(c));
      ASSERT_TRUE(levels.count(RedOf(c))) << int(RedOf(c)) << " is not a level";
      // Only the inside of the flat half counts, clear of the picture's borders and of the ramp
      // that starts at row 32.
      if (y >= 4 && y < 28 && x >= 4 && x < 92) {
        flatLevels.insert(RedOf(c));
        sum += RedOf(c);
        ++count;
      }
    }
  // The flat grey is dithered between its neighbouring levels and keeps its mean.
  EXPECT_GE(flatLevels.size(), 2u);
  // Rounding every pixel to 107 or 109 would put the mean a whole unit off, so this bound needs a
  // real mixture of levels.
  EXPECT_NEAR(sum / count, grey, 0.5);
  EXPECT_LT(RedOf(bm.Pixel(2, 50)), 20);
  EXPECT_GT(RedOf(bm.Pixel(93, 50)), 235);
}

TEST_F(JpegFileTest, AdobeCmykIsConvertedToColour) {
  // Adobe's files hold inverted inks: red (no cyan, full magenta and yellow, no black)
  // is stored as 255, 0, 0, 255.
  Picture p{32, 16, 4, JCS_CMYK, {}};
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) {
      // The second colour has no coloured ink and about half black, which should come out as mid
      // grey.
      const uint8_t red[4] = {255, 0, 0, 255}, grey[4] = {255, 255, 255, 128};
      const uint8_t* c = x < 16 ? red : grey;
      p.samples.insert(p.samples.end(), c, c + 4);
    }
  const Bitmap bm = LoadJpegFile(Write(Compress(p, 95)));
  ExpectNear(bm.Pixel(8, 8), 255, 0, 0, 10, "red");
  ExpectNear(bm.Pixel(24, 8), 128, 128, 128, 10, "half black");
}

TEST_F(JpegFileTest, BrokenFilesGiveAPictureError) {
  const std::string good = Compress(Quadrants(64, 48), 90);
  EXPECT_EQ(Fails("\x89PNG\r\n\x1a\n" + std::string(100, '\0')), "JPEG error #53");
  EXPECT_EQ(Fails(""), "JPEG error #43");
  EXPECT_EQ(Fails(good.substr(0, good.size() / 2)), "JPEG error #43");  // cut in its data
  EXPECT_EQ(Fails(good.substr(0, 100)), "JPEG error #43");              // cut in its header
  // A progressive file spreads the picture over several scans, so a cut one may still yield a
  // coarse full-size image; it must be refused all the same.
  const std::string progressive = Compress(Quadrants(64, 48), 90, true);
  for (int tenth = 1; tenth < 10; ++tenth)
    EXPECT_EQ(Fails(progressive.substr(0, progressive.size() * size_t(tenth) / 10)), "JPEG error #43")
        << "progressive file cut at " << tenth << "/10";
  // The end marker alone missing: every pixel is there, so the picture is taken.
  EXPECT_EQ(Fails(good.substr(0, good.size() - 2)), "decoded");

  // A header claiming 60000 x 60000 pixels in a file of a few hundred bytes is refused
  // before anything is allocated for it.
  std::string huge = good;
  // FF C0 starts the baseline frame header. Two length bytes and one precision byte follow, so the
  // height is at offsets 5 and 6 and the width at 7 and 8, high byte first; EA 60 is 60000.
  const size_t sof = huge.find("\xFF\xC0");
  ASSERT_NE(sof, std::string::npos);
  huge[sof + 5] = char(0xEA), huge[sof + 6] = char(0x60);
  huge[sof + 7] = char(0xEA), huge[sof + 8] = char(0x60);
  EXPECT_EQ(Fails(huge), "JPEG error #43");
}

TEST_F(JpegFileTest, CorruptBytesNeverCrash) {
  const std::string good = Compress(Quadrants(40, 30), 80, true);
  // Starts after the two-byte start marker, so the file is still recognised as a JPEG. The XOR
  // below always changes the byte, and either outcome is accepted as long as an error is a JPEG
  // one.
  for (size_t at = 2; at < good.size(); at += 7) {
    std::string bad = good;
    bad[at] = char(bad[at] ^ 0x5A);
    const std::string result = Fails(bad);
    EXPECT_TRUE(result == "decoded" || result.rfind("JPEG error #", 0) == 0) << at << ": " << result;
  }
}

TEST_F(JpegFileTest, MissingFileNamesTheFile) {
  try {
    LoadJpegFile("c:\\nothing.jpg");
    // Without this a load that returned normally would let the test pass with nothing checked.
    ADD_FAILURE() << "decoded";
  } catch (const EFOpenError& e) {
    EXPECT_STREQ(e.what(), "Cannot open file \"c:\\nothing.jpg\". No such file or directory.");
  }
}

}  // namespace
