// The print job's PDF page as other readers see it: poppler's pdfinfo reads its structure,
// pdfimages gives back each image's pixels as they were handed over, pdftoppm shows where
// on the page they land and where they are cut.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "common/parallel.h"
#include "platform/print/pdf_page.h"
#include "platform/rtl/errors.h"
#include "tests/output/pdf_probe.h"
#include "testing/file_limits.h"
#include "testing/temp_drive.h"

namespace {

using pdf_probe::Rgb;

// A picture of no pattern that a renderer or a compressor could smooth over: each pixel its
// own colour.
Rgb Noise(int64_t x, int64_t y) {
  uint32_t v = uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u;
  v ^= v >> 13;
  v *= 0x5bd1e995u;
  v ^= v >> 15;
  return Rgb{uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16)};
}

pdf::ImageRows NoiseImage(int64_t width, int64_t height) {
  pdf::ImageRows image;
  image.width = width;
  image.height = height;
  image.row = [width](int64_t y, uint8_t* out) {
    for (int64_t x = 0; x < width; ++x) {
      const Rgb c = Noise(x, y);
      out[3 * x] = c.r;
      out[3 * x + 1] = c.g;
      out[3 * x + 2] = c.b;
    }
  };
  return image;
}

class PdfPage : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!pdf_probe::ToolsPresent()) GTEST_SKIP() << "poppler-utils not installed";
  }
  std::string File(const std::string& name) const { return drive.Root() + "/" + name; }
  TempDrive drive;
};

TEST_F(PdfPage, PopplerReadsOnePageOfThePaperWithItsTitle) {
  const std::string path = File("page.pdf");
  {
    pdf::PageWriter page(path, 576, 792);  // 8 x 11 inches
    page.SetTitle("Parallor (test) \\ Ünïcode 3D");
    page.Finish();
  }
  EXPECT_EQ(pdf_probe::Pages(path), 1);
  EXPECT_EQ(pdf_probe::Info(path, "Page size").rfind("576 x 792 pts", 0), 0u)
      << pdf_probe::Info(path, "Page size");
  EXPECT_EQ(pdf_probe::Info(path, "Title"), "Parallor (test) \\ Ünïcode 3D");
  // pdfinfo finds no fault in the cross-reference table it reads.
  EXPECT_EQ(pdf_probe::Run("pdfinfo " + pdf_probe::Quoted(path) + " 2>&1 >/dev/null"), "");
}

TEST_F(PdfPage, ImagesComeBackPixelForPixelWhateverTheThreads) {
  // Each two chunks and more of rows, an odd width, and a row the size of a chunk alone.
  struct Case {
    int64_t width, height;
  };
  for (const Case& c : {Case{1501, 1000}, Case{3, 5}, Case{800000, 2}}) {
    std::string first;
    for (int threads : {1, 2, 7, 61}) {
      SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + ", " +
                   std::to_string(threads) + " threads");
      ScopedParallelThreads scope(threads);
      const std::string path = File("image.pdf");
      pdf::PageWriter page(path, 612, 792);
      page.DrawImage(NoiseImage(c.width, c.height), pdf::Box{0, 0, 612, 792},
                     pdf::Box{0, 0, 612, 792});
      page.Finish();
      const std::string bytes = TempDrive::ReadAll(path);
      if (first.empty()) {
        first = bytes;
        const pdf_probe::Picture held = pdf_probe::FirstPicture(path);
        ASSERT_EQ(held.width, c.width);
        ASSERT_EQ(held.height, c.height);
        int64_t wrong = 0;
        for (int64_t y = 0; y < c.height; ++y)
          for (int64_t x = 0; x < c.width; ++x) {
            const Rgb want = Noise(x, y), got = held.pixels[size_t(y * c.width + x)];
            wrong += got.r != want.r || got.g != want.g || got.b != want.b;
          }
        EXPECT_EQ(wrong, 0);
      } else {
        EXPECT_TRUE(bytes == first) << "the file depends on the thread count";
      }
    }
  }
}

