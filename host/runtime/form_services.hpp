// What the form API (host::Form, host::FormHandle, Object::pushButton) asks of the desktop its
// form runs on: opening other forms, the window operations of a handle, waits and results, and
// the screen and user services. A form's code never sees this face: the host's implementation
// of the form API reaches it through the form's window.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "host/form.hpp"
#include "host/runtime/method_run.hpp"

namespace host {

class Frontend;
class Window;
struct Services;

class FormServices {
  public:
    // Opens a new instance of the named form in a new window in front; nullptr with
    // lastError() when it fails.
    virtual Window* open(std::string_view name) = 0;
    virtual Window* find(std::uint64_t id) const = 0;

    // A handle's window operations. False when not possible.
    virtual bool show(Window& w) = 0;
    virtual bool hide(Window& w) = 0;
    virtual bool minimize(Window& w) = 0;
    virtual bool bringToTop(Window& w) = 0;
    virtual bool close(Window& w) = 0;

    // Runs a nested event loop until target hands back a value (formReturn) and gives it; ""
    // when target closes or the run ends meanwhile. waiter's events are refused meanwhile.
    virtual std::string wait(Window& waiter, Window& target) = 0;
    // With a form waiting on from, ends that wait with value. With none: on the first form it
    // ends the run with value as its result; on any other form it does nothing.
    virtual void formReturn(Window& from, std::string value) = 0;
    // Runs a custom method of w's form (its name without regard to case).
    virtual Called call(Window& w, std::string_view method, const std::string& arg) = 0;

    // Form::startTimer and stopTimer for w's form.
    virtual TimerId startTimer(Window& w, int ms, std::function<void()> work, Repeat repeat) = 0;
    virtual void stopTimer(TimerId id) = 0;

    // A value, or the host's last error, shown to the person: in a message box the calling
    // method waits on, where the front end shows boxes, else through the front end.
    virtual void view(std::string_view text) = 0;
    virtual void errorShow(std::string_view text) = 0;
    virtual void delayScreenUpdates(bool yes) = 0;
    virtual Frontend& frontend() const = 0;
    virtual Services& services() = 0;
    virtual const std::string& lastError() const = 0;

  protected:
    FormServices() = default;
    ~FormServices() = default;
    FormServices(const FormServices&) = default;
    FormServices& operator=(const FormServices&) = default;
};

}  // namespace host
