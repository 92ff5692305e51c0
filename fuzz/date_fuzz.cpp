// Any bytes as a date text: a text that converts must read back to the same date from each of
// the forms the host writes, and nothing but a ConversionError may come out of a conversion.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "host/date.hpp"

namespace {

void require(bool ok) {
    if (!ok) std::abort();
}

// The written form must convert back to d.
void roundTrip(host::Date d, std::string_view fmt) {
    const std::string written = host::format(d, fmt);
    require(host::dateVal(written) == d);
    require(host::date(written) == d);
}

void checkConverted(host::Date d, std::string_view text) {
    require(host::date(text) == d);
    require(host::string(d) == host::format(d, "D8"));
    require(host::format(d, "D8").size() == 10);
    roundTrip(d, "D8");
    roundTrip(d, "d8");
    roundTrip(d, "D2");
    require(host::day(text) == host::day(d));
    require(host::month(text) == host::month(d));
    require(host::year(text) == host::year(d));
    require(host::format(d, "DM4O(%M)").size() >= 3);
}

// The text as a format: it formats or it is refused, never anything else.
void tryFormat(host::Date d, std::string_view fmt) {
    try {
        (void)host::format(d, fmt);
    } catch (const host::ConversionError&) {
    }
}

std::optional<host::Date> converted(std::string_view text) {
    try {
        return host::dateVal(text);
    } catch (const host::ConversionError&) {
        return std::nullopt;
    }
}

bool convertedByDate(std::string_view text) {
    try {
        (void)host::date(text);
        return true;
    } catch (const host::ConversionError&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<host::Date> d = converted(text);
    if (d) {
        checkConverted(*d, text);  // a ConversionError here escapes: that is a finding
        tryFormat(*d, text);
    } else {
        require(!convertedByDate(text));  // date and dateVal agree on what converts
        tryFormat(host::Date::fromCivil(1994, 10, 8), text);
    }
    return 0;
}
