// Number and text helpers as the forms see them.
#pragma once

#include "host/cxx20.hpp"
#if FORMHOST_CXX20

#include <cstddef>
#include <string>
#include <string_view>

#include "host/date.hpp"  // ConversionError, which numval, int_ and mod throw

namespace host {

std::string strval(long long n);  // decimal, no leading zeros, blanks or decimals
double numval(
    std::string_view text);  // a decimal number, blanks around allowed; else ConversionError
long long int_(double x);    // drops the fraction toward zero ("int" is taken by C++)
long long mod(long long a, long long b);  // remainder with the sign of a: mod(-1, 12) == -1

// Characters from position start (counting from 1), at most len of them; never throws.
std::string substr(std::string_view text, std::size_t start, std::size_t len);
std::string ltrim(std::string_view text);  // without leading blanks
std::string rtrim(std::string_view text);  // without trailing blanks
bool isBlank(std::string_view text);       // empty or blanks only

// The width of a UTF-8 text in character cells, as a terminal shows it: a wide (East Asian)
// character takes two, a combining mark none, every other character one.
int textWidth(std::string_view text);
// text cut to at most cells character cells, its end replaced by "…" when cut, so a long name
// is fitted to a place the same way in every front end; never a character cut in two.
std::string fitText(std::string_view text, int cells);

}  // namespace host

#endif  // FORMHOST_CXX20
