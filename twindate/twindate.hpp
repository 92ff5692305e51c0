// The two-date form: two date boxes filled from two calendars that it keeps open in the
// background, "Cal1" hidden and "Cal2" minimised.
#pragma once

#include <string_view>

#include "host/design.hpp"

namespace twindate {

// The calendar, opened by name at run time: this form never links against it.
inline constexpr std::string_view kCalendar = ":priv:calendar";

class TwinDate : public host::Form {
  public:
    // The variable block: the two calendars and this form itself.
    host::FormHandle f{*this}, f2{*this}, sf{*this};

    void open(host::Event&);
    void close(host::Event&);
    void getDate1_pushButton(host::Event&);
    void getDate2_pushButton(host::Event&);
};

const host::FormClass& formClass();

}  // namespace twindate
