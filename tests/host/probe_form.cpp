// "probe": a small form of the tests' own that reports on the status line what the host
// delivers to it, so golden scripts can follow routing, focus and waiting.
#include <csignal>
#include <cstdlib>
#include <stdexcept>

#include "host/design.hpp"

namespace {

// Control reaches the methods by two tables in formClass: the event handlers by object and event,
// and the custom methods by a name with one text argument. Results come back as message lines, in
// the order the calls happen. Two fields carry state between calls: raise sets failWith for a
// later fail, and openAndWait, waitFor and openName open the form that waitAgain, closeOther, act
// and callOther then use through other.
class Probe : public host::Form {
  public:
    void open(host::Event&) { message("open " + getTitle()); }
    void close(host::Event&) { message("close " + getTitle()); }
    void setFocus(host::Event&) {
        // The "0" in front lets the first call parse an empty count: "0" gives 0 and so 1, then
        // "01" gives 1 and so 2. Without it std::stoi would throw on the empty text; it reads base
        // 10, so the leading zero does not mean octal.
        focusCount = std::to_string(std::stoi("0" + focusCount.value()) + 1);
        message("focus " + getTitle() + " " + focusCount.value());
    }
    // The key and shift parts appear only when the event has them, so a plain click reports just
    // the event, its target and self.
    void report(host::Event& e) {
        message(std::string(host::eventName(e.kind())) + " target=" +
                std::string(e.getTarget().name()) + " self=" + std::string(e.self().name()) +
                (e.vchar().empty() ? "" : " key=" + std::string(e.vchar())) +
                (e.isShiftKeyDown() ? " shift" : ""));
    }
    // Bound to the mouseClick of "quiet", whose pushButton goes to report: the log shows whether a
    // push still follows a click with its default disabled.
    void silent(host::Event& e) {
        report(e);
        e.disableDefault();
    }
    // failWith is empty until raise sets it, so the button throws a std::runtime_error by default;
    // only "int" makes it throw something outside std::exception.
    void fail(host::Event&) {
        if (failWith == "int") throw 42;
        throw std::runtime_error("boom");
    }
    // "now": throws what is no std::exception at once; anything else: what the thrower throws.
    void raise(const std::string& kind) {
        // Leaves failWith alone, and throws out of a custom method where fail throws out of an
        // event handler.
        if (kind == "now") throw 'x';
        failWith = kind;
    }
    // The message is built only after wait returns, so its place in the log shows when the waiting
    // ended. Titles nest: a form titled "inner" opens one titled "innerinner".
    void openAndWait(host::Event&) {
        if (!other.open(":priv:probe")) {
            errorShow();
            return;
        }
        other.setTitle("inner" + getTitle());
        message("wait gave \"" + other.wait() + "\"");
    }
    void waitAgain(host::Event&) { message("wait gave \"" + other.wait() + "\""); }
    // Opens the form NAME and waits on it, as a form that opens the stock calendar does.
    void waitFor(const std::string& name) {
        if (!other.open(name)) return errorShow();
        message("wait gave \"" + other.wait() + "\"");
    }
    // Ends the process by a fatal signal: "abort", or else SIGSEGV.
    void crash(const std::string& how) {
        if (how == "abort") std::abort();
        (void)std::raise(SIGSEGV);
    }
    void ret(const std::string& value) { formReturn(value); }
    void title(const std::string& value) {
        // Here and in closeSelf the handle is attached anew before use, so neither method depends
        // on the other having run first.
        sf.attach();
        sf.setTitle(value);
    }
    void closeOther(const std::string&) { message(other.close() ? "closed" : "close failed"); }
    void push(const std::string& name) { attach(name).pushButton(); }
    void show(const std::string& text) {
        view(text);
        message("after " + text);
    }
    void closeSelf(const std::string&) {
        sf.attach();
        // The method goes on after asking to close, so the second line tells whether the form is
        // gone at once or only later.
        message(sf.close() ? "closing" : "close failed");
        message(sf.isOpen() ? "still open" : "gone");
    }
    // Acts on the other form through the handle and says whether it worked.
    void act(const std::string& op) {
        // Stays false for an operation not listed below, so a misspelt one is logged as failed.
        bool ok = false;
        if (op == "hide") ok = other.hide();
        if (op == "show") ok = other.show();
        if (op == "minimize") ok = other.minimize();
        if (op == "bringToTop") ok = other.bringToTop();
        if (op == "close") ok = other.close();
        // Unlike the others this acts on the form itself, not through the handle, and has no
        // result to check, so it counts as done.
        if (op == "hold") {
            delayScreenUpdates(host::Yes);
            ok = true;
        }
        message(op + (ok ? " done" : " failed"));
    }
    // Calls the other form's custom method METHOD with "10/21/1994" and says what it gave.
    void callOther(const std::string& method) {
        message(other.call(method, "10/21/1994") ? "call ran" : "call failed");
    }
    void openName(const std::string& name) {
        if (other.open(name))
            message("opened " + name);
        else
            errorShow();
    }

