// The two buttons: each asks its calendar for a date and waits for the person's choice.
// While a button waits, the host refuses (with a beep) further pushes on this form, so one
// request runs at a time.
#include <string>

#include "host/date.hpp"
#include "host/profile.hpp"
#include "host/text.hpp"
#include "twindate/twindate.hpp"

namespace twindate {

namespace {

// date2box as a date text, or a single space when it holds no date. dateVal also reads the
// "D2" form that Get Date2 leaves there, so after a Get Date2 the first calendar starts on
// that date.
std::string startingDate(const host::Object& date2box) {
    try {
        return host::format(host::dateVal(date2box.text()), "D8");
    } catch (const host::ConversionError&) {
        return " ";
    }
}

// A calendar that is no longer open is opened again under its title. Should that fail too,
// the handle stays without a calendar: the wait that follows gives "" at once.
void reopen(host::FormHandle& calendar, const char* title) {
    calendar.open(kCalendar);
    calendar.setTitle(title);
}

}  // namespace

void TwinDate::getDate1_pushButton(host::Event&) {
    // The first calendar takes the date at its next focus event, seeing a new signature.
    const std::string file = host::filePath(windowsDir(), host::kExchangeFile);
    writeProfileString(file, "Cal1", "date", startingDate(attach("date2box")));
    writeProfileString(file, "Cal1", "Signature", host::string(time()));
    // The signature is the time of day: the pause lets the clock move on, so that the next
    // request's signature differs from this one and the calendar takes that request as new.
    sleep();

    if (!f.show() || !f.bringToTop()) reopen(f, "Cal1");
    const std::string result = f.wait();

    // A calendar the person closed meanwhile gave "" and cannot be hidden; that is no error.
    f.hide();
    attach("date1box").setText(result);
    sf.bringToTop();
    // Again the clock moves on before another request can be written.
    sleep();
}

void TwinDate::getDate2_pushButton(host::Event&) {
    // Nothing is written for "Cal2": the second calendar comes up as it was last left.
    if (!f2.bringToTop()) reopen(f2, "Cal2");
    const std::string result = f2.wait();

    f2.minimize();
    // Cancel, or the person closing the calendar, gives "": date2box keeps its date.
    if (!result.empty()) attach("date2box").setText(host::format(host::date(result), "D2"));
    sf.bringToTop();
}

}  // namespace twindate
