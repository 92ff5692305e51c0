// What the host asks of a front end (the scripted driver, the terminal, ...): the screen and
// user services, and the person's input. The host and the forms know nothing else of it.
#pragma once

#include <string>
#include <string_view>

#include "host/files/lock_wait.hpp"
#include "host/form.hpp"

namespace host {

class DesktopView;

class Frontend {
  public:
    virtual ~Frontend() = default;

    virtual void beep() = 0;
    virtual void message(std::string_view text) = 0;
    virtual void errorShow(std::string_view text) = 0;
    virtual void view(std::string_view text) = 0;

    // True for a front end that shows message boxes the person closes: then the desktop runs
    // view and errorShow as a box (DesktopView::messageBox()) in the nested loop of wait, until
    // the person closes it (BoxCloseInput, Enter, Esc or a click), and view() and errorShow()
    // are not called.
    virtual bool showsMessageBoxes() const { return false; }
    virtual void setMouseShape(MouseShape) {}
    // One of the host's own notices (a file it could not write, ...): the status line is
    // the place for it unless a front end has a better one.
    virtual void notice(std::string_view text) { message(text); }
    // The host waits for something outside (another writer's lock), said in text, which
    // notice() has shown, until the descriptor ready becomes readable. A front end that can
    // keeps its screen alive meanwhile: it waits for ready and for the person's input together,
    // at most timeoutMs, handles what it must, and returns false once the person gives up
    // (Esc). The host asks again while its wait goes on; by default the front end just waits.
    virtual bool keepWaiting(std::string_view /*text*/, int ready, int timeoutMs) {
        (void)files::waitReadable(ready, timeoutMs);
        return true;
    }

    // A form's method failed; text names the form, what it ran for and why, as the host's
    // last error does, which errorShow() has shown. The scripted driver says more of it.
    virtual void methodFailed(std::string_view /*text*/) {}

    // Something on the desktop changed (an object, a window, the held state). A front end
    // repaints when it next waits for input and DesktopView::screenHeld() is false.
    virtual void changed() {}

    // Waits for the person's next input and delivers it to the desktop (DesktopView::deliver).
    // False when no more input will come (the script ended, the person quit): the desktop then
    // ends every wait with the empty text and ends the run. The wait ends early, returning
    // true with nothing delivered, when the desktop's next timer falls due
    // (DesktopView::nextTimerIn) or wake() is called: the desktop runs its timers and the work
    // posted to it before it asks again, and the front end paints before it waits.
    virtual bool deliverNext(DesktopView& desktop) = 0;

    // Work was posted from another thread: end the wait of deliverNext soon. Called from any
    // thread, so it may only do what is safe there (write to a pipe, post a toolkit event).
    virtual void wake() {}
    // True for a front end that lets time pass itself (the scripted driver's `wait`): the
    // desktop's timers then follow DesktopView::passTime, not the machine's clock.
    virtual bool simulatesTime() const { return false; }

    // The clipboard an entry's Ctrl+C, Ctrl+X and Ctrl+V use: the desktop's own, or the
    // system's where a front end has one.
    virtual void setClipboard(std::string text) { clipboard_ = std::move(text); }
    virtual std::string clipboard() const { return clipboard_; }

  private:
    std::string clipboard_;
};

}  // namespace host
