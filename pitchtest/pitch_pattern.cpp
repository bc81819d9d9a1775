// Drawing, preview and saving of the pitch-test pattern.
//
// The bars are drawn once, into the bar strip; every pattern row is then one stretched copy
// of the strip. All strip rows but the last are the same row of bars, and a row copy never
// reaches the last one, so the copy of a row is that one strip row stretched once and
// written into every pattern row of its band. The reference strip changes its source row
// often but its content seldom, so its stretched row is made again only when the content
// changes. The preview reduces rows the same way.
//
// A 4800 dpi pattern is 133 MB, so the drawing writes each pattern row once, bars and
// reference strip together, and then draws the labels and separators over it, giving back
// what a later step of the drawing order would have put over them.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "pitchtest/mono_rows.h"
#include "pitchtest/pitch_pattern.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/errors.h"

namespace {

// Bytes of a row holding bits 0 .. bits - 1.
size_t RowBytes(int64_t bits) { return size_t((bits + 7) / 8); }

// The bar strip, TW × rowH: columns x .. x + barW - 1 black for x = 0, pitch, 2 × pitch, …
// up to the last column, in every row but the last, which stays white. As all its rows but
// the last are the same, the strip keeps that one row of bars and a white row.
class BarStrip {
 public:
  explicit BarStrip(const PitchQuantities& q)
      : height_(q.rowH), bars_(RowBytes(q.TW), 0xFF), white_(RowBytes(q.TW), 0xFF) {
    const std::vector<uint8_t> black(bars_.size(), 0x00);
    for (int64_t x = 0; x <= int64_t(q.TW) - 1; x += q.pitch) {
      const int64_t right = std::min<int64_t>(x + q.barW, q.TW);
      CopyRowBits(black.data(), bars_.data(), int32_t(x), int32_t(right - x));
    }
  }
  const uint8_t* ScanLine(int32_t y) const {
    return y < height_ - 1 ? bars_.data() : white_.data();
  }

 private:
  int32_t height_;
  std::vector<uint8_t> bars_, white_;
};

// Where the bar region and the reference strip of a pattern row lie, clipped to the pattern.
struct Layout {
  int32_t barsWidth = 0;       // bar region columns labelW .. labelW + barsWidth - 1
  int32_t referenceWidth = 0;  // reference columns referenceLeft .. + referenceWidth - 1
  size_t rowBytes = 0;         // scratch rows: the pattern's stride or more

  Layout(const PitchQuantities& q, const Bitmap& pattern) {
    barsWidth = std::max(0, std::min(q.regionW, pattern.Width() - q.labelW));
    referenceWidth = std::max(0, std::min(q.referenceRight, pattern.Width()) - q.referenceLeft);
    if (q.referenceSourceW <= 0) referenceWidth = 0;
    rowBytes = std::max({pattern.Stride(), RowBytes(int64_t(q.labelW) + q.regionW),
                         RowBytes(int64_t(q.referenceRight))});
  }
};

// Row `row`'s bars: strip columns 0 .. srcW - 1 onto columns labelW .. labelW + regionW - 1
// of a white row.
std::vector<uint8_t> BarRow(const PitchQuantities& q, const PitchRow& row, const BarStrip& strip,
                            const Layout& layout) {
  std::vector<uint8_t> bars(layout.rowBytes, 0xFF);
  StretchRowBits(strip.ScanLine(0), 0, MapAxis(int32_t(row.srcW), q.regionW), bars.data(),
                 q.labelW);
  return bars;
}

// The reference strip, pattern row by pattern row: strip columns 0 .. referenceSourceW - 1
// of all strip rows stretched onto columns referenceLeft .. referenceRight - 1 over the
// whole pattern height.
class ReferenceRows {
 public:
  ReferenceRows(const PitchQuantities& q, const BarStrip& strip, int32_t patternHeight,
                const Layout& layout)
      : q_(q), strip_(strip), sourceBytes_(RowBytes(q.referenceSourceW)),
        row_(layout.rowBytes, 0xFF), combined_(sourceBytes_), previous_(sourceBytes_) {
    if (layout.referenceWidth > 0) {
      columns_ = MapAxis(q.referenceSourceW, q.referenceRight - q.referenceLeft);
      rows_ = MapAxis(q.rowH, patternHeight);
    }
  }

