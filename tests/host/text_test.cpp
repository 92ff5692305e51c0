// Number and text helpers.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "host/date.hpp"
#include "host/text.hpp"
#include "host/text/utf8.hpp"

namespace {

using host::ConversionError;

// LLONG_MIN is the edge case: its magnitude, 9223372036854775808, is one more than LLONG_MAX, so
// negating the number before taking its digits would overflow.
TEST(StrvalTest, PlainDecimal) {
    const struct {
        long long n;
        const char* text;
    } cases[] = {{0, "0"},
                 {1, "1"},
                 {10, "10"},
                 {1994, "1994"},
                 {-5, "-5"},
                 {LLONG_MAX, "9223372036854775807"},
                 {LLONG_MIN, "-9223372036854775808"}};
    for (const auto& c : cases) EXPECT_EQ(host::strval(c.n), c.text);
}

TEST(NumvalTest, ReadsDecimalNumbers) {
    const struct {
        const char* text;
        double value;
    } cases[] = {{"0", 0},         {"12", 12},
                 {" 12 ", 12},     {"\t-3\t", -3},
                 {"+7", 7},        {"1.5", 1.5},
                 {"-0.25", -0.25}, {"007", 7},
                 {"1994", 1994},   {"123456789012", 123456789012.0}};
    // Exact comparison needs no tolerance here: the whole numbers, 1.5 and -0.25 all have exact
    // binary forms.
    for (const auto& c : cases) EXPECT_EQ(host::numval(c.text), c.value) << c.text;
}

// Several of these, such as "1.", ".5", "1e5", "inf", "nan" and "0x10", are texts the C library's
// strtod accepts, so numval has to be stricter than that.
TEST(NumvalTest, RefusesOtherTexts) {
    // 1 followed by 400 zeros is well formed but beyond the largest double, about 1.8e308; it must
    // throw rather than come back as infinity.
    const std::string tooBig = "1" + std::string(400, '0');
    // The cases are std::string, not const char*, so that "1\0" keeps its length of 2; as a C
    // string it would end at the zero byte and read as a valid "1".
    const std::string cases[] = {"",     " ",   "abc", "1a",  "1 2",   "- 1",
                                 "--1",  "1.",  ".5",  "1e5", "inf",   "nan",
                                 "0x10", "1,5", "+",   "-",   "1.2.3", std::string("1\0", 2),
                                 tooBig};
    for (const std::string& text : cases) {
        EXPECT_THROW(host::numval(text), ConversionError) << text;
    }
    // EXPECT_THROW checks only the type, so the message is caught by hand; FAIL covers the case
    // where nothing is thrown.
    try {
        host::numval("12x");
        FAIL();
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "not a number: \"12x\"");
    }
}

// Negative fractions tell truncation from flooring: -13 / 12 is about -1.08, which gives -1 here
// where floor would give -2.
TEST(IntModTest, TruncateTowardZero) {
    const struct {
        double x;
        long long whole;
    } cases[] = {{-1.0 / 12, 0},   {-13.0 / 12, -1}, {25.0 / 12, 2}, {11.0 / 12, 0},
                 {-12.0 / 12, -1}, {2.9, 2},         {-2.9, -2},     {0.0, 0}};
    for (const auto& c : cases) EXPECT_EQ(host::int_(c.x), c.whole) << c.x;

    // 1e19 is finite but past LLONG_MAX, about 9.22e18, and converting such a double to long long
    // is undefined in C++.
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), 1e19, -1e19}) {
        EXPECT_THROW(host::int_(bad), ConversionError) << bad;
    }
    // -2^63 is exactly representable as a double and is the lowest value in range, so the range
    // check must include it.
    EXPECT_EQ(host::int_(-9223372036854775808.0), LLONG_MIN);
}

