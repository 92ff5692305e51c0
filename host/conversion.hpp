// Raising a ConversionError whose message shows the offending text safely.
#pragma once

#include <string>
#include <string_view>

namespace host {

// The text in double quotes, printable: control bytes, quotes, backslashes and bytes that are
// not valid UTF-8 are written as escapes, so any input gives a readable one-line message.
std::string quotedText(std::string_view text);

// Throws ConversionError with the message `what: "text"`.
[[noreturn]] void failConversion(std::string_view what, std::string_view text);

}  // namespace host