  // The stretched row for pattern row y, at its final bit positions; true when it differs
  // from the one of the previous call.
  bool Make(int32_t y) {
    const int32_t first = rows_.first[size_t(y)];
    std::memcpy(combined_.data(), strip_.ScanLine(first), sourceBytes_);
    for (int32_t k = 1; k < rows_.count[size_t(y)]; ++k)
      AndRow(strip_.ScanLine(first + k), combined_.data(), sourceBytes_);
    if (made_ && combined_ == previous_) return false;
    StretchRowBits(combined_.data(), 0, columns_, row_.data(), q_.referenceLeft);
    previous_.swap(combined_);
    made_ = true;
    return true;
  }
  const uint8_t* Row() const { return row_.data(); }

 private:
  const PitchQuantities& q_;
  const BarStrip& strip_;
  size_t sourceBytes_;
  AxisMap columns_, rows_;
  std::vector<uint8_t> row_, combined_, previous_;
  bool made_ = false;
};

// The bars and the reference strip of every pattern row. Each row is first written once
// with both; the labels and separators, drawn afterwards, then get back over them what the
// drawing order (label, bars and separator of each row in turn, the reference strip last)
// puts over a label or separator: the bars of its own and later rows, and the reference.
class RowContent {
 public:
  RowContent(const PitchQuantities& q, const BarStrip& strip, const Bitmap& pattern)
      : q_(q), strip_(strip), layout_(q, pattern),
        reference_(q, strip, pattern.Height(), layout_), bars_(q.rows.size()) {}

  // The row whose bar copy covers pattern row y, or -1.
  int64_t BandOf(int32_t y) const {
    const int64_t i = y / q_.rowH;
    return i < int64_t(q_.rows.size()) && y - i * q_.rowH < q_.rowH - 40 ? i : -1;
  }

  void WriteAll(Bitmap& pattern) {
    std::vector<uint8_t> row(layout_.rowBytes, 0xFF);
    const std::vector<uint8_t> white(layout_.rowBytes, 0xFF);
    int64_t band = -1;
    for (int32_t y = 0; y < pattern.Height(); ++y) {
      const int64_t wanted = BandOf(y);
      if (wanted != band) {
        CopyRowBits(wanted >= 0 ? Bars(wanted) : white.data(), row.data(), q_.labelW,
                    layout_.barsWidth);
        band = wanted;
      }
      if (layout_.referenceWidth > 0 && reference_.Make(y))
        CopyRowBits(reference_.Row(), row.data(), q_.referenceLeft, layout_.referenceWidth);
      StoreRow(pattern.ScanLine(y), row.data(), pattern.Stride());
    }
    FinishRowStores();
  }

  // Rows top .. bottom - 1 after something of row `from` was drawn over them.
  void Restore(Bitmap& pattern, int64_t top, int64_t bottom, int64_t from) {
    for (int64_t y = std::max<int64_t>(top, 0); y < std::min<int64_t>(bottom, pattern.Height());
         ++y) {
      uint8_t* row = pattern.ScanLine(int32_t(y));
      const int64_t band = BandOf(int32_t(y));
      if (band >= from) CopyRowBits(Bars(band), row, q_.labelW, layout_.barsWidth);
      if (layout_.referenceWidth > 0) {
        reference_.Make(int32_t(y));
        CopyRowBits(reference_.Row(), row, q_.referenceLeft, layout_.referenceWidth);
      }
    }
  }

 private:
  const uint8_t* Bars(int64_t band) {
    std::vector<uint8_t>& bars = bars_[size_t(band)];
    if (bars.empty()) bars = BarRow(q_, q_.rows[size_t(band)], strip_, layout_);
    return bars.data();
  }

  const PitchQuantities& q_;
  const BarStrip& strip_;
  Layout layout_;
  ReferenceRows reference_;
  std::vector<std::vector<uint8_t>> bars_;  // each row's stretched bars, made once
};

}  // namespace

