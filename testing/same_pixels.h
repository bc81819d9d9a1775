#pragma once
// Picture comparisons for tests: on failure the message names the first difference.
#include <gtest/gtest.h>

#include "platform/graphics/bitmap.h"
#include "testing/picture_difference.h"

// The same size, format and pixels, the padding at the ends of the rows aside.
inline ::testing::AssertionResult SamePixels(const Bitmap& actual, const Bitmap& expected) {
  const std::string difference = PictureDifference(actual, expected);
  if (difference.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << difference;
}

// Pixels and padding alike: for code that must not leave its own bytes anywhere in a row.
inline ::testing::AssertionResult SameBytes(const Bitmap& actual, const Bitmap& expected) {
  const std::string difference = PictureDifference(actual, expected, /*padding=*/true);
  if (difference.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << difference;
}
