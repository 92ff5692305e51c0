// today, time: set the simulated clock.
#include "host/clock.hpp"
#include "frontend/headless/commands/commands.hpp"

namespace headless {

void today(Driver& s, host::Desktop&, const Args& a) {
    try {
        host::clock::setToday(host::dateVal(a[0].text));
    } catch (const host::ConversionError& e) {
        s.error(e.what());
    }
}

void time(Driver& s, host::Desktop&, const Args& a) {
    try {
        host::clock::setTime(host::clock::parseTime(a[0].text));
    } catch (const host::ConversionError& e) {
        s.error(e.what());
    }
}

}  // namespace headless
