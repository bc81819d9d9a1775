#include "platform/graphics/raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

namespace raster {

namespace {

int Distance2(TColor a, TColor b) {
  auto d = [](int p, int q) { return (p - q) * (p - q); };
  return d(RedOf(a), RedOf(b)) + d(GreenOf(a), GreenOf(b)) + d(BlueOf(a), BlueOf(b));
}

int Luma(TColor c) { return 299 * RedOf(c) + 587 * GreenOf(c) + 114 * BlueOf(c); }

// floor(a / b) and ceil(a / b) for b > 0.
template <typename T>
T FloorDiv(T a, T b) {
  T q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}
template <typename T>
T CeilDiv(T a, T b) {
  T q = a / b;
  return (a % b != 0 && a > 0) ? q + 1 : q;
}

inline void SetBit(uint8_t* row, int64_t x, bool on) {
  const uint8_t mask = uint8_t(0x80u >> (x & 7));
  if (on)
    row[x >> 3] |= mask;
  else
    row[x >> 3] &= uint8_t(~mask);
}
inline bool GetBit(const uint8_t* row, int64_t x) { return (row[x >> 3] >> (7 - (x & 7))) & 1; }

// Bits x0..x1 - 1 of `src` into the same positions of `dst`.
void CopyBitsAligned(uint8_t* dst, const uint8_t* src, int64_t x0, int64_t x1) {
  if (x0 >= x1) return;
  const int64_t b0 = x0 >> 3, b1 = (x1 - 1) >> 3;
  const uint8_t headMask = uint8_t(0xFFu >> (x0 & 7));
  const uint8_t tailMask = uint8_t(0xFFu << (7 - ((x1 - 1) & 7)));
  if (b0 == b1) {
    const uint8_t m = headMask & tailMask;
    dst[b0] = uint8_t((dst[b0] & ~m) | (src[b0] & m));
    return;
  }
  dst[b0] = uint8_t((dst[b0] & ~headMask) | (src[b0] & headMask));
  if (b1 > b0 + 1) std::memcpy(dst + b0 + 1, src + b0 + 1, size_t(b1 - b0 - 1));
  dst[b1] = uint8_t((dst[b1] & ~tailMask) | (src[b1] & tailMask));
}

// Eight bits starting at bit `pos` of `src`; `src` must have one readable byte beyond.
inline uint8_t BitsAt(const uint8_t* src, int64_t pos) {
  const int64_t byte = pos >> 3;
  const int shift = int(pos & 7);
  if (shift == 0) return src[byte];
  return uint8_t((src[byte] << shift) | (src[byte + 1] >> (8 - shift)));
}

void Fill24(uint8_t* p, int64_t count, uint8_t b, uint8_t g, uint8_t r) {
  if (count <= 0) return;
  if (b == g && g == r) {
    std::memset(p, b, size_t(count) * 3);
    return;
  }
  p[0] = b;
  p[1] = g;
  p[2] = r;
  size_t done = 3;
  const size_t total = size_t(count) * 3;
  while (done < total) {
    const size_t n = std::min(done, total - done);
    std::memcpy(p + done, p, n);
    done += n;
  }
}

// --- one-pixel lines -------------------------------------------------------------------

void PlotClipped(Bitmap& bm, int64_t x, int64_t y, const Ink& ink) {
  if (x < 0 || y < 0 || x >= bm.Width() || y >= bm.Height()) return;
  uint8_t* row = bm.ScanLine(int32_t(y));
  if (bm.Format() == PixelFormat::Bits1) {
    SetBit(row, x, ink.bit);
  } else {
    row[3 * x] = ink.b;
    row[3 * x + 1] = ink.g;
    row[3 * x + 2] = ink.r;
  }
}

// From (x0, y0) towards (x1, y1), the end pixel left out. Steps are taken along the major
// axis; the minor coordinate of step k is y0 + round(k * dy / dx) (halves away from the
// start), computed in closed form so that only the steps inside the bitmap are visited,
// however far outside the line's ends lie.
void ThinLine(Bitmap& bm, int64_t x0, int64_t y0, int64_t x1, int64_t y1, const Ink& ink) {
  const int64_t dx = x1 - x0, dy = y1 - y0;
  const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const int64_t n = std::max(adx, ady);
  if (n == 0) return;
  const bool xMajor = adx >= ady;
  const int64_t major0 = xMajor ? x0 : y0;
  const int64_t majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int64_t minor0 = xMajor ? y0 : x0;
  const int64_t minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const int64_t aMinor = xMajor ? ady : adx;
  const int64_t limit = xMajor ? bm.Width() : bm.Height();
  // Steps k with 0 <= major0 + k * majorStep < limit.
  int64_t kFirst, kLast;
  if (majorStep > 0) {
    kFirst = -major0;
    kLast = limit - 1 - major0;
  } else {
    kFirst = major0 - (limit - 1);
    kLast = major0;
  }
  kFirst = std::max<int64_t>(kFirst, 0);
  kLast = std::min<int64_t>(kLast, n - 1);
  for (int64_t k = kFirst; k <= kLast; ++k) {
    const int64_t major = major0 + k * majorStep;
    const int64_t minor = minor0 + minorStep * ((2 * k * aMinor + n) / (2 * n));
    if (xMajor)
      PlotClipped(bm, major, minor, ink);
    else
      PlotClipped(bm, minor, major, ink);
  }
}

// --- stretching ------------------------------------------------------------------------

// For each visible destination pixel k of an axis: the nearest source pixel pick[k] and
// the source pixels [lo[k], hi[k]) that map onto it, relative to the source rectangle.
struct AxisMap {
  std::vector<int64_t> pick, lo, hi;
};

AxisMap BuildAxis(int64_t visibleFrom, int64_t count, int64_t n, int64_t m) {
  AxisMap map;
  map.pick.resize(size_t(count));
  map.lo.resize(size_t(count));
  map.hi.resize(size_t(count));
  if (n == m) {  // one to one
    for (int64_t k = 0; k < count; ++k) {
      map.pick[size_t(k)] = map.lo[size_t(k)] = visibleFrom + k;
      map.hi[size_t(k)] = visibleFrom + k + 1;
    }
    return map;
  }
  // Products of sizes below 2^30 fit 64 bits; only absurd rectangles need 128.
  const bool small = n < (int64_t(1) << 30) && m < (int64_t(1) << 30) &&
                     visibleFrom + count < (int64_t(1) << 30) && visibleFrom >= 0;
  auto nearest = [&](int64_t i) {
    return small ? (2 * i + 1) * m / (2 * n) : int64_t((__int128(2 * i + 1) * m) / (__int128(2) * n));
  };
  // Source pixel s belongs to destination pixel floor((2s + 1) n / (2m)) when shrinking, so
  // destination pixel i starts at the smallest s with (2s + 1) n >= 2 i m.
  auto start = [&](int64_t i) {
    return small ? std::max<int64_t>(0, CeilDiv<int64_t>(2 * i * m - n, 2 * n))
                 : int64_t(std::max<__int128>(0, CeilDiv<__int128>(__int128(2) * i * m - n, __int128(2) * n)));
  };
  for (int64_t k = 0; k < count; ++k) {
    const int64_t i = visibleFrom + k;
    map.pick[size_t(k)] = nearest(i);
    if (n > m) {
      // Enlarged: the nearest pixel alone.
      map.lo[size_t(k)] = map.pick[size_t(k)];
      map.hi[size_t(k)] = map.pick[size_t(k)] + 1;
    } else {
      map.lo[size_t(k)] = k > 0 ? map.hi[size_t(k) - 1] : start(i);
      map.hi[size_t(k)] = start(i + 1);
    }
  }
  return map;
}

// A row of source pixels turned into bits of the target's table.
void SourceRowAsBits(const Bitmap& source, int32_t y, const Bitmap& target, const bool map[2],
                     uint8_t* out) {
  const uint8_t* row = source.ScanLine(y);
  const size_t bytes = Bitmap::StrideFor(source.Width(), PixelFormat::Bits1);
  if (source.Format() == PixelFormat::Bits1) {
    if (!map[0] && map[1])
      std::memcpy(out, row, bytes);
    else if (map[0] && !map[1])
      for (size_t i = 0; i < bytes; ++i) out[i] = uint8_t(~row[i]);
    else
      std::memset(out, map[0] ? 0xFF : 0x00, bytes);
    return;
  }
  std::memset(out, 0, bytes);
  for (int32_t x = 0; x < source.Width(); ++x) {
    const TColor c = RGBColor(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    if (NearestBit(target, c)) out[x >> 3] |= uint8_t(0x80u >> (x & 7));
  }
}

struct StretchJob {
  Bitmap& target;
  const Bitmap& source;
  int64_t sl, st;              // source rectangle's corner
  int64_t vx0, vx1, vy0, vy1;  // visible destination pixels
  AxisMap cols, rows;
  bool columnsInside;  // every visible column has a source pixel
};

void StretchOnto1Bit(const StretchJob& job) {
  Bitmap& target = job.target;
  const Bitmap& source = job.source;
  // "Black" is the darker entry of the target's table; combining rows or columns keeps a
  // bit of that value wherever one is present.
  const bool darkBit = Luma(target.PaletteEntry(1)) < Luma(target.PaletteEntry(0));
  bool map[2] = {false, true};
  if (source.Format() == PixelFormat::Bits1) {
    map[0] = NearestBit(target, source.PaletteEntry(0));
    map[1] = NearestBit(target, source.PaletteEntry(1));
  }
  const size_t srcBytes = Bitmap::StrideFor(source.Width(), PixelFormat::Bits1) + 1;
  std::vector<uint8_t> combined(srcBytes, 0), scratch(srcBytes, 0), previous(srcBytes, 0);
  std::vector<uint8_t> out(target.Stride() + 1, 0);
  bool havePrevious = false;
  const int64_t srcW = source.Width(), srcH = source.Height();
  // One to one across: a shifted copy, eight bits at a time.
  const bool identity = job.columnsInside && job.cols.pick.size() > 0 &&
                        job.cols.pick.back() - job.cols.pick.front() ==
                            int64_t(job.cols.pick.size()) - 1 &&
                        job.cols.hi.back() - job.cols.lo.front() == int64_t(job.cols.pick.size());
  const int64_t shift = job.sl + (job.cols.pick.empty() ? 0 : job.cols.pick.front()) - job.vx0;

  for (int64_t k = 0; k < job.vy1 - job.vy0; ++k) {
    const int64_t y = job.vy0 + k;
    const int64_t ra = std::max<int64_t>(job.st + job.rows.lo[size_t(k)], 0);
    const int64_t rb = std::min<int64_t>(job.st + job.rows.hi[size_t(k)], srcH);
    if (ra >= rb) continue;
    SourceRowAsBits(source, int32_t(ra), target, map, combined.data());
    for (int64_t r = ra + 1; r < rb; ++r) {
      SourceRowAsBits(source, int32_t(r), target, map, scratch.data());
      if (darkBit)
        for (size_t i = 0; i + 1 < srcBytes; ++i) combined[i] |= scratch[i];
      else
        for (size_t i = 0; i + 1 < srcBytes; ++i) combined[i] &= scratch[i];
    }
    uint8_t* dst = target.ScanLine(int32_t(y));
    // Rows of a pattern repeat: a row whose source bits equal the last one's gives the
    // same destination bits, which are still in `out`.
    const bool same = job.columnsInside && havePrevious &&
                      std::memcmp(combined.data(), previous.data(), srcBytes) == 0;
    if (!same) {
      const uint8_t* bits = combined.data();
      if (identity) {
        int64_t x = job.vx0;
        for (; x < job.vx1 && (x & 7); ++x) SetBit(out.data(), x, GetBit(bits, x + shift));
        for (; x + 8 <= job.vx1; x += 8) out[size_t(x >> 3)] = BitsAt(bits, x + shift);
        for (; x < job.vx1; ++x) SetBit(out.data(), x, GetBit(bits, x + shift));
      } else {
        for (int64_t c = 0; c < job.vx1 - job.vx0; ++c) {
          const int64_t x = job.vx0 + c;
          const int64_t a = std::max<int64_t>(job.sl + job.cols.lo[size_t(c)], 0);
          const int64_t b = std::min<int64_t>(job.sl + job.cols.hi[size_t(c)], srcW);
          if (a >= b) {
            SetBit(out.data(), x, GetBit(dst, x));  // no source pixel: the target stays
            continue;
          }
          bool bit = GetBit(bits, a);
          for (int64_t s = a + 1; s < b && bit != darkBit; ++s)
            if (GetBit(bits, s) == darkBit) bit = darkBit;
          SetBit(out.data(), x, bit);
        }
      }
      std::swap(previous, combined);
      havePrevious = true;
    }
    CopyBitsAligned(dst, out.data(), job.vx0, job.vx1);
  }
}

void StretchOnto24Bit(const StretchJob& job) {
  Bitmap& target = job.target;
  const Bitmap& source = job.source;
  const int64_t srcW = source.Width(), srcH = source.Height();
  const bool oneBit = source.Format() == PixelFormat::Bits1;
  const int64_t count = job.vx1 - job.vx0;
  const int64_t sx0 = job.sl + job.cols.pick.front();
  const bool contiguous = !oneBit && job.columnsInside &&
                          job.cols.pick.back() - job.cols.pick.front() == count - 1;
  uint8_t entry[2][3];
  for (int e = 0; e < 2; ++e) {
    const TColor c = source.PaletteEntry(e);
    entry[e][0] = BlueOf(c), entry[e][1] = GreenOf(c), entry[e][2] = RedOf(c);
  }
  int64_t previousRow = -1, previousY = -1;
  for (int64_t k = 0; k < job.vy1 - job.vy0; ++k) {
    const int64_t sy = job.st + job.rows.pick[size_t(k)];
    if (sy < 0 || sy >= srcH) continue;
    const int64_t y = job.vy0 + k;
    uint8_t* dst = target.ScanLine(int32_t(y)) + 3 * job.vx0;
    if (sy == previousRow && job.columnsInside) {
      // An enlarged row repeats the row above it.
      std::memcpy(dst, target.ScanLine(int32_t(previousY)) + 3 * job.vx0, size_t(3 * count));
      previousY = y;
      continue;
    }
    const uint8_t* src = source.ScanLine(int32_t(sy));
    if (contiguous) {
      std::memcpy(dst, src + 3 * sx0, size_t(3 * count));
    } else {
      for (int64_t c = 0; c < count; ++c) {
        const int64_t sx = job.sl + job.cols.pick[size_t(c)];
        if (sx < 0 || sx >= srcW) continue;
        const uint8_t* p = oneBit ? entry[GetBit(src, sx)] : src + 3 * sx;
        uint8_t* q = dst + 3 * c;
        q[0] = p[0];
        q[1] = p[1];
        q[2] = p[2];
      }
    }
    previousRow = sy;
    previousY = y;
  }
}

// --- lines followed down the rows ----------------------------------------------------

using Wide = __int128;

// floor(n / d) and ceil(n / d) for d > 0, in 64 bits whenever both fit.
inline Wide FloorQ(Wide n, Wide d) {
  if (n == Wide(int64_t(n)) && d == Wide(int64_t(d)))
    return FloorDiv<int64_t>(int64_t(n), int64_t(d));
  return FloorDiv<Wide>(n, d);
}
inline Wide CeilQ(Wide n, Wide d) {
  if (n == Wide(int64_t(n)) && d == Wide(int64_t(d)))
    return CeilDiv<int64_t>(int64_t(n), int64_t(d));
  return CeilDiv<Wide>(n, d);
}

inline int64_t ClampTo(Wide v, int64_t lo, int64_t hi) {
  return v < lo ? lo : v > hi ? hi : int64_t(v);
}

// floor(sqrt(v)) for 0 <= v < 2^126.
Wide ISqrt(Wide v) {
  if (v <= 0) return 0;
  if (v < (Wide(1) << 52)) {
    const int64_t n = int64_t(v);
    int64_t s = int64_t(std::sqrt(double(n)));
    while (s > 0 && s * s > n) --s;
    while ((s + 1) * (s + 1) <= n) ++s;
    return s;
  }
  Wide s = Wide(std::sqrt(static_cast<long double>(v)));
  while (s > 0 && s * s > v) --s;
  while ((s + 1) * (s + 1) <= v) ++s;
  return s;
}

// Lines followed down the rows by the columns where they meet a row,
// ceil((a * y + b[k]) / d) with d > 0 for k < K (K lines of one slope taken together),
// clamped into [lo, hi]. A line is visited only on the rows where a clamped column changes.
template <size_t K>
class ColumnTracks {
 public:
  using Columns = std::array<int32_t, K>;

  ColumnTracks(int64_t firstRow, int64_t endRow, int64_t lo, int64_t hi)
      : firstRow_(firstRow), endRow_(endRow), lo_(lo), hi_(hi),
        rowHeads_(size_t(std::max<int64_t>(endRow - firstRow, 0)), -1) {}

  void Reserve(size_t lines) { lines_.reserve(lines); }
  int64_t Lo() const { return lo_; }

  // A line that takes part on rows from..to - 1.
  void Add(Wide a, const std::array<Wide, K>& b, Wide d, int64_t from, int64_t to) {
    from = std::max(from, firstRow_);
    to = std::min(to, endRow_);
    if (from >= to) return;
    Line line{};
    line.to = int32_t(to);
    line.next = -1;
    // Rows, columns and their products with these stay below 2^63.
    bool narrow = a > -kNarrow && a < kNarrow && d < kNarrow;
    for (const Wide& v : b) narrow = narrow && v > -(kNarrow << 29) && v < (kNarrow << 29);
    if (narrow) {
      line.a = int64_t(a), line.d = int64_t(d);
      for (size_t k = 0; k < K; ++k) line.b[k] = int64_t(b[k]);
    } else {
      line.wide = true;
      line.a = int64_t(wide_.size());
      wide_.push_back({a, d, b});
    }
    lines_.push_back(line);
    Schedule(int32_t(lines_.size() - 1), from);
  }

  // The changes on row y, rows taken in increasing order: move(from, to) with the columns
  // before and after, from = nullptr when the line starts there and to = nullptr when it
  // ends there.
  template <typename Move>
  void Advance(int64_t y, Move&& move) {
    if (y < firstRow_ || y >= endRow_) return;
    int32_t i = rowHeads_[size_t(y - firstRow_)];
    rowHeads_[size_t(y - firstRow_)] = -1;
    while (i >= 0) {
      Line& l = lines_[size_t(i)];
      const int32_t next = l.next;
      if (y >= l.to) {
        move(&l.columns, static_cast<const Columns*>(nullptr));
      } else {
        Columns c;
        int64_t change = INT64_MAX;
        for (size_t k = 0; k < K; ++k) {
          int64_t column, at;
          if (l.wide) {
            const WideLine& w = wide_[size_t(l.a)];
            column = ClampTo(CeilQ(w.a * y + w.b[k], w.d), lo_, hi_);
            at = NextChange<Wide>(w.a, w.b[k], w.d, column, y);
          } else {
            column = ClampTo(CeilDiv<int64_t>(l.a * y + l.b[k], l.d), lo_, hi_);
            at = NextChange<int64_t>(l.a, l.b[k], l.d, column, y);
          }
          c[k] = int32_t(column);
          change = std::min(change, at);
        }
        move(l.started ? &l.columns : nullptr, &c);
        l.columns = c;
        l.started = true;
        Schedule(i, std::min<int64_t>(change, l.to));
      }
      i = next;
    }
  }

 private:
  static constexpr Wide kNarrow = Wide(1) << 31;

  struct Line {
    int64_t a, d;  // for a wide line, a is its place in wide_
    std::array<int64_t, K> b;
    Columns columns;
    int32_t to, next;
    bool started, wide;
  };
  struct WideLine {
    Wide a, d;
    std::array<Wide, K> b;
  };

  // The first row after y where the clamped column differs from c, the one of row y;
  // INT64_MAX when none comes before the last row.
  template <typename I>
  int64_t NextChange(I a, I b, I d, int64_t c, int64_t y) const {
    I row;
    if (a > 0) {
      if (c >= hi_) return INT64_MAX;
      // The column exceeds c once a * y' + b > c * d.
      row = FloorDiv<I>(I(c) * d - b, a) + 1;
    } else if (a < 0) {
      if (c <= lo_) return INT64_MAX;
      // The column falls below c once a * y' + b <= (c - 1) * d.
      row = CeilDiv<I>(b - I(c - 1) * d, -a);
    } else {
      return INT64_MAX;
    }
    return row >= endRow_ ? INT64_MAX : std::max<int64_t>(int64_t(row), y + 1);
  }

  void Schedule(int32_t index, int64_t row) {
    if (row >= endRow_) return;
    int32_t& head = rowHeads_[size_t(row - firstRow_)];
    lines_[size_t(index)].next = head;
    head = index;
  }

  int64_t firstRow_, endRow_, lo_, hi_;
  std::vector<Line> lines_;
  std::vector<WideLine> wide_;
  std::vector<int32_t> rowHeads_;  // per row, the first line to visit there; -1 for none
};

// Bits of a row of columns, with their set bits listed in order.
struct ColumnBits {
  std::vector<uint64_t> words;
  void Resize(int64_t columns) { words.assign(size_t((columns + 63) / 64), 0); }
  // The bit's new value.
  bool Flip(int64_t c) {
    uint64_t& word = words[size_t(c >> 6)];
    word ^= uint64_t(1) << (c & 63);
    return (word >> (c & 63)) & 1;
  }
  // Bits a..b - 1 set.
  void SetRange(int64_t a, int64_t b) {
    for (int64_t w = a >> 6; w <= (b - 1) >> 6; ++w) {
      const int64_t from = std::max(a - w * 64, int64_t(0)), to = std::min(b - w * 64, int64_t(64));
      const uint64_t upper = to == 64 ? ~uint64_t(0) : (uint64_t(1) << to) - 1;
      words[size_t(w)] |= upper & (~uint64_t(0) << from);
    }
  }
  // The runs of set bits, as the columns lo + (their first bit) and lo + (the bit after
  // their last) in turn into `out`, which has room for them all; how many were written.
  // A run reaching the last bit ends at `hi`.
  size_t Runs(int64_t lo, int64_t hi, int32_t* out) const {
    size_t count = 0;
    uint64_t carry = 0;  // the bit before the word
    for (size_t w = 0; w < words.size(); ++w) {
      const uint64_t bits = words[w];
      for (uint64_t edges = bits ^ ((bits << 1) | carry); edges != 0; edges &= edges - 1)
        out[count++] = int32_t(lo + int64_t(w) * 64 + __builtin_ctzll(edges));
      carry = bits >> 63;
    }
    if (count % 2 != 0) out[count++] = int32_t(hi);
    return count;
  }
  template <typename Each>
  void ForEach(Each&& each) const {
    for (size_t w = 0; w < words.size(); ++w)
      for (uint64_t bits = words[w]; bits != 0; bits &= bits - 1)
        each(int64_t(w) * 64 + __builtin_ctzll(bits));
  }
};

}  // namespace

bool NearestBit(const Bitmap& bm, TColor color) {
  return Distance2(color, bm.PaletteEntry(1)) <= Distance2(color, bm.PaletteEntry(0));
}

Ink Resolve(const Bitmap& bm, TColor color) {
  Ink ink;
  ink.b = BlueOf(color);
  ink.g = GreenOf(color);
  ink.r = RedOf(color);
  ink.bit = NearestBit(bm, color);
  return ink;
}

void PaintSpan(Bitmap& bm, int32_t y, int32_t x0, int32_t x1, const Ink& ink) {
  if (x0 >= x1) return;
  uint8_t* row = bm.ScanLine(y);
  if (bm.Format() == PixelFormat::Bits24) {
    Fill24(row + 3 * int64_t(x0), x1 - x0, ink.b, ink.g, ink.r);
    return;
  }
  const int64_t b0 = x0 >> 3, b1 = (x1 - 1) >> 3;
  const uint8_t headMask = uint8_t(0xFFu >> (x0 & 7));
  const uint8_t tailMask = uint8_t(0xFFu << (7 - ((x1 - 1) & 7)));
  const uint8_t value = ink.bit ? 0xFF : 0x00;
  if (b0 == b1) {
    const uint8_t m = headMask & tailMask;
    row[b0] = uint8_t((row[b0] & ~m) | (value & m));
    return;
  }
  row[b0] = uint8_t((row[b0] & ~headMask) | (value & headMask));
  if (b1 > b0 + 1) std::memset(row + b0 + 1, value, size_t(b1 - b0 - 1));
  row[b1] = uint8_t((row[b1] & ~tailMask) | (value & tailMask));
}

bool IsHatchPixel(int32_t x, int32_t y) {
  return ((int64_t(x) - y) & 7) == 0 || ((int64_t(x) + y) & 7) == 7;
}

void HatchSpan(Bitmap& bm, int32_t y, int32_t x0, int32_t x1, const Ink& ink) {
  uint8_t* row = bm.ScanLine(y);
  const bool oneBit = bm.Format() == PixelFormat::Bits1;
  // The two line families meet row y at x = y (mod 8) and x = 7 - y (mod 8).
  for (int64_t phase : {int64_t(y) & 7, (7 - int64_t(y)) & 7}) {
    int64_t x = x0 + ((phase - x0) & 7);
    for (; x < x1; x += 8) {
      if (oneBit) {
        SetBit(row, x, ink.bit);
      } else {
        row[3 * x] = ink.b;
        row[3 * x + 1] = ink.g;
        row[3 * x + 2] = ink.r;
      }
    }
  }
}

void CopySpan(Bitmap& bm, int32_t y, int32_t from, int32_t x0, int32_t x1) {
  if (x0 >= x1 || y == from) return;
  if (bm.Format() == PixelFormat::Bits24)
    std::memcpy(bm.ScanLine(y) + 3 * int64_t(x0), bm.ScanLine(from) + 3 * int64_t(x0), size_t(3 * (int64_t(x1) - x0)));
  else
    CopyBitsAligned(bm.ScanLine(y), bm.ScanLine(from), x0, x1);
}

struct EvenOddRows::State {
  int64_t row = 0, endRow = 0, width = 0;
  ColumnTracks<1> tracks{0, 0, 0, 0};
  ColumnBits parity;  // bit c: an odd number of crossings at column tracks.lo + c
  int64_t odd = 0;    // the set bits
  std::vector<int32_t> bounds;
};

EvenOddRows::EvenOddRows(int32_t width, int32_t height, std::span<const Point> points)
    : state_(std::make_unique<State>()) {
  State& s = *state_;
  const size_t n = points.size();
  if (n < 3 || width <= 0 || height <= 0) return;
  int64_t minX = INT64_MAX, maxX = INT64_MIN, top = INT64_MAX, bottom = INT64_MIN;
  for (size_t i = 0; i < n; ++i) {
    const Point a = points[i], b = points[(i + 1) % n];
    minX = std::min<int64_t>(minX, a.x);
    maxX = std::max<int64_t>(maxX, a.x);
    if (a.y == b.y) continue;
    top = std::min<int64_t>(top, std::min(a.y, b.y));
    bottom = std::max<int64_t>(bottom, std::max(a.y, b.y));
  }
  const int64_t first = std::max<int64_t>(top, 0), end = std::min<int64_t>(bottom, height);
  if (first >= end) return;
  s.row = first;
  s.endRow = end;
  s.width = width;
  // A crossing at or left of column 0 starts a span at 0; one at or right of the last
  // column ends it there.
  const int64_t lo = std::clamp<int64_t>(minX, 0, width), hi = std::clamp<int64_t>(maxX, 0, width);
  s.tracks = ColumnTracks<1>(first, end, lo, hi);
  s.parity.Resize(hi - lo + 1);
  s.tracks.Reserve(n);
  for (size_t i = 0; i < n; ++i) {
    Point a = points[i], b = points[(i + 1) % n];
    if (a.y == b.y) continue;
    if (a.y > b.y) std::swap(a, b);
    // Row y meets the edge at x = x0 + (y - y0) dx / dy; its first pixel at or right of
    // that is ceil(x).
    const Wide dx = Wide(b.x) - a.x, dy = Wide(b.y) - a.y;
    s.tracks.Add(dx, {Wide(a.x) * dy - Wide(a.y) * dx}, dy, a.y, b.y);
  }
}

EvenOddRows::~EvenOddRows() = default;
EvenOddRows::EvenOddRows(EvenOddRows&&) noexcept = default;
EvenOddRows& EvenOddRows::operator=(EvenOddRows&&) noexcept = default;

void EvenOddRows::Next(int32_t end, const RowSpans& row) {
  State& s = *state_;
  const int64_t lo = s.tracks.Lo();
  auto flip = [&](int64_t c) {
    if (c >= s.width) return;
    s.odd += s.parity.Flip(c - lo) ? 1 : -1;
  };
  for (; s.row < std::min<int64_t>(end, s.endRow); ++s.row) {
    s.tracks.Advance(s.row, [&](const auto* from, const auto* to) {
      if (from) flip((*from)[0]);
      if (to) flip((*to)[0]);
    });
    if (s.odd == 0) continue;
    // A pixel is inside where an odd number of crossings lie at or left of it.
    s.bounds.clear();
    s.parity.ForEach([&](int64_t c) { s.bounds.push_back(int32_t(lo + c)); });
    if (s.bounds.size() % 2 != 0) s.bounds.push_back(int32_t(s.width));
    row(int32_t(s.row), s.bounds);
  }
}

// --- wide pens, row after row ------------------------------------------------------------

namespace {

// In doubled coordinates the pen's radius is its width and every sample point has integer
// coordinates (2x + e, 2y + e), e = 1 for even widths: the distance tests are exact.
struct PenSide {
  Point a, b;  // a the upper end
  int64_t k;   // floor(width * |D|), D = 2 (b - a): the reach across the side, doubled
  bool small;  // worked out in 64 bits

