/*
 * Turns text into numbers and numbers into text for both windows and files. Reals are first
 * rewritten into one plain form with "." as the point and then handed to std::from_chars. The
 * point character is a parameter, so window texts (user's separator, blanks trimmed) and file
 * tokens (always ".") share one parser. Both real formatters start from the same 15 rounded digits
 * and decimal exponent and differ only in layout. The cached separator is the only state kept
 * between calls.
 */
#include "platform/rtl/conversions.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <langinfo.h>
#include <locale.h>

#include "platform/rtl/errors.h"

namespace {

// Zero means not looked up yet, so setting the separator to 0 makes the next DecimalSeparator call
// read the environment again.
char g_separator = 0;

// Reads the radix through a locale object of its own, so the process-wide locale stays as it is.
char SeparatorFromEnvironment() {
  char sep = '.';
  locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
  if (loc != static_cast<locale_t>(nullptr)) {
    const char* radix = nl_langinfo_l(RADIXCHAR, loc);
    // The separator is a single char, so a radix of several bytes cannot be held and "." stays in
    // force.
    if (radix && radix[0] != 0 && radix[1] == 0) sep = radix[0];
    freelocale(loc);
  }
  return sep;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// [sign] digits [point [digits]] | [sign] point digits, then [E [sign] digits].
// Returns the text with "." as the point, or false.
bool NormalizeReal(std::string_view s, char point, std::string& out) {
  out.clear();
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    // A leading "+" is dropped because from_chars rejects it; the exponent's "+" may stay.
    if (s[i] == '-') out += '-';
    ++i;
  }
  size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) { out += s[i++]; ++digits; }
  if (i < s.size() && s[i] == point) {
    out += '.';
    ++i;
    while (i < s.size() && IsDigit(s[i])) { out += s[i++]; ++digits; }
  }
  // Digits on both sides of the point count together: "5." and ".5" pass, a lone "." or sign does
  // not.
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    out += 'e';
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) out += s[i++];
    size_t expDigits = 0;
    while (i < s.size() && IsDigit(s[i])) { out += s[i++]; ++expDigits; }
    if (expDigits == 0) return false;
  }
  return i == s.size();
}

bool ParseReal(std::string_view s, char point, long double& value) {
  std::string normal;
  if (!NormalizeReal(s, point, normal)) return false;
  const char* first = normal.data();
  const char* last = normal.data() + normal.size();
  // At least one digit is certain here, so the text is not empty. ".5" becomes "0.5" and "-.5"
  // becomes "-0.5"; the pointers are taken again because the insert may move the buffer.
  if (*first == '.') {
    // from_chars wants a digit first.
    normal.insert(normal.begin(), '0');
    first = normal.data();
    last = normal.data() + normal.size();
  } else if (normal.size() > 1 && normal[0] == '-' && normal[1] == '.') {
    normal.insert(normal.begin() + 1, '0');
    first = normal.data();
    last = normal.data() + normal.size();
  }
  long double v = 0;
  auto [ptr, ec] = std::from_chars(first, last, v, std::chars_format::general);
  // A number outside the long double range fails like a malformed one, and the caller's value is
  // left untouched.
  if (ec != std::errc() || ptr != last || !std::isfinite(v)) return false;
  value = v;
  return true;
}

bool ParseInteger(std::string_view s, int32_t& value) {
  if (s.empty()) return false;
  size_t i = 0;
  bool negative = false;
  if (s[0] == '+' || s[0] == '-') {
    negative = s[0] == '-';
    i = 1;
  }
  if (i == s.size()) return false;
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    if (!IsDigit(s[i])) return false;
    v = v * 10 + (s[i] - '0');
    // Stopping above 2^32 keeps the next multiplication by ten far inside 64 bits, however long
    // the digit run is.
    if (v > int64_t{1} << 32) return false;
  }
  // The sign is applied before the range check, so "-2147483648" is accepted while "2147483648" is
  // refused.
  if (negative) v = -v;
  if (v < INT32_MIN || v > INT32_MAX) return false;
  value = static_cast<int32_t>(v);
  return true;
}

