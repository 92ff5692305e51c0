// "entries": a form of the tests' own with two entries, buttons and texts, that reports on the
// status line what the host does with typing, focus, its buttons, its timers and the work a
// thread posts, so golden scripts can follow each of them.
#include <algorithm>
#include <stdexcept>
#include <thread>

#include "host/design.hpp"

namespace {

// Reports through message what its event handlers, timer callbacks and posted work see, so the
// text of the messages and their order are the form's output. The design table in formClass binds
// events on the objects to handlers here, and a second table lets a script call the other methods
// by name with one string argument. Those methods change an object found by name, start or stop a
// timer, or start the worker thread. The timer id, the tick count and the thread are the only
// state kept between calls. A thread must be joined before the next one starts and before the form
// goes.
class Entries : public host::Form {
  public:
    // Destroying a std::thread that is still joinable ends the program, and the worker's closures
    // hold this, so the thread has to finish before the members go.
    ~Entries() override { join(""); }

    // Bound to both entries, so the message takes its name from the event's target: typing 1 into
    // an empty "date" would give: change date "1" caret, then the position.
    void change(host::Event& e) {
        const host::Object o = e.getTarget();
        message("change " + std::string(o.name()) + " \"" + o.text() + "\" caret " +
                std::to_string(o.caret()));
    }
    void pushed(host::Event& e) { message("push " + std::string(e.self().name())); }
    // With both entries empty this returns "|", which a caller can tell from the "" that cancel
    // returns.
    void ok(host::Event&) { formReturn(attach("name").text() + "|" + attach("date").text()); }
    void cancel(host::Event&) { formReturn(""); }

    // Live controls: "OBJ" names the object each acts on.
    void disable(const std::string& name) { attach(name).setEnabled(false); }
    void enable(const std::string& name) { attach(name).setEnabled(true); }
    void hide(const std::string& name) { attach(name).setVisible(false); }
    void show(const std::string& name) { attach(name).setVisible(true); }
    void focus(const std::string& name) {
        message(attach(name).focus() ? "focused " + name : "cannot focus " + name);
    }
    void set(const std::string& text) { attach("name").setText(text); }
    // std::stoi throws when the text does not start with a number, so the limit is then left as it
    // was.
    void limit(const std::string& n) { attach("name").setMaxLength(std::stoi(n)); }
    // "|" stands for a line break.
    void label(const std::string& given) {
        std::string text = given;
        std::replace(text.begin(), text.end(), '|', '\n');
        attach("note").setText(text);
    }
    // Pushes the button object instead of calling ok directly, so the handler is reached through
    // the design's binding.
    void pushOk(const std::string&) { attach("ok").pushButton(); }

    // Timers: "after MS" once, "every MS" repeating, "stop" the repeating one.
    void after(const std::string& ms) {
        // The id is not kept, so stop cannot cancel this timer.
        startTimer(std::stoi(ms), [this] { message("tick once " + clock()); });
    }
    void every(const std::string& ms) {
        // The callback increments before it prints, so starting from 0 makes the first message
        // "tick 1" after each new every.
        ticks = 0;
        repeating = startTimer(
            std::stoi(ms), [this] { message("tick " + std::to_string(++ticks) + " " + clock()); },
            host::Repeat::every);
    }
    void stop(const std::string&) { stopTimer(repeating); }
    // A label set before long work shows: the work runs after the next paint.
    void slow(const std::string&) {
        attach("note").setText("Working");
        startTimer(0, [this] { attach("note").setText("Done"); });
    }
    void failLater(const std::string&) {
        // The throw happens in the timer's callback, after failLater itself has returned, so no
        // caller of this method can catch it.
        startTimer(10, [] { throw std::runtime_error("the timer failed"); });
    }

    // Work from a thread: "work N" starts one that posts N results in order; "join" waits for
    // it to end, so a script knows the posts were made.
    void work(const std::string& n) {
        // Assigning to a std::thread that is still joinable ends the program, so an earlier worker
        // is waited for first.
        join("");
        const host::Poster post = poster();
        // The count is parsed here, before the thread starts, so a bad number throws in this
        // method and not in the worker, where an uncaught exception would end the program.
        worker = std::thread([post, count = std::stoi(n), this] {
            // Each closure copies i, so its number stays fixed whenever it runs: "work 3" posts 1,
            // 2 and 3.
            for (int i = 1; i <= count; ++i)
                post.post([this, i] { message("posted " + std::to_string(i)); });
        });
    }
    void join(const std::string&) {
        // False before the first work and after an earlier join, so repeated calls do nothing;
        // joining such a thread would throw.
        if (worker.joinable()) worker.join();
    }

