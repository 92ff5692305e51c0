// What the status line says: the last message of a form or the host, which window a form
// waits on, and the chosen date in words of the window that shows one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/terminal/layout/line_text.hpp"
#include "host/date.hpp"

namespace host {
class Desktop;
}

namespace terminal {

class StatusTracker {
  public:
    // Shown at once, also before the desktop is next looked at.
    void message(std::string_view text) { status_.note = note_ = text; }
    // The status for the desktop as it is now; today marks the date that is today.
    const StatusText& update(const host::Desktop& d, host::Date today);
    const StatusText& current() const { return status_; }

  private:
    void followDate(const host::Desktop& d, host::Date today);

    std::string note_;
    std::uint64_t dateOwner_ = 0;  // the window whose chosen date is shown
    std::string dateText_;
    StatusText status_;
};

}  // namespace terminal
