// The host clock: the machine's, or a simulated one for tests and demos.
//
// With a simulated clock the time of day moves only by sleep() and by set(); a time
// that passes midnight moves the date on.
#pragma once

#include "host/date.hpp"

namespace host::clock {

void useMachineClock();
void simulate(Date today, TimeOfDay now);  // switch to a simulated clock
void setToday(Date d);                     // makes the clock simulated
void setTime(TimeOfDay t);                 // makes the clock simulated
bool isSimulated();
Date today();
TimeOfDay now();
void sleep(int ms);  // real sleep on the machine clock; advances a simulated one

// "HH:MM:SS" or "HH:MM:SS.mmm"; ConversionError otherwise.
TimeOfDay parseTime(std::string_view text);

}  // namespace host::clock
