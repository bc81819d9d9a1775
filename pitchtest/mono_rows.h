#pragma once
// Row work on 1-bit pictures (eight dots a byte, the leftmost in the high bit, a set bit
// white), for pictures far too large for dot-by-dot drawing. Stretching follows the
// canvas's 1-bit rules exactly: the same source dots go to each destination dot, and a
// destination dot is black when any of its source dots is black.
#include <cstddef>
#include <cstdint>
#include <vector>

// Which source dots each destination dot of one axis takes: `first[d]` and `count[d]`
// (at least 1) for d = 0 .. size - 1.
struct AxisMap {
  std::vector<int32_t> first;
  std::vector<int32_t> count;
  int32_t Size() const { return static_cast<int32_t>(first.size()); }
};

// The canvas's mapping of `sourceLength` dots onto `destLength` dots (both at least 1): an
// enlarged or one-to-one axis gives destination dot d the source dot under its centre,
// floor((2d + 1) × source / (2 × dest)); a squeezed one gives each source dot s to the
// destination dot under its centre, floor((2s + 1) × dest / (2 × source)).
AxisMap MapAxis(int32_t sourceLength, int32_t destLength);

// Writes destination bits destX .. destX + map.Size() - 1 of `dest`, each the AND of the
// source bits sourceX + first .. sourceX + first + count - 1 of `source`. Bits of `dest`
// outside that range keep their values.
void StretchRowBits(const uint8_t* source, int32_t sourceX, const AxisMap& map, uint8_t* dest,
                    int32_t destX);

// Copies bits x .. x + width - 1 of `source` into the same bits of `dest`; the other bits
// of `dest` keep their values.
void CopyRowBits(const uint8_t* source, uint8_t* dest, int32_t x, int32_t width);

// dest[k] &= source[k] for `bytes` bytes: black in either row stays black.
void AndRow(const uint8_t* source, uint8_t* dest, size_t bytes);

// Copies a finished row into a picture far larger than the caches. The stores go straight
// to memory instead of first fetching the lines they overwrite, which halves the memory
// traffic of writing a picture row by row; call FinishRowStores before the picture is read
// or drawn on.
void StoreRow(uint8_t* dest, const uint8_t* source, size_t bytes);
void FinishRowStores();
