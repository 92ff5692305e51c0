/*
 * Puts a date text into words, marking today; a ConversionError from the conversion becomes an
 * empty string.
 */
#include "frontend/terminal/date_words.hpp"

namespace terminal {

std::string dateInWords(std::string_view dateText, host::Date today) {
    try {
        const host::Date d = host::dateVal(dateText);
        return host::inWords(d) + (d == today ? ", today" : "");
    } catch (const host::ConversionError&) {
        return {};
    }
}

}  // namespace terminal
