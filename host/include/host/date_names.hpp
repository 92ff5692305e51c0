// The names a person reads dates in, and the weekday their week starts on.
//
// The design's are English with the week starting on Sunday; a locale's come from the C
// library's locale data (the LC_TIME part of a locale installed on the machine). Dates in the
// forms' own texts and in the exchange file keep the design's MM/DD/YYYY whatever the names.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "host/date.hpp"
#include "host/result.hpp"

namespace host {

class DateNames {
  public:
    DateNames() = default;  // the design's: English, Sunday first

    // The names of the locale NAME; "" for the person's own (LC_ALL, else LC_TIME, else LANG).
    // A locale the machine does not have, or whose names are not UTF-8, is refused in one line.
    static Result<DateNames> ofLocale(std::string_view name);

    const std::string& locale() const { return locale_; }  // "" for the design's names
    bool isDesign() const { return locale_.empty() && first_ == 1; }

    std::string_view month(int m) const;         // 1 .. 12: "October", as a month is named alone
    std::string_view monthInDate(int m) const;   // as it is named in a date ("21 October")
    std::string_view monthShort(int m) const;    // "Oct"
    std::string_view weekday(int w) const;       // Sunday = 1 .. Saturday = 7: "Friday"
    std::string_view weekdayShort(int w) const;  // "Fri"

    int firstWeekday() const { return first_; }  // Sunday = 1 .. Saturday = 7
    void setFirstWeekday(int w);                 // 1 .. 7; others are ignored
    // The column (1 .. 7) of weekday w (Sunday = 1) in a week that starts on firstWeekday(),
    // and the weekday standing in column c.
    int column(int w) const { return (w - first_ + 7) % 7 + 1; }
    int weekdayInColumn(int c) const { return (c - 1 + first_ - 1) % 7 + 1; }

    // "Friday 21 October 1994": the weekday, the day, the month and the year in the locale's
    // names, in the order its dates are written (the year first where the locale puts it first).
    std::string inWords(Date d) const;

  private:
    struct Names;  // a locale's names, read once and shared by the copies
    std::string locale_;
    int first_ = 1;
    std::shared_ptr<const Names> names_;  // none for the design's, which are the host's own
};

}  // namespace host
