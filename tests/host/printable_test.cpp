// Outside texts shown in messages: control bytes and broken UTF-8 escaped, the rest kept.
#include <gtest/gtest.h>

#include <string>

#include "host/text/printable.hpp"
#include "host/text/utf8.hpp"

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

// The characters as UTF-8, made at run time: a literal holding them would itself mislead.
std::string utf8(std::u32string_view chars) {
    std::string out;
    for (char32_t c : chars) host::utf8::append(out, c);
    return out;
}

// Bidirectional controls reorder what a reader sees: they are shown by their numbers.
TEST(PrintableTest, EscapesBidirectionalControls) {
    const struct {
        std::u32string text;
        const char* shown;
    } cases[] = {
        {U"evil\u202Egpj.exe", R"(evil\u{202e}gpj.exe)"},
        {U"\u202A\u202B\u202C\u202D", R"(\u{202a}\u{202b}\u{202c}\u{202d})"},
        {U"\u2066\u2067\u2068\u2069", R"(\u{2066}\u{2067}\u{2068}\u{2069})"},
        {U"\u200E\u200F\u061C", R"(\u{200e}\u{200f}\u{061c})"},
    };
    for (const auto& c : cases) EXPECT_EQ(host::printable(utf8(c.text)), c.shown) << c.shown;
    const std::string neighbours = utf8(U"\u2065\u2029\u200D\u202F");
    EXPECT_EQ(host::printable(neighbours), neighbours);
    EXPECT_EQ(host::quotedText("\x1b[31m" + utf8(U"\u202E") + "\xc2\x9b"),
              R"("\x1b[31m\u{202e}\xc2\x9b")");
}

TEST(PrintableTest, QuotedTextEscapesQuotesBackslashesAndControls) {
    EXPECT_EQ(host::quotedText(R"(say "hi" \ bye)"), R"("say \"hi\" \\ bye")");
    EXPECT_EQ(host::quotedText("\x01\x7f"), R"("\x01\x7f")");
    EXPECT_EQ(host::quotedText(""), R"("")");
}

TEST(PrintableTest, AnOverlongTextKeepsItsEndsAndNeverSplitsACharacter) {
    EXPECT_EQ(host::shortened("short", 10), "short");
    EXPECT_EQ(host::shortened("0123456789", 10), "0123456789");
    EXPECT_EQ(host::shortened("0123456789ab", 10), "01234\u2026789ab");
    // "é" is two bytes: a cut inside one moves out of it, never leaving half a character.
    const std::string e = "\xc3\xa9";
    EXPECT_EQ(host::shortened("ab" + e + e + e + "cd", 7), "ab\u2026cd");
    EXPECT_EQ(host::shortened("ab" + e + e + e + "cd", 8), "ab" + e + "\u2026" + e + "cd");
    const std::string huge(120'000, 'x');
    const std::string cut = host::shortened(huge);
    EXPECT_EQ(cut, std::string(host::kMessageLimit / 2, 'x') + "\u2026" +
                       std::string(host::kMessageLimit / 2, 'x'));
}

}  // namespace
