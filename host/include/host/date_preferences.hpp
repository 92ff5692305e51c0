// How the person reads and picks dates, as the desktop's settings give it to every form
// (Form::datePreferences()): the names and first weekday, whether weeks are numbered, and the
// days that may be picked or are marked. The defaults are the design's: English, Sunday
// first, no week numbers, every day allowed, none marked.
#pragma once

#include "host/date_names.hpp"
#include "host/day_rules.hpp"

namespace host {

struct DatePreferences {
    DateNames names;
    bool weekNumbers = false;  // ISO 8601 week numbers beside each week
    DayRules days;

    bool isDesign() const { return names.isDesign() && !weekNumbers && days.none(); }
};

}  // namespace host
