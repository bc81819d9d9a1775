/*
 * Formats reals through one routine, so Fixed4 and long double values share a layout.
 */
#include "common/text_real_field.h"

#include "platform/rtl/conversions.h"
#include "platform/rtl/text_file.h"

std::string TextRealField(Fixed4 value) { return FormatRealField(value.ToReal()); }

std::string TextRealField(long double value) { return FormatRealField(value); }

// Adds no separator or line end.
void WriteFixed4(TextFileOut& file, Fixed4 value) { file.Write(TextRealField(value)); }