  // Doubled: the ends, D and its squared length.
  Wide Ax() const { return 2 * Wide(a.x); }
  Wide Ay() const { return 2 * Wide(a.y); }
  Wide Bx() const { return 2 * Wide(b.x); }
  Wide By() const { return 2 * Wide(b.y); }
  Wide Dx() const { return Bx() - Ax(); }
  Wide Dy() const { return By() - Ay(); }
  Wide Dd() const { return Dx() * Dx() + Dy() * Dy(); }
};

// Pens wider than this are drawn this wide (of the same parity), which keeps the products
// below within 128 bits; such a pen already covers every pixel within 2^28 of its path.
constexpr int64_t kWidestPen = int64_t(1) << 29;

// Sides whose doubled coordinates and pen stay below these are worked out in 64 bits:
// every product below then stays under 2^62.
constexpr int64_t kSmallSide = int64_t(1) << 28;
constexpr int64_t kSmallPen = int64_t(1) << 16;

// The pixels x of row y whose sample point lies within the pen of side s, as [x0, x1];
// x0 > x1 when none. I is the integer type the products fit in.
template <typename I>
I FloorBy(I n, I d) {
  if constexpr (std::is_same_v<I, int64_t>)
    return FloorDiv<int64_t>(n, d);
  else
    return FloorQ(n, d);
}
template <typename I>
I CeilBy(I n, I d) {
  if constexpr (std::is_same_v<I, int64_t>)
    return CeilDiv<int64_t>(n, d);
  else
    return CeilQ(n, d);
}

template <typename I>
std::pair<Wide, Wide> PenSideRow(const PenSide& side, I w, I e, int64_t y,
                                 const std::vector<int64_t>& halfChords) {
  struct Doubled {
    I ax, ay, bx, by, dx, dy, dd, k;
  } s;
  s.ax = 2 * I(side.a.x), s.ay = 2 * I(side.a.y), s.bx = 2 * I(side.b.x), s.by = 2 * I(side.b.y);
  s.dx = s.bx - s.ax, s.dy = s.by - s.ay, s.dd = s.dx * s.dx + s.dy * s.dy, s.k = I(side.k);
  const I sy = 2 * I(y) + e;
  I lo = 1, hi = 0;  // in sample coordinates sx = 2x + e
  bool any = false;
  auto add = [&](I a, I b) {
    if (a > b) return;
    lo = any ? std::min(lo, a) : a;
    hi = any ? std::max(hi, b) : b;
    any = true;
  };
  // The round ends: |sx - cx|^2 <= w^2 - (sy - cy)^2.
  for (const auto& [cx, cy] : {std::pair{s.ax, s.ay}, std::pair{s.bx, s.by}}) {
    const I d = sy - cy;
    if (d < -w || d > w) continue;
    const size_t far = size_t(d < 0 ? -d : d);
    const I h = far < halfChords.size() ? I(halfChords[far]) : I(ISqrt(w * w - d * d));
    add(cx - h, cx + h);
  }
  if (s.dd != 0) {
    // Within w of the side's line, |cross(S - A, D)| <= w |D|, and between its ends,
    // 0 <= dot(S - A, D) <= |D|^2.
    I a = INT64_MIN, b = INT64_MAX;  // the range of sx - ax
    bool inside = true;
    const I t = (sy - s.ay) * s.dx;
    if (s.dy > 0) {
      a = std::max(a, CeilBy<I>(t - s.k, s.dy));
      b = std::min(b, FloorBy<I>(t + s.k, s.dy));
    } else if (t < -s.k || t > s.k) {
      inside = false;
    }
    const I m0 = -(sy - s.ay) * s.dy, m1 = s.dd + m0;
    if (s.dx > 0) {
      a = std::max(a, CeilBy<I>(m0, s.dx));
      b = std::min(b, FloorBy<I>(m1, s.dx));
    } else if (s.dx < 0) {
      a = std::max(a, CeilBy<I>(-m1, -s.dx));
      b = std::min(b, FloorBy<I>(-m0, -s.dx));
    } else if (m0 > 0 || m1 < 0) {
      inside = false;
    }
    if (inside) add(s.ax + a, s.ax + b);
  }
  if (!any) return {1, 0};
  return {CeilBy<I>(lo - e, 2), FloorBy<I>(hi - e, 2)};
}

// The pen of width w (2 or more) along one side, every row of it worked out alone.
void PaintPenSide(Bitmap& bm, Point a, Point b, int32_t width, const Ink& ink) {
  if (a.y > b.y) std::swap(a, b);
  const int64_t pen = width > kWidestPen ? kWidestPen - (width & 1) : width;
  const Wide w = pen, e = pen % 2 == 0 ? 1 : 0;
  PenSide side{a, b, 0, false};
  side.k = int64_t(ISqrt(w * w * side.Dd()));
  auto fits = [](Wide v) { return v > -kSmallSide && v < kSmallSide; };
  side.small = fits(side.Ax()) && fits(side.Ay()) && fits(side.Bx()) && fits(side.By()) &&
               w < kSmallPen && bm.Height() < kSmallSide;
  const int64_t top = std::max<int64_t>(int64_t(CeilQ(side.Ay() - w - e, 2)), 0);
  const int64_t bottom = std::min<int64_t>(int64_t(FloorQ(side.By() + w - e, 2)), bm.Height() - 1);
  const std::vector<int64_t> noTable;
  for (int64_t y = top; y <= bottom; ++y) {
    const auto [x0, x1] = side.small ? PenSideRow<int64_t>(side, int64_t(w), int64_t(e), y, noTable)
                                     : PenSideRow<Wide>(side, w, e, y, noTable);
    const int64_t l = ClampTo(x0, 0, bm.Width()), r = ClampTo(x1 + 1, 0, bm.Width());
    if (l < r) PaintSpan(bm, int32_t(y), int32_t(l), int32_t(r), ink);
  }
}

// The most columns a side's bounds may move from one row to the next for them to be
// followed down the rows.
constexpr int64_t kColumnsARow = 4;

// Paths of up to this many sides are stroked side by side: following their bounds down the
// rows would cost more to set up than it saves.
constexpr size_t kFewSides = 4;

}  // namespace

struct PenRows::State {
  int64_t row = 0, endRow = 0, lo = 0, hi = 0;
  Wide w = 0, e = 0;
  std::vector<PenSide> sides;
  // Rows near a side's ends, where its reach is worked out row by row; in between, its
  // two bounds are followed down the rows.
  struct Ends {
    int32_t side;
    int32_t from, to;  // rows, both included
  };
  std::vector<Ends> ends;
  std::vector<int32_t> endsByRow;  // rows from `row` on: the first of `ends` starting there
  std::vector<int32_t> nextEnds;
  std::vector<int32_t> activeEnds;
  // halfChords[d] = floor(sqrt(w^2 - d^2)): the reach of a round end d sample rows away.
  std::vector<int64_t> halfChords;
  // Each side's reach away from its ends, from its first column to the one after its last.
  ColumnTracks<2> tracks{0, 0, 0, 0};
  // count[c]: the sides whose reach covers column lo + c; inked[c]: whether any does.
  std::vector<int32_t> count;
  ColumnBits inked, withEnds;
  std::vector<int32_t> bounds;

