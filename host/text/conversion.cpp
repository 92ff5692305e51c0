/*
 * Turns a failed conversion into an exception, quoting the text before cutting it, since escapes
 * lengthen it.
 */
#include "host/text/conversion.hpp"

#include "host/date.hpp"
#include "host/text/printable.hpp"

namespace host {

void failConversion(std::string_view what, std::string_view text) {
    std::string message(what);
    message += ": ";
    message += shortened(quotedText(text));
    throw ConversionError(message);
}

}  // namespace host
