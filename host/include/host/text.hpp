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

}  // namespace host

#endif  // FORMHOST_CXX20
