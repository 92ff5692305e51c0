// "booking": asks for a name and a date, keeps its OK button greyed out until both are valid,
// and shows a clock that ticks every second. OK hands back "NAME on MM/DD/YYYY".
#include <optional>
#include <string>

#include "host/design.hpp"

namespace {

// Both entries' change events lead to check(), which reads the two texts again and sets date_, the
// note and the OK button together. The push handlers only hand back a result, so ok() relies on
// what the last check() left.
class Booking : public host::Form {
  public:
    void open(host::Event&) {
        attach("date").setPlaceholder(dateHint());
        // The callback captures this, so it may run only while the form exists.
        startTimer(
            1000, [this] { tick(); }, host::Repeat::every);
        // Called directly so that the clock has its text at once, whenever the timer first runs.
        tick();
        // No entry has changed yet, so this call gives the note its first text and sets OK to
        // match the entries as they open.
        check();
    }
    void changed(host::Event&) { check(); }
    // Needs date_ to hold a day, which check() ensures by enabling OK only then. The name goes in
    // as typed, outer spaces included: "Ann" with January 5, 1994 gives "Ann on 01/05/1994".
    void ok(host::Event&) { formReturn(attach("name").text() + " on " + host::string(*date_)); }
    // An empty text can't be mistaken for a booking, since the result of ok() contains at least "
    // on ".
    void cancel(host::Event&) { formReturn(""); }

  private:
    // Eight characters hold a time written like 14:05:09; anything after them is cut, and a
    // shorter text stays whole.
    void tick() { attach("clock").setText(host::string(time()).substr(0, 8)); }

    // Both entries are read after every change: the note says what is missing, OK is enabled
    // only for a name and a day.
    void check() {
        const std::string name = attach("name").text();
        const host::Result<host::Date> d = readDate(attach("date").text());
        // A text that is no date clears the day read before, so editing a good date into a bad one
        // can't leave the old day to be handed back.
        date_ = d ? std::optional(*d) : std::nullopt;
        // An empty name or one of spaces alone finds no other character and counts as missing; "
        // Ann" finds one at index 1 and passes.
        const bool named = name.find_first_not_of(' ') != std::string::npos;
        // The name is asked for first: with both entries missing, the note mentions the date only
        // once a name is there.
        if (!named)
            attach("note").setText("Type your name");
        else if (!date_)
            attach("note").setText("Type a date: " + dateHint());
        else
            attach("note").setText(name + " on " + host::inWords(*date_));
        attach("ok").setEnabled(named && date_);
    }

    // Written by check() alone; empty while the date entry holds no readable date.
    std::optional<host::Date> date_;
};

const host::FormClass& formClass() {
    using C = host::ObjClass;
    using Row = host::ObjectRow;
    using host::Align, host::White, host::Black;
    // Built on the first call and shared by later ones. The object names here must match those in
    // attach() and in the method rows. A button's caption is placed relative to its button: 75
    // down and 270 high leaves 75 below in a height of 420.
    static const host::FormClass cls =
        host::FormDesign<Booking>{
            .title = "Booking",
            .objects =
                {
                    Row{.cls = C::Form, .name = "#form", .place = {0, 0, 5400, 2400}},
                    Row{.cls = C::Page,
                        .name = "#page",
                        .container = "#form",
                        .place = {0, 0, 5400, 2400}},
                    // Each entry is named, for a screen reader, by the text just before it.
                    Row{.cls = C::Text,
                        .container = "#page",
                        .place = {150, 150, 1050, 300},
                        .text = "Name:",
                        .align = Align::left},
                    Row{.cls = C::Entry,
                        .name = "name",
                        .container = "#page",
                        .place = {1200, 150, 3000, 330},
                        .color = White,
                        .frame = Black,
                        .align = Align::left,
                        .maxLength = 40,
                        .placeholder = "your name"},
                    Row{.cls = C::Text,
                        .name = "clock",
                        .container = "#page",
                        .place = {4350, 150, 900, 300},
                        .align = Align::right},
                    Row{.cls = C::Text,
                        .container = "#page",
                        .place = {150, 600, 1050, 300},
                        .text = "Date:",
                        .align = Align::left},
                    Row{.cls = C::Entry,
                        .name = "date",
                        .container = "#page",
                        .place = {1200, 600, 3000, 330},
                        .color = White,
                        .frame = Black,
                        .align = Align::left,
                        .maxLength = 10},
                    Row{.cls = C::Text,
                        .name = "note",
                        .container = "#page",
                        .place = {150, 1050, 5100, 300},
                        .align = Align::left},
                    Row{.cls = C::Button,
                        .name = "ok",
                        .container = "#page",
                        .place = {2550, 1800, 1200, 420},
                        .isDefault = true},
                    Row{.cls = C::Text,
                        .container = "ok",
                        .place = {0, 75, 1200, 270},
                        .text = "OK"},
                    Row{.cls = C::Button,
                        .name = "cancel",
                        .container = "#page",
                        .place = {3900, 1800, 1200, 420},
                        .isCancel = true},
                    Row{.cls = C::Text,
                        .container = "cancel",
                        .place = {0, 75, 1200, 270},
                        .text = "Cancel"},
                },
            .methods =
                {
                    {"#page", host::On::open, &Booking::open},
                    {"name", host::On::change, &Booking::changed},
                    {"date", host::On::change, &Booking::changed},
                    {"ok", host::On::pushButton, &Booking::ok},
                    {"cancel", host::On::pushButton, &Booking::cancel},
                },
            .handsBackResult = true,
        };
    return cls;
}

}  // namespace

FORMHOST_FORM_MODULE(formClass)
