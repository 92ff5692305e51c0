// A clock: the machine's, or a simulated one for tests and demos. Each desktop has its own
// (host/services.hpp).
//
// With a simulated clock the time of day moves only by sleep() and by setTime(); a time
// that passes midnight moves the date on.
#pragma once

#include "host/date.hpp"

namespace host {

class Clock {
  public:
    void simulate(Date today, TimeOfDay now);  // switch to a simulated clock
    // Each makes the clock simulated; the part not given starts at 01/01/2000 or 12:00:00.000
    // when the clock was not simulated.
    void setToday(Date d);
    void setTime(TimeOfDay t);
    Date today() const;
    TimeOfDay now() const;
    void sleep(int ms);  // real sleep on the machine clock; advances a simulated one
    bool simulated() const { return simulated_; }

  private:
    bool simulated_ = false;
    Date today_ = Date::fromCivil(2000, 1, 1);
    TimeOfDay now_{12 * 3'600'000};
};

namespace clock {
// "HH:MM:SS" or "HH:MM:SS.mmm"; ConversionError otherwise.
TimeOfDay parseTime(std::string_view text);
}  // namespace clock

}  // namespace host
