// The base of every form: the services a form's methods call on their own form.
//
// Lifetimes: the host creates the form when its window opens and destroys it after the window
// has closed. A window never closes while one of its form's methods runs (a close asked for
// meanwhile waits for the method to end), so the form, its objects and the Event& a method got
// stay valid for the whole method, across FormHandle::wait too. A method that throws a
// std::exception ends there: the host keeps the message as its last error and shows it, and the
// form goes on running.
#pragma once

#include "host/cxx20.hpp"
#if FORMHOST_CXX20

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "host/date.hpp"
#include "host/date_preferences.hpp"
#include "host/describe.hpp"
#include "host/event.hpp"
#include "host/object.hpp"
#include "host/poster.hpp"
#include "host/result.hpp"

namespace host {

class Window;

enum class MouseShape : std::uint8_t { MouseArrow, MouseWait };
using enum MouseShape;

inline constexpr bool Yes = true;
inline constexpr bool No = false;

using TimerId = std::uint64_t;
enum class Repeat : bool { once, every };

class Form {
  public:
    Form() = default;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    virtual ~Form() = default;

    // How the form presents itself (host/describe.hpp). Override to describe the form's
    // objects from its own state; the defaults read the design and the focused button.
    virtual Description describe(Object o) const;
    virtual Object currentObject() const;
    virtual std::string announcement() const { return {}; }
    // The states of describe(o) alone; override where they come cheaper than the description.
    virtual States states(Object o) const { return describe(o).states; }

  protected:
    // Objects of this form, by name without regard to case. The handle is valid as long as the
    // form is. For a name no object bears it is unassigned (isAssigned() is false), and any
    // other use of it throws host::Error naming the name and the form, so a typo shows.
    Object attach(std::string_view name) const;
    std::string getTitle() const;  // the current title of this form's window

    // Ends the wait of the form waiting on this one, which gets value. With none waiting, on the
    // form formhost opened first it ends the run with value as its result, printed on standard
    // output; on any other form it does nothing.
    void formReturn(std::string_view value);

    // Screen and user services. None fails or throws.
    void delayScreenUpdates(bool yes);  // Yes holds the screen as it is until No (a switch)
    void setMouseShape(MouseShape shape);
    void beep();
    void sleep(int ms = 1);               // pauses the method; moves a simulated clock (--today)
    void message(std::string_view text);  // a one-line message (the terminal's status line)
    void errorShow();  // shows the host's last error (why the last open failed, ...)
    void view(std::string_view text);  // a box the person closes

    // Runs work on this form's thread ms milliseconds from now (0: as soon as the screen has
    // been drawn), once or every ms milliseconds, until stopTimer or the form closes. It runs
    // between events, as a method does (a throw is reported as a method's), also while a
    // method of this form waits in FormHandle::wait. A timer whose time has passed several
    // times over while a method ran runs once, then keeps its beat. In the scripted driver
    // time is simulated: `wait 500ms` runs the timers that fall due meanwhile, in order.
    TimerId startTimer(int ms, std::function<void()> work, Repeat repeat = Repeat::once);
    void stopTimer(TimerId id);  // a timer already stopped or run out: nothing
    // The post box of this form, for another thread (host/poster.hpp).
    Poster poster();

    // The desktop's clock and settings.
    Date today() const;
    TimeOfDay time() const;
    std::string windowsDir() const;  // the directory of the exchange file

    // How the person reads and picks dates (host/date_preferences.hpp): the design's English
    // and Sunday first unless the command line asks for more.
    const DatePreferences& datePreferences() const;
    // host::format in the person's names: "DM4O(%M)" names the month as they read it; every
    // other format, the forms' own date texts among them, is written as host::format writes it.
    std::string format(Date d, std::string_view fmt) const;
    // "Friday 21 October 1994" in the person's names.
    std::string inWords(Date d) const;
    // The column (1 .. 7) of d's weekday in a week that starts on the person's first weekday:
    // doword(d) where weeks start on Sunday.
    int weekColumn(Date d) const;
    // A date as the person types it, read as formhost reads --date: MM/DD/YYYY or YYYY-MM-DD
    // (a four-digit year), or the --date-format pattern, tried first. Else why not: the
    // reason a text of a date's shape names no day ("February 1994 has no day 30"), or "" for
    // a text of no date's shape. Without formhost's settings (a desktop of a test): MM/DD/YYYY.
    Result<Date> readDate(std::string_view text) const;
    // A date as the person's dates are written: in the --date-format pattern, else MM/DD/YYYY.
    std::string writeDate(Date d) const;
    // How readDate reads dates, for a hint: "MM/DD/YYYY or YYYY-MM-DD", and the pattern.
    std::string dateHint() const;
    // host::writeProfileString, with a refusal of the file system also told to the person by
    // this form's desktop, once until a write of that file succeeds again.
    Result<void> writeProfileString(const std::string& file, std::string_view section,
                                    std::string_view key, std::string_view value);

  private:
    friend class Window;
    friend class FormHandle;
    Window* window_ = nullptr;
};

}  // namespace host

#endif  // FORMHOST_CXX20
