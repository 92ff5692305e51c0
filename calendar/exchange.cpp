// Opening, and the exchange with a calling form (calendar/exchange.hpp); other forms may also
// set the date through the custom methods.
#include <array>
#include <string_view>
#include <vector>

#include "calendar/calendar.hpp"
#include "calendar/exchange.hpp"
#include "host/date.hpp"
#include "host/profile.hpp"
#include "host/text.hpp"

namespace calendar {

namespace {

// What a caller left in the calendar's section, from one reading of the file.
struct Request {
    std::string date, signature;
};

Request readRequest(const std::string& file, const std::string& section) {
    static constexpr std::array<std::string_view, 2> kKeys{"date", "signature"};
    std::vector<std::string> values = host::readProfileStrings(file, section, kKeys);
    return {std::move(values[0]), std::move(values[1])};
}

}  // namespace

void Calendar::open(host::Event& e) {
    // The form's own open event only, not a pass for its objects.
    if (e.isPreFilter()) return;

    // Just opened: the first two focus events re-read the exchange file.
    normal_leave = true;
    first_time = true;

    // The request the caller left: the caller can retitle the window only once this handler
    // has run, so this reads the section of the design title.
    winDir = windowsDir();
    wtitle = getTitle();
    const Request request =
        readRequest(host::filePath(winDir.value(), kExchangeFile), wtitle.value());
    old_signature = request.signature;

    // The date shown: a valid date in another text form (1/5/1994) stays as written.
    host::Object date = dateBox();
    date.setText(startingDate(request.date));

    // No cell carries a mark before the first refresh.
    for (int n = 1; n <= 37; ++n) {
        host::Object day = cell(n);
        day.setColor(host::Transparent);
        day.setPatternStyle(host::EmptyPattern);
    }

    // Done is the default button.
    for (std::string_view box :
         {"bxNEXTYEAR", "bxPREVYEAR", "bxNEXTMONTH", "bxPREVMONTH", "bxCANCEL", "bxTODAY"})
        attach(box).setFrameColor(host::Transparent);
    attach("bxDONE").setFrameColor(host::Black);
    wkENTERKEY = "btDONE";

    // The weekday titles as the person reads them, from their first weekday on.
    if (!datePreferences().names.isDesign()) nameweekdays();

    // The month of that date, drawn; the host's own opening has nothing left to do.
    updatemap();
    e.disableDefault();
}

void Calendar::setFocus(host::Event&) {
    // A fresh signature means a new request: its date, if any, replaces the one shown. The
    // title may have changed since opening, so it is asked afresh.
    if (normal_leave) {
        const std::string file = host::filePath(windowsDir(), kExchangeFile);
        const Request request = readRequest(file, getTitle());
        if (request.signature != old_signature.value()) {
            old_signature = request.signature;
            if (!host::isBlank(request.date)) dateBox().setText(startingDate(request.date));
            updatemap();
        }
    }

    // The exchange is read at the focus events of a fresh opening only:
    // just opened -> armed -> idle.
    if (first_time) {
        normal_leave = true;
        first_time = false;
    } else {
        normal_leave = false;
    }
}

void Calendar::setdatep(const std::string& newdate) {
    delayScreenUpdates(host::Yes);
    dateBox().setText(host::string(host::dateVal(startingDate(newdate))));
    updatemap();
}

// Shows the date without rebuilding the grid; the screen stays held until the next refresh
// or until control is back in the event loop.
void Calendar::setdate(const std::string& newdate) {
    delayScreenUpdates(host::Yes);
    host::Object date = dateBox();
    date.setText(host::string(host::dateVal(startingDate(newdate))));
    view(date.text());
}

}  // namespace calendar
