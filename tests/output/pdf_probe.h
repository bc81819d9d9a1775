#pragma once
// Reading a printed PDF back the way a page comes out of a printer: its page count from
// pdfinfo, and lines of pixels across and down the page rasterised by pdftoppm (both from
// poppler-utils) at a chosen resolution, without smoothing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace pdf_probe {

struct Rgb {
  uint8_t r = 255, g = 255, b = 255;
  bool White() const { return r > 200 && g > 200 && b > 200; }
};

inline bool ToolsPresent() {
  return std::system("command -v pdftoppm >/dev/null 2>&1 && command -v pdfinfo >/dev/null 2>&1 "
                     "&& command -v pdfimages >/dev/null 2>&1") == 0;
}

inline std::string Run(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

inline std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// The value of one "Key: value" line of pdfinfo, or empty.
inline std::string Info(const std::string& pdf, const std::string& key) {
  std::istringstream lines(Run("pdfinfo " + Quoted(pdf) + " 2>/dev/null"));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(key + ":", 0) == 0) {
      const size_t v = line.find_first_not_of(' ', key.size() + 1);
      return v == std::string::npos ? std::string() : line.substr(v);
    }
  }
  return {};
}

inline int Pages(const std::string& pdf) { return std::atoi(Info(pdf, "Pages").c_str()); }

// The pixels of the rectangle (x, y, w, h) of page 1 rasterised at `dpi`, row by row.
inline std::vector<Rgb> Raster(const std::string& pdf, int dpi, int x, int y, int w, int h,
                               int* width = nullptr) {
  const std::string base = pdf + ".probe";
  Run("pdftoppm -f 1 -l 1 -singlefile -aa no -aaVector no -r " + std::to_string(dpi) +
      " -x " + std::to_string(x) + " -y " + std::to_string(y) + " -W " + std::to_string(w) +
      " -H " + std::to_string(h) + " " + Quoted(pdf) + " " + Quoted(base));
  std::ifstream in(base + ".ppm", std::ios::binary);
  std::string magic;
  int pw = 0, ph = 0, maxval = 0;
  in >> magic >> pw >> ph >> maxval;
  in.get();
  std::vector<Rgb> pixels;
  if (magic != "P6" || maxval != 255) return pixels;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove((base + ".ppm").c_str());
  if (bytes.size() < size_t(pw) * ph * 3) return pixels;
  pixels.resize(size_t(pw) * ph);
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = Rgb{uint8_t(bytes[3 * i]), uint8_t(bytes[3 * i + 1]), uint8_t(bytes[3 * i + 2])};
  if (width) *width = pw;
  return pixels;
}

// The pixels of the first picture in the PDF as it is stored there (pdfimages), row by row.
struct Picture {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;
};
inline Picture FirstPicture(const std::string& pdf) {
  const std::string base = pdf + ".picture";
  Run("pdfimages -f 1 -l 1 " + Quoted(pdf) + " " + Quoted(base));
  Picture p;
  std::ifstream in(base + "-000.ppm", std::ios::binary);
  std::string magic;
  int maxval = 0;
  in >> magic >> p.width >> p.height >> maxval;
  in.get();
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (int i = 0;; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "-%03d.ppm", i);
    if (std::remove((base + name).c_str()) != 0) break;
  }
  if (magic != "P6" || maxval != 255 || bytes.size() < size_t(p.width) * p.height * 3) return {};
  p.pixels.resize(size_t(p.width) * p.height);
  for (size_t i = 0; i < p.pixels.size(); ++i)
    p.pixels[i] = Rgb{uint8_t(bytes[3 * i]), uint8_t(bytes[3 * i + 1]), uint8_t(bytes[3 * i + 2])};
  return p;
}

// One row (across the whole page) and one column (down it) of pixels.
inline std::vector<Rgb> Row(const std::string& pdf, int dpi, int y, int pageWidth) {
  return Raster(pdf, dpi, 0, y, pageWidth, 1);
}
inline std::vector<Rgb> Column(const std::string& pdf, int dpi, int x, int pageHeight) {
  return Raster(pdf, dpi, x, 0, 1, pageHeight);
}

// The first and one past the last pixel that is not white, or nothing.
struct Span {
  int begin = 0, end = 0;
};
inline std::optional<Span> Inked(const std::vector<Rgb>& line) {
  int first = -1, last = -1;
  for (int i = 0; i < int(line.size()); ++i)
    if (!line[i].White()) {
      if (first < 0) first = i;
      last = i;
    }
  if (first < 0) return std::nullopt;
  return Span{first, last + 1};
}

}  // namespace pdf_probe
