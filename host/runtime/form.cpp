/*
 * Carries what a form asks of its host out through the form's window: screen work goes to the
 * desktop's FormServices or its front end, while the clock, dates and directories come from the
 * Services behind them. No result is kept here, and window_ is used unchecked, so it must be set
 * before a call. The date methods prefer the reader or writer set in Services and fall back on the
 * host's own.
 */
#include "host/form.hpp"

#include "host/profile.hpp"
#include "host/runtime/form_services.hpp"
#include "host/runtime/frontend.hpp"
#include "host/runtime/services.hpp"
#include "host/runtime/window.hpp"

namespace host {

Object Form::attach(std::string_view name) const {
    const Object found = window_->find(name);
    // An unassigned handle would ignore writes silently, so a name not found gives what the window
    // makes for a missing object instead.
    return found.isAssigned() ? found : window_->missing(name);
}
std::string Form::getTitle() const {
    return window_->title();
}

void Form::formReturn(std::string_view value) {
    window_->services().formReturn(*window_, std::string(value));
}

void Form::delayScreenUpdates(bool yes) {
    window_->services().delayScreenUpdates(yes);
}
void Form::setMouseShape(MouseShape shape) {
    window_->services().frontend().setMouseShape(shape);
}
void Form::beep() {
    window_->services().frontend().beep();
}
void Form::sleep(int ms) {
    window_->services().services().clock.sleep(ms);
}
Date Form::today() const {
    return window_->services().services().clock.today();
}
TimeOfDay Form::time() const {
    return window_->services().services().clock.now();
}
std::string Form::windowsDir() const {
    return window_->services().services().windowsDir();
}
Result<Date> Form::readDate(std::string_view text) const {
    const Services& s = window_->services().services();
    // A reader that is set has the last word: its failure is returned as it is, with no second try
    // through dateVal.
    if (s.readDate) return s.readDate(text);
    try {
        return dateVal(text);
    } catch (const ConversionError&) {
        // The empty reason marks a text that is no date. Other exceptions than ConversionError
        // pass on to the caller.
        return fail("");
    }
}
std::string Form::writeDate(Date d) const {
    const Services& s = window_->services().services();
    return s.writeDate ? s.writeDate(d) : string(d);
}
std::string Form::dateHint() const {
    const Services& s = window_->services().services();
    constexpr std::string_view kForms = "MM/DD/YYYY or YYYY-MM-DD";
    // The example needs both a pattern and a writer. With a writer that gives "31.12.1999" the
    // hint ends in "or as 31.12.1999", where 31 can only be the day.
    if (s.dateFormat.empty() || !s.writeDate) return std::string(kForms);
    return "MM/DD/YYYY, YYYY-MM-DD or as " + s.writeDate(Date::fromCivil(1999, 12, 31));
}
Result<void> Form::writeProfileString(const std::string& file, std::string_view section,
                                      std::string_view key, std::string_view value) {
    return host::writeProfileString(file, section, key, value,
                                    window_->services().services().notices);
}
const DatePreferences& Form::datePreferences() const {
    return window_->services().services().dates;
}
std::string Form::format(Date d, std::string_view fmt) const {
    const DateNames& names = datePreferences().names;
    // Only this exact format takes the month's name from the preferences, and only when they name
    // a locale; everything else goes to host::format.
    if (fmt == "DM4O(%M)" && !names.locale().empty()) return std::string(names.month(month(d)));
    return host::format(d, fmt);
}
std::string Form::inWords(Date d) const {
    return datePreferences().names.inWords(d);
}
int Form::weekColumn(Date d) const {
    return datePreferences().names.column(doword(d));
}
void Form::message(std::string_view text) {
    window_->services().frontend().message(text);
}
void Form::errorShow() {
    FormServices& d = window_->services();
    d.errorShow(d.lastError());
}
void Form::view(std::string_view text) {
    window_->services().view(text);
}

// The timer is started for this form's window, while stopTimer needs nothing but the id returned
// here.
TimerId Form::startTimer(int ms, std::function<void()> work, Repeat repeat) {
    return window_->services().startTimer(*window_, ms, std::move(work), repeat);
}
void Form::stopTimer(TimerId id) {
    window_->services().stopTimer(id);
}
Poster Form::poster() {
    return window_->poster();
}

}  // namespace host
