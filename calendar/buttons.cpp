// The seven command buttons and the default button, which Enter pushes: the black frame on
// its box shows it, Tab and Shift+Tab move it along a fixed ring, and each navigation button
// makes itself the default when pushed, so Enter repeats the last step.
#include "calendar/calendar.hpp"
#include "host/date.hpp"

namespace calendar {

namespace {

// The ring follows this order, not the places of the buttons on the form.
struct RingStep {
    std::string_view button, next, previous;
};
constexpr RingStep kRing[] = {
    {"btPREVMONTH", "btNEXTMONTH", "btCANCEL"},  {"btNEXTMONTH", "btPREVYEAR", "btPREVMONTH"},
    {"btPREVYEAR", "btNEXTYEAR", "btNEXTMONTH"}, {"btNEXTYEAR", "btTODAY", "btPREVYEAR"},
    {"btTODAY", "btDONE", "btNEXTYEAR"},         {"btDONE", "btCANCEL", "btTODAY"},
    {"btCANCEL", "btPREVMONTH", "btDONE"},
};

}  // namespace

void Calendar::markbutton(std::string_view btname) {
    attach(attach(wkENTERKEY.value()).containerName()).setFrameColor(host::Transparent);
    host::Object button = attach(btname);
    wkENTERKEY = std::string(btname);
    attach(button.containerName()).setFrameColor(host::Black);
}

// Only moves the marking: no button is pushed and the date stays.
void Calendar::tabRing(bool back) {
    for (const RingStep& step : kRing) {
        if (wkENTERKEY == step.button) return markbutton(back ? step.previous : step.next);
    }
}

void Calendar::stepMonths(host::Event& e, std::int16_t months) {
    delayScreenUpdates(host::Yes);
    host::Object date = dateBox();
    date.setText(addmonth(date.text(), months));
    markbutton(e.self().name());
    updatemap();
}

void Calendar::btPREVMONTH_pushButton(host::Event& e) {
    stepMonths(e, -1);
}
void Calendar::btNEXTMONTH_pushButton(host::Event& e) {
    stepMonths(e, 1);
}
void Calendar::btPREVYEAR_pushButton(host::Event& e) {
    stepMonths(e, -12);
}
void Calendar::btNEXTYEAR_pushButton(host::Event& e) {
    stepMonths(e, 12);
}

void Calendar::btTODAY_pushButton(host::Event& e) {
    delayScreenUpdates(host::Yes);
    dateBox().setText(host::format(allowedNear(today()), "d8"));  // within the rules' bounds
    markbutton(e.self().name());
    updatemap();
}

// Done and Cancel leave the calendar open with its date and default button; the next focus
// event re-reads the exchange file.
void Calendar::btDONE_pushButton(host::Event&) {
    normal_leave = true;
    formReturn(dateBox().text());
}

void Calendar::btCANCEL_pushButton(host::Event&) {
    normal_leave = true;
    formReturn("");
}

}  // namespace calendar
