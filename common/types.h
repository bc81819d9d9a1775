#pragma once
// The shared types of the working state.
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/geometry.h"

// One closed outline (or the path being drawn), in working-picture pixels.
using Tline = std::vector<Point>;
// The outlines of one depth layer.
using Tlayer = std::vector<Tline>;
// All path layers: index 0 = "Front", 1..18 = "2".."19"; the background has none.
using Tnlayer = std::vector<Tlayer>;
// One bitmap per camera view.
using Tviews = std::vector<Bitmap>;

constexpr int kPathLayerCount = 19;

// One byte per working-picture pixel, addressed (x, y). Stored row by row so that the
// passes over it read contiguous memory.
class Tbytegrid {
 public:
  Tbytegrid() = default;
  Tbytegrid(int32_t width, int32_t height)
      : width_(width), height_(height), cells_(size_t(width) * size_t(height), 0) {}
  // A grid whose bytes are left undefined, for code that writes every one itself: its
  // memory is then first touched by the threads that fill it.
  static Tbytegrid Uninitialized(int32_t width, int32_t height) {
    Tbytegrid grid;
    grid.width_ = width;
    grid.height_ = height;
    grid.cells_ = Cells(size_t(width) * size_t(height));
    return grid;
  }

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  bool Empty() const { return cells_.empty(); }

  uint8_t& operator()(int32_t x, int32_t y) { return cells_[size_t(y) * width_ + x]; }
  uint8_t operator()(int32_t x, int32_t y) const { return cells_[size_t(y) * width_ + x]; }
  uint8_t* Row(int32_t y) { return cells_.data() + size_t(y) * width_; }
  const uint8_t* Row(int32_t y) const { return cells_.data() + size_t(y) * width_; }

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  // Elements are left as they are when made, unless a value is given. A large grid asks
  // for huge pages, as a large picture does: the depth field's column strips would
  // otherwise fault its fresh pages from every thread at once.
  template <typename T>
  struct NoInit : std::allocator<T> {
    template <typename U>
    struct rebind {
      using other = NoInit<U>;
    };
    T* allocate(size_t n) {
      T* block = std::allocator<T>::allocate(n);
      AdviseHugePages(block, n * sizeof(T));
      return block;
    }
    template <typename U>
    void construct(U* p) noexcept {
      ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
      ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
  };
  using Cells = std::vector<uint8_t, NoInit<uint8_t>>;
  Cells cells_;
};