  void Cover(int64_t x0, int64_t x1, int32_t by) {
    for (int64_t c = x0 - lo; c < x1 - lo; ++c) {
      int32_t& v = count[size_t(c)];
      const bool was = v != 0;
      v += by;
      if (was != (v != 0)) inked.Flip(c);
    }
  }
  // The reach [l0, l1) become [m0, m1): only the columns between the old and the new bounds
  // change.
  void Move(int64_t l0, int64_t l1, int64_t m0, int64_t m1) {
    if (m0 < l0) Cover(m0, l0, 1);
    if (m0 > l0) Cover(l0, m0, -1);
    if (m1 > l1) Cover(l1, m1, 1);
    if (m1 < l1) Cover(m1, l1, -1);
  }
};

PenRows::PenRows(int32_t width, int32_t height, std::span<const Point> points, bool closed,
                 int32_t penWidth)
    : state_(std::make_unique<State>()) {
  State& s = *state_;
  const size_t n = points.size();
  if (n == 0 || width <= 0 || height <= 0) return;
  const int64_t pen = std::max<int64_t>(penWidth, 0);
  s.e = pen % 2 == 0 ? 1 : 0;
  s.w = pen > kWidestPen ? kWidestPen - (pen & 1) : pen;
  const Wide w = s.w, e = s.e;
  int64_t minX = INT64_MAX, maxX = INT64_MIN, minY = INT64_MAX, maxY = INT64_MIN;
  for (const Point& p : points) {
    minX = std::min<int64_t>(minX, p.x);
    maxX = std::max<int64_t>(maxX, p.x);
    minY = std::min<int64_t>(minY, p.y);
    maxY = std::max<int64_t>(maxY, p.y);
  }
  const int64_t reach = int64_t(w) / 2 + 2;
  s.lo = std::clamp<int64_t>(minX - reach, 0, width);
  s.hi = std::clamp<int64_t>(maxX + reach, 0, width);
  // The rows whose sample row lies within w of the path's rows.
  const int64_t first = std::max<int64_t>(int64_t(CeilQ(2 * Wide(minY) - w - e, 2)), 0);
  const int64_t last = std::min<int64_t>(int64_t(FloorQ(2 * Wide(maxY) + w - e, 2)), height - 1);
  if (first > last) return;
  s.row = first;
  s.endRow = last + 1;
  const size_t segments = closed ? n : std::max<size_t>(n - 1, 1);
  s.tracks = ColumnTracks<2>(first, last + 1, s.lo, s.hi);
  s.count.assign(size_t(s.hi - s.lo), 0);
  s.bounds.resize(s.count.size() + 1);
  s.inked.Resize(s.hi - s.lo);
  s.withEnds.Resize(s.hi - s.lo);
  s.endsByRow.assign(size_t(last + 1 - first), -1);
  if (w <= 1024)
    for (Wide d = 0; d <= w; ++d) s.halfChords.push_back(int64_t(ISqrt(w * w - d * d)));
  s.sides.reserve(segments);
  s.tracks.Reserve(segments);
  s.ends.reserve(2 * segments);
  s.nextEnds.reserve(2 * segments);
  for (size_t i = 0; i < segments; ++i) {
    Point a = points[i], b = points[(i + 1) % n];
    if (a.y > b.y) std::swap(a, b);
    PenSide side{a, b, 0, false};
    const Wide ax = side.Ax(), ay = side.Ay(), by = side.By(), dx = side.Dx(), dy = side.Dy();
    const Wide dd = side.Dd();
    // Rows whose sample row lies within w of the side's rows.
    const int64_t top = std::max<int64_t>(int64_t(CeilQ(ay - w - e, 2)), first);
    const int64_t bottom = std::min<int64_t>(int64_t(FloorQ(by + w - e, 2)), last);
    if (top > bottom) continue;
    side.k = int64_t(ISqrt(w * w * dd));
    auto fits = [](Wide v) { return v > -kSmallSide && v < kSmallSide; };
    side.small = fits(ax) && fits(ay) && fits(side.Bx()) && fits(by) && w < kSmallPen &&
                 height < kSmallSide;
    const int32_t index = int32_t(s.sides.size());
    s.sides.push_back(side);
    auto addEnds = [&](int64_t from, int64_t to) {
      if (from > to) return;
      s.ends.push_back({index, int32_t(from), int32_t(to)});
      s.nextEnds.push_back(s.endsByRow[size_t(from - first)]);
      s.endsByRow[size_t(from - first)] = int32_t(s.ends.size() - 1);
    };
    // A point within w of the side's line lies at most m = w |dx| / |D| rows above or
    // below its foot on the line. On the rows more than m below the upper end and above the
    // lower one every such point has its foot on the side, so the reach there is the band
    // around the line, from ceil(nl / 2dy) to floor(nr / 2dy).
    const Wide m = dd == 0 ? w : ISqrt(FloorQ(w * w * dx * dx, dd));
    const int64_t midFrom = std::max<int64_t>(int64_t(CeilQ(ay + m + 1 - e, 2)), top);
    const int64_t midTo = std::min<int64_t>(int64_t(FloorQ(by - m - 1 - e, 2)) + 1, bottom + 1);
    // A side whose bounds move several columns a row is worked out row by row all along: a
    // moving bound costs the columns it crosses, a row worked out alone a word per 64.
    const bool steep = (dx < 0 ? -dx : dx) <= kColumnsARow * dy;
    if (midFrom < midTo && steep) {
      const Wide base = (e - ay) * dx + (ax - e) * dy;
      // The column after the last is floor(nr / 2dy) + 1 = ceil((nr + 1) / 2dy).
      s.tracks.Add(2 * dx, {base - side.k, base + side.k + 1}, 2 * dy, midFrom, midTo);
      addEnds(top, midFrom - 1);
      addEnds(midTo, bottom);
    } else {
      addEnds(top, bottom);
    }
  }
}

PenRows::~PenRows() = default;
PenRows::PenRows(PenRows&&) noexcept = default;
PenRows& PenRows::operator=(PenRows&&) noexcept = default;

void PenRows::Next(int32_t end, const RowSpans& row) {
  State& s = *state_;
  const int64_t first = s.endRow - int64_t(s.endsByRow.size());
  for (; s.row < std::min<int64_t>(end, s.endRow); ++s.row) {
    const int64_t y = s.row;
    s.tracks.Advance(y, [&](const auto* from, const auto* to) {
      if (!from)
        s.Cover((*to)[0], (*to)[1], 1);
      else if (!to)
        s.Cover((*from)[0], (*from)[1], -1);
      else
        s.Move((*from)[0], (*from)[1], (*to)[0], (*to)[1]);
    });
    for (int32_t i = s.endsByRow[size_t(y - first)]; i >= 0; i = s.nextEnds[size_t(i)])
      s.activeEnds.push_back(i);
    // The rows near the ends count for this row alone, added to a copy of the inked bits.
    const ColumnBits* bits = &s.inked;
    if (!s.activeEnds.empty()) {
      s.withEnds.words = s.inked.words;
      for (int32_t i : s.activeEnds) {
        const PenSide& side = s.sides[size_t(s.ends[size_t(i)].side)];
        const auto [x0, x1] =
            side.small ? PenSideRow<int64_t>(side, int64_t(s.w), int64_t(s.e), y, s.halfChords)
                       : PenSideRow<Wide>(side, s.w, s.e, y, s.halfChords);
        const int64_t a = ClampTo(x0, s.lo, s.hi), b = ClampTo(x1 + 1, s.lo, s.hi);
        if (a < b) s.withEnds.SetRange(a - s.lo, b - s.lo);
      }
      bits = &s.withEnds;
      s.activeEnds.erase(std::remove_if(s.activeEnds.begin(), s.activeEnds.end(),
                                        [&](int32_t i) { return s.ends[size_t(i)].to <= y; }),
                         s.activeEnds.end());
    }
    const size_t count = bits->Runs(s.lo, s.hi, s.bounds.data());
    if (count != 0) row(int32_t(y), std::span<const int32_t>(s.bounds.data(), count));
  }
}

void FillEvenOdd(const Bitmap& bm, std::span<const Point> points,
                 const std::function<void(int32_t, int32_t, int32_t)>& span) {
  if (bm.Empty()) return;
  EvenOddRows rows(bm.Width(), bm.Height(), points);
  rows.Next(bm.Height(), [&](int32_t y, std::span<const int32_t> bounds) {
    for (size_t i = 0; i + 1 < bounds.size(); i += 2) span(y, bounds[i], bounds[i + 1]);
  });
}

void StrokePath(Bitmap& bm, std::span<const Point> points, bool closed, int32_t width,
                const Ink& ink) {
  const size_t n = points.size();
  if (n == 0 || bm.Empty()) return;
  const size_t segments = closed ? n : n - 1;
  if (width <= 1) {
    for (size_t i = 0; i < segments; ++i) {
      const Point a = points[i], b = points[(i + 1) % n];
      ThinLine(bm, a.x, a.y, b.x, b.y, ink);
    }
    return;
  }
  if (segments <= kFewSides) {
    // A segment or a rectangle: each side painted row by row, with nothing to set up.
    for (size_t i = 0; i < std::max<size_t>(segments, 1); ++i)
      PaintPenSide(bm, points[i], points[(i + 1) % n], width, ink);
    return;
  }
  PenRows rows(bm.Width(), bm.Height(), points, closed, width);
  rows.Next(bm.Height(), [&](int32_t y, std::span<const int32_t> bounds) {
    for (size_t i = 0; i + 1 < bounds.size(); i += 2) PaintSpan(bm, y, bounds[i], bounds[i + 1], ink);
  });
}

void Stretch(Bitmap& target, const Rect& dest, const Bitmap& source, const Rect& sourceRect) {
  const int64_t dl = dest.left, dt = dest.top;
  const int64_t dw = int64_t(dest.right) - dest.left, dh = int64_t(dest.bottom) - dest.top;
  const int64_t sl = sourceRect.left, st = sourceRect.top;
  const int64_t sw = int64_t(sourceRect.right) - sourceRect.left;
  const int64_t sh = int64_t(sourceRect.bottom) - sourceRect.top;
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0 || target.Empty() || source.Empty()) return;
  const int64_t vx0 = std::max<int64_t>(dl, 0), vx1 = std::min<int64_t>(dl + dw, target.Width());
  const int64_t vy0 = std::max<int64_t>(dt, 0), vy1 = std::min<int64_t>(dt + dh, target.Height());
  if (vx0 >= vx1 || vy0 >= vy1) return;
  if (dw == sw && dh == sh && target.Format() == PixelFormat::Bits24 &&
      source.Format() == PixelFormat::Bits24 && sl + (vx0 - dl) >= 0 && sl + (vx1 - dl) <= source.Width() &&
      st + (vy0 - dt) >= 0 && st + (vy1 - dt) <= source.Height()) {
    // A plain copy of rows, the common case of strips and unscaled draws.
    const size_t bytes = size_t(3 * (vx1 - vx0));
    for (int64_t y = vy0; y < vy1; ++y)
      std::memcpy(target.ScanLine(int32_t(y)) + 3 * vx0, source.ScanLine(int32_t(st + y - dt)) + 3 * (sl + vx0 - dl), bytes);
    return;
  }
  StretchJob job{target, source, sl, st, vx0, vx1, vy0, vy1,
                 BuildAxis(vx0 - dl, vx1 - vx0, dw, sw), BuildAxis(vy0 - dt, vy1 - vy0, dh, sh),
                 false};
  // Pick and ranges are monotone, so the ends tell whether every column has a source.
  job.columnsInside = sl + job.cols.lo.front() >= 0 && sl + job.cols.hi.back() <= source.Width();
  if (target.Format() == PixelFormat::Bits1)
    StretchOnto1Bit(job);
  else
    StretchOnto24Bit(job);
}

}  // namespace raster
