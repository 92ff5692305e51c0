// What the status line says: the last message of a form or the host, which window a form
// waits on, and the chosen cell in words (a calendar's chosen day) as the form describes it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "frontend/terminal/layout/line_text.hpp"

namespace host {
class DesktopView;
}

namespace terminal {

class StatusTracker {
  public:
    // Shown at once, also before the desktop is next looked at.
    void message(std::string_view text) {
        status_.note = note_ = text;
        status_.fresh = true;
    }
    // The person has acted since the note came; true when that changes the line.
    bool seen() { return std::exchange(status_.fresh, false); }
    // The status for the desktop as it is now.
    const StatusText& update(const host::DesktopView& d);
    const StatusText& current() const { return status_; }

  private:
    void followDate(const host::DesktopView& d);

    std::string note_;
    std::uint64_t dateOwner_ = 0;  // the window whose chosen date is shown
    StatusText status_;
};

}  // namespace terminal
