// The calendar form: a pop-up month calendar for picking a date. It shows the date text in
// wkDATE, the month's name in wkMonthDisplay and the month in 37 day cells; Done hands the
// date text back to the form that waits on it, Cancel an empty text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/day_cell.hpp"
#include "host/date.hpp"
#include "host/design.hpp"

namespace calendar {

class Calendar : public host::Form {
  public:
    // The variable block, in declaration order.
    host::Logical normal_leave, first_time;
    host::String oldname, oldtoday, wkENTERKEY, wtitle, winDir, old_signature;

    // Month grid and month step.
    void updatemap();
    std::string addmonth(const std::string& CurrentDate, std::int16_t AdditionalMonth);

    // Opening and the exchange file.
    void open(host::Event&);
    void setFocus(host::Event&);
    void setdate(const std::string& newdate);
    void setdatep(const std::string& newdate);

    // Day selection and keys.
    void updatedate(std::string_view objValue, std::string_view objName);
    void cellMouseClick(host::Event&);
    void keyPhysical(host::Event&);
    void mouseDouble(host::Event&);

    // Command buttons and the default-button ring.
    void markbutton(std::string_view btname);
    void btPREVMONTH_pushButton(host::Event&);
    void btNEXTMONTH_pushButton(host::Event&);
    void btPREVYEAR_pushButton(host::Event&);
    void btNEXTYEAR_pushButton(host::Event&);
    void btTODAY_pushButton(host::Event&);
    void btDONE_pushButton(host::Event&);
    void btCANCEL_pushButton(host::Event&);

    // How the calendar presents itself to front ends (host/describe.hpp).
    host::Description describe(host::Object o) const override;
    host::Object currentObject() const override;
    std::string announcement() const override;
    host::States states(host::Object o) const override;

  private:
    std::string shownMonth() const;
    // Day cell n (1 to 37), found by its name once: the design never changes at run time.
    host::Object cell(int n) {
        if (!cells_[n].isAssigned()) cells_[n] = attach(cellName(n));
        return cells_[n];
    }
    std::array<host::Object, 38> cells_{};
    // The date text, wkDATE, found by its name once for the same reason.
    host::Object dateBox() const {
        if (!date_.isAssigned()) date_ = attach("wkDATE");
        return date_;
    }
    mutable host::Object date_;
    // The object a name stands for: a day cell by its number, any other by its name.
    host::Object cellNamed(std::string_view name);

    std::optional<host::Date> cellDate(std::string_view cellText) const;
    void check_out_month(std::int16_t y, int num);
    void move_to_new_month(int x);

    // The person's calendar (host/date_preferences.hpp): the names over the columns, the
    // numbers of the weeks, and the days the rules allow.
    void nameweekdays();
    void numberweeks(host::Date first, int firstCell);
    const host::DayRules& rules() const { return datePreferences().days; }
    // A date from outside as the date text: kept as written when it converts and the rules
    // allow it, the nearest day they allow when not, today's (or the nearest) when no date.
    std::string startingDate(const std::string& value) const;
    host::Date allowedNear(host::Date d, int direction = 0) const;
    void stepMonths(host::Event& e, std::int16_t months);
    void tabRing(bool back);
};

const host::FormClass& formClass();

}  // namespace calendar
