// Outside texts shown in messages: control bytes and broken UTF-8 escaped, the rest kept.
#include <gtest/gtest.h>

#include <string>

#include "host/printable.hpp"

namespace {

TEST(PrintableTest, EscapesControlBytesAndBrokenUtf8) {
    using namespace std::string_literals;
    const struct {
        std::string text;
        const char* shown;
    } cases[] = {
        {"calendar", "calendar"},
        {"", ""},
        {"xterm\x1b]2;X\a", R"(xterm\x1b]2;X\x07)"},
        {"a\nb\tc\rd", R"(a\x0ab\x09c\x0dd)"},
        {"nul\0here"s, R"(nul\x00here)"},
        {"del\x7f", R"(del\x7f)"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},               // é stays
        {"\xe2\x82\xac 5", "\xe2\x82\xac 5"},         // € stays
        {"\xf0\x9f\x93\x85", "\xf0\x9f\x93\x85"},     // a four-byte character stays
        {"csi \xc2\x9b[2J", R"(csi \xc2\x9b[2J)"},    // the C1 CSI control
        {"\xff\xfe", R"(\xff\xfe)"},                  // no UTF-8 at all
        {"\xc3", R"(\xc3)"},                          // cut short
        {"\xc0\xaf", R"(\xc0\xaf)"},                  // overlong
        {"\xed\xa0\x80", R"(\xed\xa0\x80)"},          // a surrogate
        {"\xf4\x90\x80\x80", R"(\xf4\x90\x80\x80)"},  // beyond U+10FFFF
        {"\xe2\x82", R"(\xe2\x82)"},                  // truncated at the end
    };
    for (const auto& c : cases) EXPECT_EQ(host::printable(c.text), c.shown) << c.shown;
}

}  // namespace