// -13 is -1 * 12 - 1, so the remainder is -1, not 11; the divisor's sign has no effect, as 13 mod
// -12 is 1. LLONG_MIN mod -1 must give 0, although its quotient does not fit a long long and the
// built-in % is undefined there.
TEST(IntModTest, RemainderHasTheSignOfTheDividend) {
    const struct {
        long long a, b, r;
    } cases[] = {{-1, 12, -1}, {-13, 12, -1},  {25, 12, 1}, {11, 12, 11},      {12, 12, 0},
                 {13, -12, 1}, {-13, -12, -1}, {0, 5, 0},   {LLONG_MIN, -1, 0}};
    for (const auto& c : cases) EXPECT_EQ(host::mod(c.a, c.b), c.r) << c.a << " mod " << c.b;
    EXPECT_THROW(host::mod(5, 0), ConversionError);
}

// Positions count from 1, and a start of 0 acts as 1 without shortening the part: 0, 2 of "abc" is
// "ab". A length past the end is cut to what remains. With SIZE_MAX, start + len would wrap round
// (2 + SIZE_MAX is 1), so the limit cannot be found by that sum.
TEST(SubstrTest, GivesWhatExists) {
    const struct {
        const char* text;
        std::size_t start, len;
        const char* part;
    } cases[] = {
        {"wkDATE5", 7, 2, "5"},
        {"wkDATE12", 7, 2, "12"},
        {"wkDATE37", 1, 6, "wkDATE"},
        {"abc", 1, 3, "abc"},
        {"abc", 2, 100, "bc"},
        {"abc", 3, 1, "c"},
        {"abc", 4, 1, ""},
        {"abc", 99, 5, ""},
        {"abc", 2, 0, ""},
        {"", 1, 1, ""},
        {"abc", 0, 2, "ab"},
        {"abc", 2, SIZE_MAX, "bc"},
        {"abc", SIZE_MAX, SIZE_MAX, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(host::substr(c.text, c.start, c.len), c.part)
            << c.text << " " << c.start << "," << c.len;
    }
}

// A newline is not a blank, so "\nx\n" stays whole; an empty text does count as blank.
TEST(TrimTest, BlanksAreSpacesAndTabs) {
    const struct {
        const char* text;
        const char* left;
        const char* right;
        bool blank;
    } cases[] = {
        {"", "", "", true},
        {" ", "", "", true},
        {" \t ", "", "", true},
        {"  a b  ", "a b  ", "  a b", false},
        {"\tx\t", "x\t", "\tx", false},
        {"x", "x", "x", false},
        {"\nx\n", "\nx\n", "\nx\n", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(host::ltrim(c.text), c.left);
        EXPECT_EQ(host::rtrim(c.text), c.right);
        EXPECT_EQ(host::isBlank(c.text), c.blank) << "[" << c.text << "]";
    }
}

}  // namespace

namespace {

// The one UTF-8 reader of the host, the terminal and the pictures.
TEST(Utf8Test, OnlyWellFormedSequencesDecode) {
    // A length of 0 marks a sequence that must be refused. For a good one the payload bits join
    // up: c2 b7 gives 2 * 64 + 0x37 = 0xb7.
    const struct {
        const char* bytes;
        char32_t ch;
        std::size_t length;
    } cases[] = {
        {"a", U'a', 1},
        {"\xc2\xb7", U'\u00b7', 2},
        {"\xe2\x94\x80", U'\u2500', 3},
        {"\xf0\x9f\x98\x80", U'\U0001F600', 4},
        {"\xf4\x8f\xbf\xbf", U'\U0010FFFF', 4},
        {"\xc0\xaf", 0, 0},          // overlong '/'
        {"\xe0\x80\xaf", 0, 0},      // overlong, three bytes
        {"\xed\xa0\x80", 0, 0},      // a surrogate
        {"\xf4\x90\x80\x80", 0, 0},  // above U+10FFFF
        {"\xe2\x94", 0, 0},          // cut short
        {"\x80", 0, 0},              // a continuation byte alone
        {"\xff", 0, 0},
    };
    for (const auto& c : cases) {
        const host::utf8::Decoded d = host::utf8::decode(c.bytes);
        EXPECT_EQ(d.length, c.length) << c.bytes;
        // The character is compared only for accepted sequences; appending it again must give back
        // the very bytes it was read from.
        if (c.length > 0) {
            EXPECT_EQ(d.ch, c.ch) << c.bytes;
            std::string back;
            host::utf8::append(back, d.ch);
            EXPECT_EQ(back, c.bytes);
        }
    }
}

}  // namespace
