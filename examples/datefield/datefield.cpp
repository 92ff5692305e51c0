// "datefield": a date typed into a text entry, in any form formhost's --date reads, checked as
// it is typed with a line beside it that says what the date is or why it is none; or picked in
// formhost's own calendar, which a button opens on the typed date and whose pick it writes
// back. Enter (OK) hands the date back as the calendar does, Esc (Cancel) nothing.
#include <optional>
#include <string>

#include "host/design.hpp"

namespace {

class DateField : public host::Form {
  public:
    void open(host::Event&) {
        attach("datebox").setPlaceholder(dateHint());
        check();
    }
    void changed(host::Event&) { check(); }
    void ok(host::Event&) {
        if (picked_) formReturn(host::string(*picked_));
    }
    void cancel(host::Event&) { formReturn(""); }
    void pick(host::Event&) { pickWithCalendar(); }

    // --date and other forms hand a date in as MM/DD/YYYY; anything else leaves the entry.
    void setdate(const std::string& text) {
        try {
            attach("datebox").setText(writeDate(host::dateVal(text)));
        } catch (const host::ConversionError&) {
            return;
        }
        check();
    }

    // The entry is named by its label; a text that names no day says so, with the reason.
    host::Description describe(host::Object o) const override {
        host::Description d = host::Form::describe(o);
        if (o.name() == "datebox") {
            d.states.invalid = !o.text().empty() && !picked_;
            d.description = message_;
        }
        return d;
    }
    std::string announcement() const override { return message_; }

  private:
    // What the entry holds, read as it is typed: the line beside it says which day that is or
    // why it is none, and OK takes only a day.
    void check() {
        const std::string typed = attach("datebox").text();
        const host::Result<host::Date> d = readDate(typed);
        picked_.reset();
        if (typed.empty()) {
            message_ = "Type a date (" + dateHint() + ") or pick one";
        } else if (d) {
            picked_ = *d;
            message_ = inWords(*d);
        } else if (!d.reason().empty()) {
            message_ = "Not a date: " + d.reason();
        } else {
            message_ = "Not a date yet: type " + dateHint();
        }
        attach("message").setText(message_);
        attach("ok").setEnabled(picked_.has_value());
    }

    // The stock calendar, on the typed date (today when there is none); its pick goes into the
    // entry as the person's dates are written, and the focus back to the entry.
    void pickWithCalendar() {
        if (!calendar_.isOpen()) {
            if (!calendar_.open(":priv:calendar")) return errorShow();
            calendar_.setTitle("Pick a date");
        }
        calendar_.call("setdatep", picked_ ? host::string(*picked_) : std::string(" "));
        calendar_.show();
        calendar_.bringToTop();
        const std::string result = calendar_.wait();  // "" for Cancel
        calendar_.hide();
        host::Object box = attach("datebox");
        if (!result.empty()) box.setText(writeDate(host::dateVal(result)));
        check();
        box.focus();
    }

    std::optional<host::Date> picked_;
    std::string message_;
    host::FormHandle calendar_{*this};
};

using C = host::ObjClass;
using host::Align, host::Arial10, host::EmptyPattern, host::Transparent;

const host::FormClass& formClass() {
    static const host::FormClass cls{
        .title = "Date",
        .objects =
            {
                // clang-format off
                // class    name       container  place                     color        pattern       frame        font     text         align          limit placeholder default cancel
                {C::Form,   "#form",   "",        {0, 0, 5700, 2100}},
                {C::Page,   "#page",   "#form",   {0, 0, 5700, 2100}},
                {C::Text,   "label",   "#page",   {150, 180, 900, 300},     Transparent, EmptyPattern, Transparent, Arial10, "Date:",     Align::left},
                {C::Entry,  "datebox", "#page",   {1050, 150, 3000, 360},   host::White, EmptyPattern, host::Black, Arial10, "",          Align::left,   40},
                {C::Button, "pick",    "#page",   {4200, 150, 1350, 360}},
                {C::Text,   "",        "pick",    {0, 45, 1350, 270},       Transparent, EmptyPattern, Transparent, Arial10, "Calendar"},
                {C::Text,   "message", "#page",   {150, 660, 5400, 600},    Transparent, EmptyPattern, Transparent, Arial10, "",          Align::left},
                {C::Button, "ok",      "#page",   {2700, 1440, 1300, 420},  Transparent, EmptyPattern, Transparent, Arial10, "",          Align::centre, 0,    "",         true},
                {C::Text,   "",        "ok",      {0, 75, 1300, 270},       Transparent, EmptyPattern, Transparent, Arial10, "OK"},
                {C::Button, "cancel",  "#page",   {4250, 1440, 1300, 420},  Transparent, EmptyPattern, Transparent, Arial10, "",          Align::centre, 0,    "",         false,  true},
                {C::Text,   "",        "cancel",  {0, 75, 1300, 270},       Transparent, EmptyPattern, Transparent, Arial10, "Cancel"},
                // clang-format on
            },
        .methods =
            {
                {"#page", host::On::open, &DateField::open},
                {"datebox", host::On::change, &DateField::changed},
                {"pick", host::On::pushButton, &DateField::pick},
                {"ok", host::On::pushButton, &DateField::ok},
                {"cancel", host::On::pushButton, &DateField::cancel},
            },
        .customMethods = {{"setdate", &DateField::setdate}},
        .variables = {},
        .handsBackResult = true,
        .dateMethod = "setdate",
        .create = []() -> std::unique_ptr<host::Form> { return std::make_unique<DateField>(); },
    };
    return cls;
}

}  // namespace

FORMHOST_FORM_MODULE(formClass)