void DrawPitchPattern(const PitchQuantities& q, Bitmap& pattern) {
  const BarStrip strip(q);
  RowContent content(q, strip, pattern);
  content.WriteAll(pattern);

  Canvas canvas(pattern);
  canvas.font.size = q.fontSize;
  const int32_t textHeight = q.rows.empty() ? 0 : canvas.TextHeight(q.rows.front().label);
  for (size_t k = 0; k < q.rows.size(); ++k) {
    const PitchRow& row = q.rows[k];
    const int64_t textTop = int64_t(row.top) + q.textDY;
    canvas.TextOut(q.textX, int32_t(textTop), row.label);
    // The label's cell reaches no bars nor the reference strip when it ends left of the bar
    // region, as it does for every label the label column was made for.
    if (int64_t(q.textX) + canvas.TextWidth(row.label) > q.labelW)
      content.Restore(pattern, textTop, textTop + textHeight, int64_t(k));
    // The separator; its second line is the next row's first, whose bars come back over it.
    canvas.Rectangle(Rect{0, row.top + q.rowH - 1, q.regionW, row.top + q.rowH + 1});
    content.Restore(pattern, int64_t(row.top) + q.rowH, int64_t(row.top) + q.rowH + 1,
                    int64_t(k) + 1);
  }
}

PitchQuantities RenderPitchPattern(PitchPatternState& state, int32_t dpi, int32_t widthCm,
                                   int32_t heightCm, Fixed4 lensPitch, int32_t step,
                                   int32_t rows) {
  PitchQuantities q = ComputePitchQuantities(dpi, widthCm, heightCm, lensPitch, step, rows);
  // A pattern of the same size is drawn over in place: every dot is written again, and the
  // memory of a large picture is not given back and faulted in anew.
  std::optional<Bitmap>& picture = state.PatternPicture;
  const bool reuse = picture && picture->Width() == q.PW && picture->Height() == q.PH &&
                     picture->Format() == PixelFormat::Bits1 &&
                     picture->PaletteEntry(0) == clBlack && picture->PaletteEntry(1) == clWhite;
  if (!reuse) {
    picture.reset();
    // Left unfilled: the drawing writes every row.
    picture = Bitmap::Uninitialized(q.PW, q.PH, PixelFormat::Bits1);
  }
  try {
    DrawPitchPattern(q, *picture);
  } catch (...) {
    picture.reset();
    throw;
  }
  state.PatternDpi = dpi;
  return q;
}

Bitmap PitchPreview(const Bitmap& pattern, int32_t dpi) {
  if (dpi == 0) {
    if (pattern.Width() == 0 || pattern.Height() == 0) throw EInvalidOp();
    throw EZeroDivide();
  }
  const long double width = std::trunc(pattern.Width() / (long double)dpi * 100);
  const long double height = std::trunc(pattern.Height() / (long double)dpi * 100);
  if (width > 1e9L || height > 1e9L) throw Exception("The preview is too large");
  Bitmap preview(int32_t(width), int32_t(height), PixelFormat::Bits1);
  if (preview.Empty() || pattern.Empty()) return preview;

  const AxisMap columns = MapAxis(pattern.Width(), preview.Width());
  const AxisMap rows = MapAxis(pattern.Height(), preview.Height());
  const size_t bytes = pattern.Stride();
  std::vector<uint8_t> combined(bytes), previous(bytes);
  for (int32_t y = 0; y < preview.Height(); ++y) {
    const int32_t first = rows.first[size_t(y)];
    std::memcpy(combined.data(), pattern.ScanLine(first), bytes);
    for (int32_t k = 1; k < rows.count[size_t(y)]; ++k)
      AndRow(pattern.ScanLine(first + k), combined.data(), bytes);
    if (y > 0 && combined == previous) {
      std::memcpy(preview.ScanLine(y), preview.ScanLine(y - 1), preview.Stride());
      continue;
    }
    StretchRowBits(combined.data(), 0, columns, preview.ScanLine(y), 0);
    previous.swap(combined);
  }
  return preview;
}
