// "booking": asks for a name and a date, keeps its OK button greyed out until both are valid,
// and shows a clock that ticks every second. OK hands back "NAME on MM/DD/YYYY".
#include <optional>
#include <string>

#include "host/design.hpp"

namespace {

class Booking : public host::Form {
  public:
    void open(host::Event&) {
        attach("date").setPlaceholder(dateHint());
        startTimer(
            1000, [this] { tick(); }, host::Repeat::every);
        tick();
        check();
    }
    void changed(host::Event&) { check(); }
    void ok(host::Event&) { formReturn(attach("name").text() + " on " + host::string(*date_)); }
    void cancel(host::Event&) { formReturn(""); }

  private:
    void tick() { attach("clock").setText(host::string(time()).substr(0, 8)); }

    // Both entries are read after every change: the note says what is missing, OK is enabled
    // only for a name and a day.
    void check() {
        const std::string name = attach("name").text();
        const host::Result<host::Date> d = readDate(attach("date").text());
        date_ = d ? std::optional(*d) : std::nullopt;
        const bool named = name.find_first_not_of(' ') != std::string::npos;
        if (!named)
            attach("note").setText("Type your name");
        else if (!date_)
            attach("note").setText("Type a date: " + dateHint());
        else
            attach("note").setText(name + " on " + host::inWords(*date_));
        attach("ok").setEnabled(named && date_);
    }

    std::optional<host::Date> date_;
};

using C = host::ObjClass;
using host::Align, host::Arial10, host::EmptyPattern, host::Transparent, host::White, host::Black;

const host::FormClass& formClass() {
    static const host::FormClass cls{
        .title = "Booking",
        .objects =
            {
                // clang-format off
                // class    name      container  place                    color        pattern       frame        font     text      align          limit placeholder   default cancel
                {C::Form,   "#form",  "",        {0, 0, 5400, 2400}},
                {C::Page,   "#page",  "#form",   {0, 0, 5400, 2400}},
                {C::Text,   "",       "#page",   {150, 150, 1050, 300},   Transparent, EmptyPattern, Transparent, Arial10, "Name:",  Align::left},
                {C::Entry,  "name",   "#page",   {1200, 150, 3000, 330},  White,       EmptyPattern, Black,       Arial10, "",       Align::left,   40,   "your name"},
                {C::Text,   "clock",  "#page",   {4350, 150, 900, 300},   Transparent, EmptyPattern, Transparent, Arial10, "",       Align::right},
                {C::Text,   "",       "#page",   {150, 600, 1050, 300},   Transparent, EmptyPattern, Transparent, Arial10, "Date:",  Align::left},
                {C::Entry,  "date",   "#page",   {1200, 600, 3000, 330},  White,       EmptyPattern, Black,       Arial10, "",       Align::left,   10},
                {C::Text,   "note",   "#page",   {150, 1050, 5100, 300},  Transparent, EmptyPattern, Transparent, Arial10, "",       Align::left},
                {C::Button, "ok",     "#page",   {2550, 1800, 1200, 420}, Transparent, EmptyPattern, Transparent, Arial10, "",       Align::centre, 0,    "",           true},
                {C::Text,   "",       "ok",      {0, 75, 1200, 270},      Transparent, EmptyPattern, Transparent, Arial10, "OK"},
                {C::Button, "cancel", "#page",   {3900, 1800, 1200, 420}, Transparent, EmptyPattern, Transparent, Arial10, "",       Align::centre, 0,    "",           false,  true},
                {C::Text,   "",       "cancel",  {0, 75, 1200, 270},      Transparent, EmptyPattern, Transparent, Arial10, "Cancel"},
                // clang-format on
            },
        .methods =
            {
                {"#page", host::On::open, &Booking::open},
                {"name", host::On::change, &Booking::changed},
                {"date", host::On::change, &Booking::changed},
                {"ok", host::On::pushButton, &Booking::ok},
                {"cancel", host::On::pushButton, &Booking::cancel},
            },
        .customMethods = {},
        .variables = {},
        .handsBackResult = true,
        .create = []() -> std::unique_ptr<host::Form> { return std::make_unique<Booking>(); },
    };
    return cls;
}

}  // namespace

FORMHOST_FORM_MODULE(formClass)
