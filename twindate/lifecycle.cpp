// Opening and closing the two-date form: its two calendars live exactly as long as it does.
#include "twindate/twindate.hpp"

namespace twindate {

void TwinDate::open(host::Event&) {
    attach("date1box").setText("No Date");
    attach("date2box").setText("No Date");
    sf.attach();

    // The first calendar waits hidden, the second minimised; a calendar that fails to open
    // here is opened by its button at the first request.
    if (f.open(kCalendar)) {
        f.hide();
        f.setTitle("Cal1");
        sf.bringToTop();
    } else {
        errorShow();
        message("ERROR ATTACHING");
    }
    if (f2.open(kCalendar)) {
        f2.minimize();
        f2.setTitle("Cal2");
        sf.bringToTop();
    } else {
        errorShow();
        message("ERROR ATTACHING 2");
    }
}

void TwinDate::close(host::Event&) {
    // A calendar the person already closed, or that never opened, is no error here.
    f.close();
    f2.close();
}

}  // namespace twindate
