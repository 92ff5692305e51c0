// The host clock. The machine clock is the one place that reads the real date and time
// (local time, through the C library); a simulated clock moves only when told to.
#include "host/dates/clock.hpp"

#include <chrono>
#include <ctime>
#include <thread>

#include "host/text/ascii.hpp"
#include "host/text/conversion.hpp"

namespace host {
namespace {

void checkTime(TimeOfDay t) {
    if (t.ms < 0 || t.ms >= kMsPerDay) {
        throw ConversionError("time of day out of range: " + std::to_string(t.ms) + " ms");
    }
}

std::tm localNow(long& ms) {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    localtime_r(&ts.tv_sec, &tm);
    ms = ts.tv_nsec / 1'000'000;
    return tm;
}

// Exactly `width` digits at pos, at most `max`.
bool readField(std::string_view s, std::size_t pos, std::size_t width, int max, int& value) {
    if (pos + width > s.size()) return false;
    value = 0;
    for (std::size_t i = pos; i < pos + width; ++i) {
        if (!isDigit(s[i])) return false;
        value = value * 10 + (s[i] - '0');
    }
    return value <= max;
}

}  // namespace

void Clock::simulate(Date today, TimeOfDay now) {
    checkTime(now);
    simulated_ = true;
    today_ = today;
    now_ = now;
}

void Clock::setToday(Date d) {
    if (!simulated_) *this = Clock{};
    simulated_ = true;
    today_ = d;
}

void Clock::setTime(TimeOfDay t) {
    checkTime(t);
    if (!simulated_) *this = Clock{};
    simulated_ = true;
    now_ = t;
}

Date Clock::today() const {
    if (simulated_) return today_;
    long ms = 0;
    const std::tm tm = localNow(ms);
    return Date::fromCivil(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

TimeOfDay Clock::now() const {
    if (simulated_) return now_;
    long ms = 0;
    const std::tm tm = localNow(ms);
    const int secs = tm.tm_hour * 3600 + tm.tm_min * 60 + (tm.tm_sec > 59 ? 59 : tm.tm_sec);
    return TimeOfDay{static_cast<std::int32_t>(secs * 1000L + ms)};
}

// A simulated clock carries whole days into the date. At the end of the range it stops at the
// last millisecond of 12/31/9999, so a form that sleeps there still goes on.
void Clock::sleep(int ms) {
    if (ms <= 0) return;
    if (!simulated_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
    }
    const long long total = static_cast<long long>(now_.ms) + ms;
    const Date last = Date::last();
    const long long days = total / kMsPerDay;
    if (days > last.dayNumber() - today_.dayNumber()) {
        today_ = last;
        now_.ms = kMsPerDay - 1;
        return;
    }
    today_ = today_ + days;
    now_.ms = static_cast<std::int32_t>(total % kMsPerDay);
}

TimeOfDay clock::parseTime(std::string_view text) {
    int h = 0, m = 0, sec = 0, ms = 0;
    const bool withMs = text.size() == 12;
    const bool ok = (text.size() == 8 || withMs) && readField(text, 0, 2, 23, h) &&
                    text[2] == ':' && readField(text, 3, 2, 59, m) && text[5] == ':' &&
                    readField(text, 6, 2, 59, sec) &&
                    (!withMs || (text[8] == '.' && readField(text, 9, 3, 999, ms)));
    if (!ok) failConversion("not a time of day", text);
    return TimeOfDay{((h * 60 + m) * 60 + sec) * 1000 + ms};
}

}  // namespace host