    host::String focusCount;
    std::string failWith;
    host::FormHandle other{*this};
    host::FormHandle sf{*this};
};

using C = host::ObjClass;

// The class is built on the first call and the same object is returned from then on, so the
// reference stays valid. Names tie the tables together: a parent is listed before its children,
// and a handler's object name must match an entry in objects. Within "grp", "a" spans 0 to 200 and
// "b" 100 to 300 both ways, so a click at 150,150 lies in both. create makes a new Probe for each
// call, owned by the caller.
const host::FormClass& formClass() {
    static const host::FormClass cls{
        .title = "",
        .objects =
            {
                // clang-format off
                {C::Form,    "#form",    "",       {0, 0, 4000, 3000}},
                {C::Page,    "#page",    "#form",  {0, 0, 4000, 3000}},
                {C::Group,   "grp",      "#page",  {100, 100, 2000, 1000}},
                {C::Text,    "a",        "grp",    {0, 0, 200, 200},      host::Transparent,  host::EmptyPattern,  host::Transparent,  host::Arial10,  "A"},
                {C::Text,    "b",        "grp",    {100, 100, 200, 200},  host::Transparent,  host::EmptyPattern,  host::Transparent,  host::Arial10,  "B"},
                {C::Button,  "btn",      "#page",  {2500, 100, 800, 400}},
                {C::Text,    "",         "btn",    {100, 100, 400, 200},  host::Transparent,  host::EmptyPattern,  host::Transparent,  host::Arial10,  "Press"},
                {C::Button,  "quiet",    "#page",  {2500, 600, 800, 400}},
                {C::Button,  "waiter",   "#page",  {2500, 1100, 800, 400}},
                {C::Button,  "again",    "#page",  {2500, 1600, 800, 400}},
                {C::Button,  "thrower",  "#page",  {2500, 2100, 800, 400}},
                // clang-format on
            },
        .methods =
            {
                {"#page", host::On::open, &Probe::open},
                {"#page", host::On::close, &Probe::close},
                {"#page", host::On::setFocus, &Probe::setFocus},
                {"#page", host::On::mouseDouble, &Probe::report},
                {"grp", host::On::mouseClick, &Probe::report},
                {"b", host::On::mouseClick, &Probe::report},
                {"btn", host::On::pushButton, &Probe::report},
                {"quiet", host::On::mouseClick, &Probe::silent},
                {"quiet", host::On::pushButton, &Probe::report},
                {"waiter", host::On::pushButton, &Probe::openAndWait},
                {"again", host::On::pushButton, &Probe::waitAgain},
                {"thrower", host::On::pushButton, &Probe::fail},
            },
        .customMethods =
            {
                {"ret", &Probe::ret},
                {"title", &Probe::title},
                {"closeOther", &Probe::closeOther},
                {"push", &Probe::push},
                {"raise", &Probe::raise},
                {"show", &Probe::show},
                {"closeSelf", &Probe::closeSelf},
                {"openName", &Probe::openName},
                {"act", &Probe::act},
                {"crash", &Probe::crash},
                {"callOther", &Probe::callOther},
                {"waitFor", &Probe::waitFor},
            },
        .variables = {{"focusCount", &Probe::focusCount},
                      {"other", &Probe::other},
                      {"sf", &Probe::sf}},
        .create = []() -> std::unique_ptr<host::Form> { return std::make_unique<Probe>(); },
    };
    return cls;
}

}  // namespace

FORMHOST_FORM_MODULE(formClass)
