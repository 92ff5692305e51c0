// "week_picker": shows the ISO 8601 week (Monday first) of a date, and picks the date with
// formhost's own calendar, opened by name through the private directory search. Done hands
// back the week ("1994-W42"); Esc hands back nothing.
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include "host/design.hpp"
#include "host/keys.hpp"
#include "iso_week.hpp"

namespace {

using week_picker::IsoWeek;
using week_picker::isoWeek;

class WeekPicker : public host::Form {
  public:
    void open(host::Event&) { setDate(today()); }

    void pick(host::Event&) { pickWithCalendar(); }
    void done(host::Event&) { formReturn(week()); }

    // The keys this form reads, one lambda each; any other key beeps.
    void key(host::Event& e) {
        namespace key = host::key;
        const std::map<std::string_view, std::function<void()>> actions{
            {key::p, [this] { pickWithCalendar(); }},
            {key::left, [this] { step(-7); }},
            {key::right, [this] { step(7); }},
            {key::t, [this] { setDate(today()); }},
            {key::enter, [this] { formReturn(week()); }},
            {key::escape, [this] { formReturn(""); }},
        };
        const auto action = actions.find(e.vchar());
        if (action == actions.end())
            beep();
        else
            action->second();
    }

    // --date and other forms hand the date in as MM/DD/YYYY.
    void setdate(const std::string& text) {
        host::Date d;
        try {
            d = host::dateVal(text);
        } catch (const host::ConversionError&) {
            throw std::invalid_argument("\"" + text + "\" is no date (MM/DD/YYYY)");
        }
        setDate(d);
    }

  private:
    std::string week() const { return designation(week_picker::isoWeek(picked_)); }

    void pickWithCalendar() {
        if (!calendar_.isOpen()) {
            if (!calendar_.open(":priv:calendar")) return errorShow();
            calendar_.setTitle("Pick a day");
        }
        if (!calendar_.call("setdatep", host::string(picked_))) return;  // the host said why
        calendar_.show();
        calendar_.bringToTop();
        const std::string result = calendar_.wait();  // "" for Cancel
        calendar_.hide();
        if (!result.empty()) setDate(host::dateVal(result));
    }

    void step(int days) {
        try {
            setDate(picked_ + days);
        } catch (const host::ConversionError&) {
            beep();  // a week that reaches past the first or last day a date may have
        }
    }

    // The week is worked out first: a week that leaves the range of dates throws
    // host::ConversionError and leaves the form as it was.
    void setDate(host::Date d) {
        const IsoWeek w = week_picker::isoWeek(d);
        picked_ = d;
        show(w);
    }

    void show(const IsoWeek& w) {
        std::ostringstream week, days;
        week << "Week " << w.week << " of " << w.year << "  (" << week_picker::designation(w)
             << ")";
        days << "Monday " << host::string(w.monday) << " to Sunday " << host::string(w.sunday);
        attach("week").setText(week.str());
        attach("days").setText(days.str());
        attach("picked").setText("Picked: " + host::inWords(picked_));
    }

    host::Date picked_;
    host::FormHandle calendar_{*this};
};

const host::FormClass& formClass() {
    using host::ObjClass;
    using host::On;
    using Row = host::ObjectRow;
    const auto text = [](std::string_view name, int y, host::Font font) {
        return Row{.cls = ObjClass::Text,
                   .name = name,
                   .container = "#page",
                   .place = {240, y, 5280, 270},
                   .font = font};
    };
    const auto caption = [](std::string_view button, std::string_view label) {
        return Row{.cls = ObjClass::Text,
                   .container = button,
                   .place = {120, 0, 1200, 270},
                   .text = label};
    };
    const auto button = [](std::string_view name, int x, int width) {
        return Row{.cls = ObjClass::Button,
                   .name = name,
                   .container = "#page",
                   .place = {x, 1350, width, 270}};
    };
    static const host::FormClass cls = host::FormDesign<WeekPicker>{
        .title = "Week picker",
        .keyHint = "P: calendar  Left/Right: week  T: today  Enter: done  Esc: cancel",
        .objects =
            {
                Row{.cls = ObjClass::Form, .name = "#form", .place = {0, 0, 5760, 2160}},
                Row{.cls = ObjClass::Page,
                    .name = "#page",
                    .container = "#form",
                    .place = {0, 0, 5760, 2160}},
                text("week", 270, host::Arial10Bold),
                text("days", 540, host::Arial10),
                text("picked", 810, host::Arial10),
                button("pick", 240, 1680),
                caption("pick", "Calendar..."),
                button("done", 2400, 1344),
                caption("done", "Done"),
            },
        .methods = {{"#page", On::open, &WeekPicker::open},
                    {"#page", On::keyPhysical, &WeekPicker::key},
                    {"pick", On::pushButton, &WeekPicker::pick},
                    {"done", On::pushButton, &WeekPicker::done}},
        .customMethods = {{"setdate", &WeekPicker::setdate}},
        .handsBackResult = true,
        .dateMethod = "setdate",
    };
    return cls;
}

}  // namespace

FORMHOST_FORM_MODULE(formClass)
