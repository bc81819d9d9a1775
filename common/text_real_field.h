#pragma once
// The 23-character text of a real in the program's files: sign place (blank or "-"), one
// digit, ".", 14 digits, "E", exponent sign, 4 exponent digits (" 6.00040000000000E+0001"
// for 60.004, " 0.00000000000000E+0000" for zero).
#include <string>
#include <string_view>

#include "common/fixed4.h"

class TextFileOut;

std::string TextRealField(Fixed4 value);
std::string TextRealField(long double value);

void WriteFixed4(TextFileOut& file, Fixed4 value);
