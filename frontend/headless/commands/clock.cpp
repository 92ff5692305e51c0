// today, time: set the simulated clock; wait: let simulated time pass.
#include <charconv>

#include "frontend/headless/commands/commands.hpp"
#include "host/dates/clock.hpp"

namespace headless {

void today(Driver& s, host::DesktopView& d, const Args& a) {
    try {
        // The word is converted before setToday is called, so text that is no date leaves the
        // clock as it was.
        d.services().clock.setToday(host::dateVal(a[0].text));
    } catch (const host::ConversionError& e) {
        s.error(e.what());
    }
}

void time(Driver& s, host::DesktopView& d, const Args& a) {
    try {
        d.services().clock.setTime(host::clock::parseTime(a[0].text));
    } catch (const host::ConversionError& e) {
        s.error(e.what());
    }
}

std::optional<int> durationMs(std::string_view word) {
    constexpr long long kDay = 24LL * 3'600'000;
    long long scale = 0;
    // Tested before the plain s, which "500ms" also ends with; scale stays 0 when there is no
    // unit, and the word is refused below.
    if (word.ends_with("ms")) {
        word.remove_suffix(2);
        scale = 1;
    } else if (word.ends_with('s')) {
        word.remove_suffix(1);
        scale = 1000;
    }
    const std::size_t dot = word.find('.');
    const std::string_view whole = word.substr(0, dot);
    std::string_view part = dot == std::string_view::npos ? "" : word.substr(dot + 1);
    // A fraction needs seconds and one to three digits, since a millisecond is the smallest step:
    // "1.5ms", "2.s" and "1.2345s" are refused.
    if (scale == 0 || whole.empty() || (dot != std::string_view::npos && scale == 1) ||
        part.size() > 3 || (dot != std::string_view::npos && part.empty()))
        return std::nullopt;
    long long n = 0, frac = 0;
    auto digits = [](std::string_view t, long long& v) {
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        return ec == std::errc() && end == t.data() + t.size() && v >= 0;
    };
    // Bounding n here keeps n * scale below from overflowing.
    if (!digits(whole, n) || (!part.empty() && !digits(part, frac)) || n > kDay)
        return std::nullopt;
    // Pads the fraction to milliseconds by its digit count, leading zeros included: "1.5s" gives
    // 500, "1.05s" gives 50.
    for (std::size_t i = part.size(); i < 3 && !part.empty(); ++i) frac *= 10;
    const long long ms = n * scale + frac;
    // Checked again in milliseconds, as n was bounded before scaling; the result therefore fits an
    // int.
    if (ms > kDay) return std::nullopt;
    return static_cast<int>(ms);
}

void wait(Driver& s, host::DesktopView& d, const Args& a) {
    const std::optional<int> ms = durationMs(a[0].text);
    if (!ms)
        return s.error("not a duration: " + quote(a[0].text) + " (500ms, 2s, 1.5s; a day at most)");
    d.passTime(*ms);
}

}  // namespace headless