TEST_F(PdfPage, ATwoColourImageKeepsItsBitsAndItsColours) {
  const std::string path = File("bits.pdf");
  pdf::ImageRows image;
  image.width = 21;  // not a whole number of bytes
  image.height = 9;
  image.twoColours = true;
  const uint8_t palette[2][3] = {{10, 200, 30}, {250, 5, 128}};
  std::memcpy(image.palette, palette, sizeof palette);
  auto bit = [](int64_t x, int64_t y) { return (x * 7 + y * 3) % 5 < 2; };
  image.row = [&](int64_t y, uint8_t* out) {
    std::memset(out, 0, 3);
    for (int64_t x = 0; x < 21; ++x)
      if (bit(x, y)) out[x / 8] |= uint8_t(0x80 >> (x % 8));
  };
  // A point a pixel, rendered at ten dots a point and read at each pixel's centre
  // (pdfimages gives such an image back as its bits alone).
  pdf::PageWriter page(path, 100, 100);
  page.DrawImage(image, pdf::Box{10, 10, 21, 9}, pdf::Box{0, 0, 100, 100});
  page.Finish();
  int width = 0;
  const std::vector<Rgb> shown = pdf_probe::Raster(path, 720, 100, 100, 210, 90, &width);
  ASSERT_EQ(width, 210);
  ASSERT_EQ(shown.size(), size_t(210 * 90));
  int wrong = 0;
  for (int64_t y = 0; y < 9; ++y)
    for (int64_t x = 0; x < 21; ++x) {
      const uint8_t* want = palette[bit(x, y)];
      const Rgb got = shown[size_t((10 * y + 5) * 210 + 10 * x + 5)];
      wrong += got.r != want[0] || got.g != want[1] || got.b != want[2];
    }
  EXPECT_EQ(wrong, 0);
}

TEST_F(PdfPage, AnImageFillsItsBoxFromTheTopLeftCutAtTheClip) {
  // On a page of 200 x 300 points, rendered at 72 dpi (a dot a point): the image's box
  // (20, 30) 100 x 50, the clip (0, 40) 200 x 300 cuts its top ten rows. Poppler paints
  // an image's right and bottom edge up to a dot further out.
  struct Case {
    pdf::Box clip;
    int top;
  };
  for (const Case& c : {Case{pdf::Box{0, 0, 200, 300}, 30}, Case{pdf::Box{0, 40, 200, 300}, 40}}) {
    SCOPED_TRACE(c.top);
    const std::string path = File("placed.pdf");
    pdf::ImageRows image;
    image.width = 4;
    image.height = 2;
    image.row = [](int64_t, uint8_t* out) { std::memset(out, 0, 12); };  // black
    pdf::PageWriter page(path, 200, 300);
    page.DrawImage(image, pdf::Box{20, 30, 100, 50}, c.clip);
    page.Finish();
    const auto across = pdf_probe::Inked(pdf_probe::Row(path, 72, 60, 200));
    const auto down = pdf_probe::Inked(pdf_probe::Column(path, 72, 50, 300));
    ASSERT_TRUE(across && down);
    EXPECT_EQ(across->begin, 20);
    EXPECT_NEAR(across->end, 120.5, 0.5);
    EXPECT_EQ(down->begin, c.top);
    EXPECT_NEAR(down->end, 80.5, 0.5);
  }
}

TEST_F(PdfPage, AFileThatTakesNoMoreFailsAndIsRemoved) {
  const std::string path = File("full.pdf");
  bool failed = false;
  {
    const ScopedFileSizeLimit full(64 * 1024);
    pdf::PageWriter page(path, 612, 792);
    try {
      page.DrawImage(NoiseImage(2000, 2000), pdf::Box{0, 0, 612, 792}, pdf::Box{0, 0, 612, 792});
    } catch (const EWriteError&) {
      failed = true;
    }
  }
  EXPECT_TRUE(failed);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_THROW(pdf::PageWriter(File("missing/page.pdf"), 612, 792), EFCreateError);
}

TEST(PdfNumbers, FixedPointWithoutTrailingZerosWhateverTheLocale) {
  struct Case {
    double value;
    const char* text;
  };
  for (const Case& c : {Case{0, "0"}, Case{-0.00001, "0"}, Case{72, "72"}, Case{0.5, "0.5"},
                        Case{14400.123456, "14400.1235"}, Case{-3.25, "-3.25"}})
    EXPECT_EQ(pdf::Number(c.value), c.text) << c.value;
}

}  // namespace
