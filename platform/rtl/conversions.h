#pragma once
// Number conversions between text and values. Texts typed into or shown in windows use the
// user's decimal separator; texts in files always use ".".
#include <cstdint>
#include <string>
#include <string_view>

// The user's decimal separator, taken from the environment's numeric locale the first time
// it is asked for; tests and the application may set it.
char DecimalSeparator();
void SetDecimalSeparator(char separator);

// Text to real with the user's separator; leading and trailing blanks are allowed.
// Fails with EConvertError "'<text>' is not a valid floating point value".
long double StrToFloat(std::string_view text);
// Text to integer (decimal, optional sign, leading and trailing blanks allowed).
// Fails with EConvertError "'<text>' is not a valid integer value".
int32_t StrToInt(std::string_view text);
// The same without raising: false when the text is not a number.
bool TryStrToFloat(std::string_view text, long double& value);
bool TryStrToInt(std::string_view text, int32_t& value);

// Real to text in the general format: at most 15 significant digits, no trailing zeros,
// fixed notation unless the value needs more than 15 digits before the point or is below
// 0.00001, else scientific ("1.5E-7"). Uses the user's separator.
std::string FloatToStr(long double value);
std::string IntToStr(int64_t value);

// File forms, always with ".":
// the 23-character scientific field of text files (" 6.00040000000000E+0001").
std::string FormatRealField(long double value);
// A file token as a real: an integer text, a decimal fraction or the scientific field.
bool ParseFileReal(std::string_view token, long double& value);
// A file token as a 32-bit integer: decimal digits with an optional sign.
bool ParseFileInteger(std::string_view token, int32_t& value);
