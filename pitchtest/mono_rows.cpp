/*
 * Maps, tests, merges and stores rows of packed 1-bit dots, working on bytes, words or vectors
 * where it can. MapAxis turns a pair of lengths into a table once, and StretchRowBits then applies
 * that table to a row without dividing again. The functions keep no state between calls and
 * allocate only the table, so the caller owns every row buffer. StoreRow may leave its writes
 * pending until FinishRowStores orders them.
 */
#include "pitchtest/mono_rows.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

AxisMap MapAxis(int32_t sourceLength, int32_t destLength) {
  const int64_t S = sourceLength, D = destLength;
  AxisMap map;
  map.first.assign(size_t(D), 0);
  map.count.assign(size_t(D), 0);
  if (D >= S) {
    // Enlarged or one to one: destination dot d takes the source dot under its centre,
    // floor((2d + 1) S / 2D), stepped by quotient and remainder.
    int64_t pick = S / (2 * D), rest = S % (2 * D);
    for (int64_t d = 0; d < D; ++d) {
      map.first[size_t(d)] = int32_t(pick);
      map.count[size_t(d)] = 1;
      // With S = 2 and D = 4, rest runs 2, 6, 10 and wraps to 2 with a step of pick, so the dots
      // take sources 0, 0, 1, 1.
      for (rest += 2 * S; rest >= 2 * D; rest -= 2 * D) ++pick;
    }
    return map;
  }
  // Squeezed: source dot s goes to the destination dot under its centre,
  // floor((2s + 1) D / 2S); every destination dot gets at least one.
  int64_t dest = D / (2 * S), rest = D % (2 * S);
  for (int64_t s = 0; s < S; ++s) {
    // A count still at 0 marks the first source dot to arrive. S = 5 and D = 2 give first 0, 2 and
    // count 2, 3.
    if (map.count[size_t(dest)]++ == 0) map.first[size_t(dest)] = int32_t(s);
    // As D < S, dest moves by at most one per source dot, so none is skipped. It reaches D only
    // after the last dot, when it is no longer used as an index.
    for (rest += 2 * D; rest >= 2 * S; rest -= 2 * S) ++dest;
  }
  return map;
}

namespace {

// True when every bit from `begin` to `end` - 1 is set (white).
inline bool AllWhite(const uint8_t* row, int64_t begin, int64_t end) {
  int64_t byte = begin >> 3;
  const int64_t lastByte = (end - 1) >> 3;
  // The range must not be empty. For begin 3 and end 6 the masks are 0x1F and 0xFC, which together
  // leave 0x1C, bits 3 to 5 from the left.
  const uint8_t headMask = uint8_t(0xFF >> (begin & 7));
  const uint8_t tailMask = uint8_t(0xFF << (7 - ((end - 1) & 7)));
  if (byte == lastByte) {
    const uint8_t mask = headMask & tailMask;
    return (row[byte] & mask) == mask;
  }
  if ((row[byte] & headMask) != headMask) return false;
  for (++byte; byte < lastByte; ++byte)
    if (row[byte] != 0xFF) return false;
  return (row[lastByte] & tailMask) == tailMask;
}

}  // namespace

void StretchRowBits(const uint8_t* source, int32_t sourceX, const AxisMap& map, uint8_t* dest,
                    int32_t destX) {
  const int32_t size = map.Size();
  for (int32_t d = 0; d < size; ++d) {
    const int64_t begin = int64_t(sourceX) + map.first[size_t(d)];
    const bool white = map.count[size_t(d)] == 1
                           ? (source[begin >> 3] >> (7 - (begin & 7))) & 1
                           : AllWhite(source, begin, begin + map.count[size_t(d)]);
    const int64_t x = int64_t(destX) + d;
    const uint8_t bit = uint8_t(0x80 >> (x & 7));
    if (white)
      dest[x >> 3] |= bit;
    else
      dest[x >> 3] &= uint8_t(~bit);
  }
}

void CopyRowBits(const uint8_t* source, uint8_t* dest, int32_t x, int32_t width) {
  if (width <= 0) return;
  const int64_t begin = x, end = int64_t(x) + width;
  int64_t byte = begin >> 3;
  const int64_t lastByte = (end - 1) >> 3;
  const uint8_t headMask = uint8_t(0xFF >> (begin & 7));
  const uint8_t tailMask = uint8_t(0xFF << (7 - ((end - 1) & 7)));
  auto merge = [&](int64_t at, uint8_t mask) {
    dest[at] = uint8_t((dest[at] & ~mask) | (source[at] & mask));
  };
  // Without this return a range inside one byte would give the memcpy below a length of -1, which
  // becomes huge as size_t.
  if (byte == lastByte) {
    merge(byte, headMask & tailMask);
    return;
  }
  merge(byte, headMask);
  ++byte;
  std::memcpy(dest + byte, source + byte, size_t(lastByte - byte));
  merge(lastByte, tailMask);
}

// The rows must not overlap, as __restrict promises.
void AndRow(const uint8_t* __restrict source, uint8_t* __restrict dest, size_t bytes) {
  size_t k = 0;
#if defined(__SSE2__)
  for (; k + 16 <= bytes; k += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + k));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dest + k));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + k), _mm_and_si128(a, b));
  }
#endif
  for (; k + 8 <= bytes; k += 8) {
    uint64_t a, b;
    std::memcpy(&a, source + k, 8);
    std::memcpy(&b, dest + k, 8);
    b &= a;
    std::memcpy(dest + k, &b, 8);
  }
  for (; k < bytes; ++k) dest[k] &= source[k];
}

void StoreRow(uint8_t* dest, const uint8_t* source, size_t bytes) {
#if defined(__SSE2__)
  size_t k = 0;
  // Streaming stores need a 16-byte aligned address, so an address ending in 5 first gets 11 bytes
  // by plain copy. Only dest is aligned; source is loaded unaligned.
  const size_t head = (16 - (reinterpret_cast<uintptr_t>(dest) & 15)) & 15;
  if (head >= bytes) {
    std::memcpy(dest, source, bytes);
    return;
  }
  std::memcpy(dest, source, head);
  for (k = head; k + 16 <= bytes; k += 16)
    _mm_stream_si128(reinterpret_cast<__m128i*>(dest + k),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + k)));
  std::memcpy(dest + k, source + k, bytes - k);
#else
  std::memcpy(dest, source, bytes);
#endif
}

void FinishRowStores() {
#if defined(__SSE2__)
  // Streaming stores are weakly ordered; the fence makes them visible before any later store.
  _mm_sfence();
#endif
}