// 15 significant digits and the decimal exponent of a non-zero finite value.
void SignificantDigits(long double value, std::string& digits, int& exponent, bool& negative) {
  char buf[64];
  // Precision 14 gives one digit before the point and 14 after it. The exponent belongs to the
  // rounded text: a value that rounds up to 10 yields digits 1000... and exponent 1.
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
  std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
  negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  digits.clear();
  size_t e = text.find('e');
  for (size_t i = 0; i < e; ++i)
    if (IsDigit(text[i])) digits += text[i];
  exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
}

}  // namespace

char DecimalSeparator() {
  if (g_separator == 0) g_separator = SeparatorFromEnvironment();
  return g_separator;
}

void SetDecimalSeparator(char separator) { g_separator = separator; }

bool TryStrToFloat(std::string_view text, long double& value) {
  return ParseReal(TrimBlanks(text), DecimalSeparator(), value);
}

bool TryStrToInt(std::string_view text, int32_t& value) {
  return ParseInteger(TrimBlanks(text), value);
}

long double StrToFloat(std::string_view text) {
  long double v = 0;
  if (!TryStrToFloat(text, v))
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
  return v;
}

int32_t StrToInt(std::string_view text) {
  int32_t v = 0;
  if (!TryStrToInt(text, v))
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
  return v;
}

std::string IntToStr(int64_t value) { return std::to_string(value); }

std::string FloatToStr(long double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  // Negative zero also compares equal to 0 and so shows no sign. Zero must leave here because
  // SignificantDigits expects a non-zero value.
  if (value == 0) return "0";
  std::string digits;
  int exponent = 0;
  bool negative = false;
  SignificantDigits(value, digits, exponent, negative);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = negative ? "-" : "";
  const char sep = DecimalSeparator();
  // Exponents -5 to 14 use fixed notation: 0.00001 has exponent -5 and stays fixed, while 1E15
  // needs 16 digits and goes scientific.
  if (exponent >= 15 || exponent < -5) {
    out += digits[0];
    if (digits.size() > 1) {
      out += sep;
      out.append(digits, 1, std::string::npos);
    }
    out += 'E';
    out += std::to_string(exponent);
    return out;
  }
  if (exponent < 0) {
    out += '0';
    out += sep;
    // For 0.00123 the digits are "123" and the exponent is -3, so two zeros go in after the
    // separator.
    out.append(static_cast<size_t>(-exponent - 1), '0');
    out += digits;
    return out;
  }
  // Count of digits before the separator. 1500 has digits "15" and whole 4, so two zeros are
  // appended; 12.5 has digits "125" and whole 2, so the separator falls after "12".
  const size_t whole = static_cast<size_t>(exponent) + 1;
  if (digits.size() <= whole) {
    out += digits;
    out.append(whole - digits.size(), '0');
  } else {
    out.append(digits, 0, whole);
    out += sep;
    out.append(digits, whole, std::string::npos);
  }
  return out;
}

std::string FormatRealField(long double value) {
  std::string out;
  if (value == 0 || !std::isfinite(value)) return " 0.00000000000000E+0000";
  std::string digits;
  int exponent = 0;
  bool negative = false;
  SignificantDigits(value, digits, exponent, negative);
  // The blank in the sign place keeps the width constant and parts the field from one written
  // directly before it.
  out += negative ? '-' : ' ';
  out += digits[0];
  out += '.';
  out.append(digits, 1, std::string::npos);
  out += 'E';
  out += exponent < 0 ? '-' : '+';
  std::string e = std::to_string(exponent < 0 ? -exponent : exponent);
  // Four exponent digits keep the field at 23 characters: 60.004 has exponent 1, written "E+0001".
  out.append(e.size() < 4 ? 4 - e.size() : 0, '0');
  out += e;
  return out;
}

// Blanks are not trimmed here, so the token must come already cut out.
bool ParseFileReal(std::string_view token, long double& value) {
  return ParseReal(token, '.', value);
}

bool ParseFileInteger(std::string_view token, int32_t& value) {
  return ParseInteger(token, value);
}
