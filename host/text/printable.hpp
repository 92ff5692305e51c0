// Texts that come from outside (arguments, environment, files) made safe to show.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace host {

// Whether c is a control character: C0 (U+0000..U+001F), DEL or C1 (U+0080..U+009F). No text
// is shown with one as it stands: a message writes it escaped (printable), a drawing puts a
// blank or a mark in its place (drawnChars). The one rule of what is a control.
constexpr bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

// The characters of text as a front end draws them: each control character as control, each
// byte that starts no well-formed UTF-8 character as invalid.
std::u32string drawnChars(std::string_view text, char32_t control, char32_t invalid);

// text with every control byte (C0, DEL, and the C1 controls U+0080..U+009F) and every byte
// that is not part of valid UTF-8 written as \xNN, and every bidirectional control (U+061C,
// U+200E, U+200F, U+202A..U+202E, U+2066..U+2069) as \u{NNNN}, so a message never sends a raw
// escape sequence to a terminal nor reorders what a reader sees. Printable UTF-8 stays as it is.
std::string printable(std::string_view text);

// The text in double quotes, printable, with " and \ inside written \" and \\.
std::string quotedText(std::string_view text);

// The longest message text a person is shown whole.
inline constexpr std::size_t kMessageLimit = 2000;

// text when it is at most limit bytes; else its first and last limit/2 bytes (never a
// character or an escape such as \x1b cut in two) with "…" between, so a message repeating an
// overlong argument keeps both what it begins with and what it says at the end. It cuts a text
// as shown, so it comes after printable() or quotedText(): an escape makes a byte four.
std::string shortened(std::string_view text, std::size_t limit = kMessageLimit);

// Writes "formhost: TEXT" and a newline on standard error, TEXT shortened and made printable,
// through C stdio (a terminal or window run never starts the C++ streams).
void sayOnStderr(std::string_view text);

// Appends byte as \xNN (lower-case hex), the one way the host writes a byte it will not show.
void appendEscapedByte(std::string& out, unsigned char byte);

}  // namespace host