  private:
    std::string clock() const { return host::string(time()); }

    host::TimerId repeating = 0;
    int ticks = 0;
    std::thread worker;
};

using C = host::ObjClass;
using host::Transparent, host::EmptyPattern, host::Arial10, host::Align;

const host::FormClass& formClass() {
    // Built once, on the first call, and alive from then on, so the returned reference stays
    // valid. A row's container must appear in an earlier row, and places are relative to it: the
    // "OK" caption at (0, 75) inside a button at (150, 2300) lies at (150, 2375) on the page.
    // Custom method names must differ by more than case.
    static const host::FormClass cls{
        .title = "entries",
        .objects =
            {
                // clang-format off
                {C::Form,   "#form",   "",        {0, 0, 5000, 3000}},
                {C::Page,   "#page",   "#form",   {0, 0, 5000, 3000}},
                {C::Text,   "",        "#page",   {150, 150, 1200, 300},  Transparent, EmptyPattern, Transparent, Arial10, "Name:", Align::left},
                {C::Entry,  "name",    "#page",   {1400, 150, 3000, 300}, host::White, EmptyPattern, host::Black, Arial10, "", Align::left, 0, "your name"},
                {C::Text,   "",        "#page",   {150, 600, 1200, 300},  Transparent, EmptyPattern, Transparent, Arial10, "Date:", Align::left},
                {C::Entry,  "date",    "#page",   {1400, 600, 3000, 300}, host::White, EmptyPattern, host::Black, Arial10, "", Align::left, 10, "MM/DD/YYYY"},
                {C::Text,   "note",    "#page",   {150, 1050, 4500, 600}, Transparent, EmptyPattern, Transparent, Arial10, "", Align::left},
                {C::Button, "ok",      "#page",   {150, 2300, 1200, 450}, Transparent, EmptyPattern, Transparent, Arial10, "", Align::centre, 0, "", true},
                {C::Text,   "",        "ok",      {0, 75, 1200, 300},     Transparent, EmptyPattern, Transparent, Arial10, "OK"},
                {C::Button, "other",   "#page",   {1500, 2300, 1200, 450}},
                {C::Text,   "",        "other",   {0, 75, 1200, 300},     Transparent, EmptyPattern, Transparent, Arial10, "Other"},
                {C::Button, "cancel",  "#page",   {2850, 2300, 1200, 450}, Transparent, EmptyPattern, Transparent, Arial10, "", Align::centre, 0, "", false, true},
                {C::Text,   "",        "cancel",  {0, 75, 1200, 300},     Transparent, EmptyPattern, Transparent, Arial10, "Cancel"},
                // clang-format on
            },
        .methods =
            {
                {"name", host::On::change, &Entries::change},
                {"date", host::On::change, &Entries::change},
                {"ok", host::On::pushButton, &Entries::ok},
                {"other", host::On::pushButton, &Entries::pushed},
                {"cancel", host::On::pushButton, &Entries::cancel},
            },
        .customMethods =
            {
                {"disable", &Entries::disable},
                {"enable", &Entries::enable},
                {"hide", &Entries::hide},
                {"show", &Entries::show},
                {"focus", &Entries::focus},
                {"set", &Entries::set},
                {"limit", &Entries::limit},
                {"label", &Entries::label},
                {"pushOk", &Entries::pushOk},
                {"after", &Entries::after},
                {"every", &Entries::every},
                {"stop", &Entries::stop},
                {"slow", &Entries::slow},
                {"failLater", &Entries::failLater},
                {"work", &Entries::work},
                {"join", &Entries::join},
            },
        .variables = {},
        .handsBackResult = true,
        .create = []() -> std::unique_ptr<host::Form> { return std::make_unique<Entries>(); },
    };
    return cls;
}

}  // namespace

// formClass has internal linkage, so it has to be handed over in this same file, after its
// definition.
FORMHOST_FORM_MODULE(formClass)
