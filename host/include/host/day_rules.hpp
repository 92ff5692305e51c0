// Which days a person may pick and which days are marked for them: bounds (the first and last
// day allowed), marked days with their notes, and whether only marked days may be picked. A
// form asks before it takes a day, and draws and describes days by what it is told here.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "host/date.hpp"

namespace host {

class DayRules {
  public:
    std::optional<Date> first, last;  // the first and last day allowed; none: no bound
    bool onlyMarked = false;          // only marked days may be picked

    void mark(Date d, std::string note);  // a second mark of a day keeps the longer note
    const std::map<Date, std::string>& marks() const { return marks_; }
    bool marked(Date d) const { return marks_.contains(d); }
    const std::string& note(Date d) const;  // "" for a day without a note

    // Nothing is bounded and no day is marked: every day may be picked, as the design has it.
    bool none() const { return !first && !last && marks_.empty() && !onlyMarked; }
    bool allows(Date d) const;
    bool inBounds(Date d) const { return (!first || d >= *first) && (!last || d <= *last); }

    // The first day from + k * days (k = 1, 2, ...) that is allowed, where the steps reach one
    // before they pass a bound; none when they do not.
    std::optional<Date> step(Date from, long long days) const;
    // The allowed day nearest to target: looking forward first for direction > 0 (then the
    // last allowed day), back first for direction < 0 (then the first allowed day), either way
    // for 0 (the earlier of two as near). None only when no day is allowed.
    std::optional<Date> nearest(Date target, int direction = 0) const;

  private:
    std::pair<std::optional<Date>, std::optional<Date>> around(Date target) const;
    std::map<Date, std::string> marks_;
};

}  // namespace host
