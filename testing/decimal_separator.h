#pragma once
// Sets the user's decimal separator for one scope and puts the previous one back.
#include "platform/rtl/conversions.h"

class ScopedDecimalSeparator {
 public:
  explicit ScopedDecimalSeparator(char separator) : saved_(DecimalSeparator()) {
    SetDecimalSeparator(separator);
  }
  ~ScopedDecimalSeparator() { SetDecimalSeparator(saved_); }
  ScopedDecimalSeparator(const ScopedDecimalSeparator&) = delete;
  ScopedDecimalSeparator& operator=(const ScopedDecimalSeparator&) = delete;

 private:
  char saved_;
};
