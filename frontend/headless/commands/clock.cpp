// today, time: set the simulated clock.
#include "host/dates/clock.hpp"
#include "frontend/headless/commands/commands.hpp"

namespace headless {

void today(Driver& s, host::DesktopView& d, const Args& a) {
    try {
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

}  // namespace headless
