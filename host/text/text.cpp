// Number and text helpers. Blanks are spaces and tabs; positions count bytes.
#include "host/text.hpp"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "host/text/ascii.hpp"
#include "host/text/conversion.hpp"

namespace host {
namespace {

std::size_t skipDigits(std::string_view s, std::size_t pos) {
    while (pos < s.size() && isDigit(s[pos])) ++pos;
    return pos;
}

// [+-]digits[.digits]: no exponent, no "inf" or "nan", nothing from the locale.
bool isDecimal(std::string_view s) {
    std::size_t pos = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
    const std::size_t intEnd = skipDigits(s, pos);
    if (intEnd == pos) return false;
    if (intEnd == s.size()) return true;
    if (s[intEnd] != '.') return false;
    const std::size_t fracEnd = skipDigits(s, intEnd + 1);
    return fracEnd > intEnd + 1 && fracEnd == s.size();
}

// Floating-point text through the C library in the "C" locale: the C++ library's floating-point
// conversions would bring the maths library into every program for its rounding-mode calls.
locale_t cLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return c;
}

// The shortest text that reads back as x.
std::string numberText(double x) {
    char buf[32];
    for (int digits = 1;; ++digits) {
        (void)std::snprintf(buf, sizeof buf, "%.*g", digits, x);
        if (digits == 17 || !std::isfinite(x) || strtod_l(buf, nullptr, cLocale()) == x) break;
    }
    return buf;
}

}  // namespace

std::string strval(long long n) {
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, n);
    return std::string(buf, res.ptr);
}

double numval(std::string_view text) {
    std::string_view s = trimBlanks(text);
    if (!isDecimal(s)) failConversion("not a number", text);
    const std::string digits(s);  // strtod reads up to a NUL
    errno = 0;
    const double value = strtod_l(digits.c_str(), nullptr, cLocale());
    if (errno == ERANGE || !std::isfinite(value)) failConversion("number out of range", text);
    return value;
}

long long int_(double x) {
    // 2^63 is exact as a double; anything at or beyond it does not fit in a long long.
    constexpr double kLimit = 9223372036854775808.0;
    if (!(x >= -kLimit && x < kLimit)) failConversion("number out of range", numberText(x));
    return static_cast<long long>(x);
}

// Division by zero has no remainder: it fails like any other conversion.
long long mod(long long a, long long b) {
    if (b == 0) failConversion("remainder of a division by zero", strval(a) + " mod 0");
    if (b == -1) return 0;  // a % -1 overflows for the smallest a
    return a % b;
}

std::string substr(std::string_view text, std::size_t start, std::size_t len) {
    const std::size_t from = start == 0 ? 0 : start - 1;  // position 0 counts as the first
    if (from >= text.size()) return {};
    return std::string(text.substr(from, len));
}

std::string ltrim(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlankChar(text[i])) ++i;
    return std::string(text.substr(i));
}

std::string rtrim(std::string_view text) {
    std::size_t n = text.size();
    while (n > 0 && isBlankChar(text[n - 1])) --n;
    return std::string(text.substr(0, n));
}

bool isBlank(std::string_view text) {
    return trimBlanks(text).empty();
}

}  // namespace host
