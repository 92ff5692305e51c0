// Raising a ConversionError whose message shows the offending text safely (quotedText).
#pragma once

#include <string>
#include <string_view>

namespace host {

// Throws ConversionError with the message `what: "text"`, an overlong text shortened.
[[noreturn]] void failConversion(std::string_view what, std::string_view text);

}  // namespace host
