// Opening, and the exchange with a calling form: the caller leaves a date and a fresh signature
// in cal.ini, in the section named by the calendar's window title, before it shows the
// calendar; other forms may also set the date through the custom methods.
#include "calendar/calendar.hpp"
#include "host/date.hpp"
#include "host/profile.hpp"
#include "host/text.hpp"

namespace calendar {

namespace {

constexpr std::string_view kExchangeFile = "cal.ini";

std::string todayText() {
    return host::format(host::date(), "D8");
}

// A date value from outside, kept as written when it converts, else today's date text.
std::string dateTextOrToday(const std::string& value) {
    try {
        host::dateVal(value);
        return value;
    } catch (const host::ConversionError&) {
        return todayText();
    }
}

host::Date dateOrToday(const std::string& text) {
    try {
        return host::date(text);
    } catch (const host::ConversionError&) {
        return host::date();
    }
}

}  // namespace

void Calendar::open(host::Event& e) {
    // 1.
    if (e.isPreFilter()) return;

    // 2. Just opened: the first two focus events re-read the exchange file.
    normal_leave = true;
    first_time = true;

    // 3. and 4. The caller can retitle the window only once this handler has run, so this
    // reads the section of the design title.
    winDir = host::windowsDir();
    wtitle = getTitle();
    const std::string file = host::filePath(winDir.value(), kExchangeFile);
    old_signature = host::readProfileString(file, wtitle.value(), "signature");
    const std::string dateValue = host::readProfileString(file, wtitle.value(), "date");

    // 5. A valid date in another text form (1/5/1994) stays as written.
    host::Object date = attach("wkDATE");
    if (host::isBlank(dateValue))
        date.setText(todayText());
    else
        date.setText(dateTextOrToday(dateValue));

    // 6. No cell carries a mark before the first refresh.
    for (int n = 1; n <= 37; ++n) {
        host::Object cell = attach("wkDate" + host::strval(n));
        cell.setColor(host::Transparent);
        cell.setPatternStyle(host::EmptyPattern);
    }

    // 7. Done is the default button.
    for (std::string_view box :
         {"bxNEXTYEAR", "bxPREVYEAR", "bxNEXTMONTH", "bxPREVMONTH", "bxCANCEL", "bxTODAY"})
        attach(box).setFrameColor(host::Transparent);
    attach("bxDONE").setFrameColor(host::Black);
    wkENTERKEY = "btDONE";

    // 8. and 9.
    updatemap();
    e.disableDefault();
}

void Calendar::setFocus(host::Event&) {
    // 1. The title may have changed since opening, so it is asked afresh.
    if (normal_leave) {
        const std::string file = host::filePath(host::windowsDir(), kExchangeFile);
        const std::string title = getTitle();
        const std::string dateRead = host::readProfileString(file, title, "date");
        const std::string signature = host::readProfileString(file, title, "signature");
        if (signature != old_signature.value()) {
            old_signature = signature;
            if (!host::isBlank(dateRead)) attach("wkDATE").setText(dateTextOrToday(dateRead));
            updatemap();
        }
    }

    // 2. just opened -> armed -> idle.
    if (first_time) {
        normal_leave = true;
        first_time = false;
    } else {
        normal_leave = false;
    }
}

void Calendar::setdatep(const std::string& newdate) {
    delayScreenUpdates(host::Yes);
    attach("wkDATE").setText(host::string(dateOrToday(newdate)));
    updatemap();
}

// Shows the date without rebuilding the grid; the screen stays held until the next refresh
// or until control is back in the event loop.
void Calendar::setdate(const std::string& newdate) {
    delayScreenUpdates(host::Yes);
    host::Object date = attach("wkDATE");
    date.setText(host::string(dateOrToday(newdate)));
    view(date.text());
}

}  // namespace calendar
