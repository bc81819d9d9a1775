#pragma once
// One page of a PDF document written straight into a file, the form in which a print job
// goes to the printer. The pictures on it are lossless images: their rows filtered with
// the PNG "Up" predictor and Flate-compressed in chunks on all cores of the pool, the
// chunks joined into one stream as they come, so an image of any size costs memory for a
// few chunks only and the file is written while the later chunks are still compressed.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pdf {

// A rectangle of the page in points (1/72 inch) from the page's top-left corner, x to the
// right and y down.
struct Box {
  double left = 0, top = 0, width = 0, height = 0;
};

// An image whose rows are made on demand, on any thread of the pool and in any order:
// row(y, out) writes row y into out, 3 bytes a pixel (red, green, blue), or for a
// two-colour image one bit a pixel from the most significant bit of each byte, the bit
// naming the palette entry.
struct ImageRows {
  int64_t width = 0, height = 0;
  bool twoColours = false;
  uint8_t palette[2][3] = {};  // red, green, blue of entries 0 and 1
  std::function<void(int64_t y, uint8_t* out)> row;

  int64_t RowBytes() const { return twoColours ? (width + 7) / 8 : 3 * width; }
};

class PageWriter {
 public:
  // Creates (or replaces) `path` for one page of `width` x `height` points. Throws
  // EFCreateError when the file cannot be made.
  PageWriter(const std::string& path, double width, double height);
  // The file of a page that was not finished is removed.
  ~PageWriter();
  PageWriter(const PageWriter&) = delete;
  PageWriter& operator=(const PageWriter&) = delete;

  // The document's title in its information dictionary.
  void SetTitle(std::string title) { title_ = std::move(title); }

  // Draws `image` stretched onto `place`, nothing of it outside `clip`; its pixels go into
  // the file before this returns. Throws EWriteError when the file takes no more.
  void DrawImage(const ImageRows& image, const Box& place, const Box& clip);

  // Writes the page and the document's tables and closes the file. Throws EWriteError.
  void Finish();

  const std::string& Path() const { return path_; }

 private:
  void Write(const void* data, size_t bytes);
  void Write(const std::string& text) { Write(text.data(), text.size()); }
  void BeginObject(int number);
  void WriteImageStream(const ImageRows& image);

  std::string path_;
  int fd_ = -1;
  bool finished_ = false;
  uint64_t offset_ = 0;
  double width_, height_;
  std::string title_;
  std::vector<uint64_t> objectOffsets_;  // by object number; 0 for none yet
  std::vector<int> images_;              // the images' object numbers
  std::string content_;                  // the page's drawing operators
};

// A number as the page's text writes it: fixed point, no trailing zeros.
std::string Number(double value);

}  // namespace pdf
