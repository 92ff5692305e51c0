// Texts that come from outside (arguments, environment, files) made safe to show.
#pragma once

#include <string>
#include <string_view>

namespace host {

// text with every control byte (C0, DEL, and the C1 controls U+0080..U+009F) and every byte
// that is not part of valid UTF-8 written as \xNN, so a message never sends a raw escape
// sequence to a terminal. Printable UTF-8 stays as it is.
std::string printable(std::string_view text);

// Writes "formhost: TEXT" and a newline on standard error, TEXT made printable, through C stdio
// (a terminal or window run never starts the C++ streams).
void sayOnStderr(std::string_view text);

// Appends byte as \xNN (lower-case hex), the one way the host writes a byte it will not show.
void appendEscapedByte(std::string& out, unsigned char byte);

}  // namespace host
