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
        if (!calendar_.call("setdatep", picked_ ? host::string(*picked_) : std::string(" ")))
            return;  // the host said why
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

const host::FormClass& formClass() {
    using C = host::ObjClass;
    using Row = host::ObjectRow;
    using host::Align;
    static const host::FormClass cls =
        host::FormDesign<DateField>{
            .title = "Date",
            .objects =
                {
                    Row{.cls = C::Form, .name = "#form", .place = {0, 0, 5700, 2100}},
                    Row{.cls = C::Page,
                        .name = "#page",
                        .container = "#form",
                        .place = {0, 0, 5700, 2100}},
                    Row{.cls = C::Text,
                        .name = "label",
                        .container = "#page",
                        .place = {150, 180, 900, 300},
                        .text = "Date:",
                        .align = Align::left},
                    Row{.cls = C::Entry,
                        .name = "datebox",
                        .container = "#page",
                        .place = {1050, 150, 3000, 360},
                        .color = host::White,
                        .frame = host::Black,
                        .align = Align::left,
                        .maxLength = 40},
                    Row{.cls = C::Button,
                        .name = "pick",
                        .container = "#page",
                        .place = {4200, 150, 1350, 360}},
                    Row{.cls = C::Text,
                        .container = "pick",
                        .place = {0, 45, 1350, 270},
                        .text = "Calendar"},
                    Row{.cls = C::Text,
                        .name = "message",
                        .container = "#page",
                        .place = {150, 660, 5400, 600},
                        .align = Align::left},
                    Row{.cls = C::Button,
                        .name = "ok",
                        .container = "#page",
                        .place = {2700, 1440, 1300, 420},
                        .isDefault = true},
                    Row{.cls = C::Text,
                        .container = "ok",
                        .place = {0, 75, 1300, 270},
                        .text = "OK"},
                    Row{.cls = C::Button,
                        .name = "cancel",
                        .container = "#page",
                        .place = {4250, 1440, 1300, 420},
                        .isCancel = true},
                    Row{.cls = C::Text,
                        .container = "cancel",
                        .place = {0, 75, 1300, 270},
                        .text = "Cancel"},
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
            .handsBackResult = true,
            .dateMethod = "setdate",
        };
    return cls;
}

}  // namespace

FORMHOST_FORM_MODULE(formClass)
