/*
 * Turns arbitrary text into a quoted, escaped form and throws it inside a ConversionError, so an
 * error about bad input stays on one readable line.
 */
#include "host/conversion.hpp"

#include "host/date.hpp"
#include "host/printable.hpp"
#include "host/utf8.hpp"

namespace host {

std::string quotedText(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else if (const std::size_t len = c >= 0x80 ? utf8::decode(text.substr(i)).length : 0;
                   len > 0) {
            // A whole UTF-8 sequence is copied unchanged and i skips all its bytes; a length of 0
            // sends just this one byte to the escape branch.
            out.append(text.substr(i, len));
            i += len;
            continue;
        } else {
            appendEscapedByte(out, c);
        }
        ++i;
    }
    out += '"';
    return out;
}

void failConversion(std::string_view what, std::string_view text) {
    std::string message(what);
    message += ": ";
    message += quotedText(text);
    throw ConversionError(message);
}

}  // namespace host
