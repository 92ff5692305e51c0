// The desktop: the open windows front to back, one active, each holding one form instance;
// event delivery and the nested event loops of wait.
//
// Lifetimes: a window is destroyed only when control is back in an event loop (pump, at the
// top level or nested in wait), or at once when nothing runs that could hold it (no form
// method, no front end delivering input). A closed window leaves every list at once and find()
// no longer gives it, but a Window& that running code holds stays valid until then. A form's window
// is never closed while one of its methods runs or waits: close() defers it until the method ends.
// Forms reach other forms only through FormHandle, by id, never by pointer.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/design.hpp"
#include "host/loading/loader.hpp"
#include "host/runtime/frontend.hpp"
#include "host/runtime/key_press.hpp"
#include "host/runtime/services.hpp"
#include "host/runtime/window.hpp"

namespace host {

// A box with a title ("View", "Error") and a text, over the desktop until the person closes it.
struct MessageBox {
    std::string title;
    std::string text;
};

class Desktop {
  public:
    Desktop(Frontend& frontend, ModuleLoader loader, Services services = {});
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // Opens a new instance of the named form in a new window in front; its open handler has
    // run once, for the form's own event (no pre-filter runs for its objects), and the window
    // is active when this returns, whether or not the handler called disableDefault: opening
    // has no default action to stop. nullptr with lastError() when it fails.
    Window* open(std::string_view name);

    // Windows, front to back.
    std::span<Window* const> windows() const { return order_; }
    Window* active() const;
    Window* find(std::uint64_t id) const;
    Window* findByTitle(std::string_view title) const;  // the front-most window with that title

    // Window operations, as a form asks for them through a handle. False when not possible.
    bool show(Window& w);
    bool hide(Window& w);
    bool minimize(Window& w);
    bool bringToTop(Window& w);
    bool close(Window& w);
    void closeAll();  // front to back

    // The person's input. Input aimed at a form whose method waits is refused with a beep and
    // brings the window it waits on to the front. Hidden windows are out of the person's reach.
    void click(Window& w, int x, int y);
    void doubleClick(Window& w, int x, int y);
    void key(const KeyPress& k);  // to the active window
    // Turns of the mouse wheel over w, negative away from the person: a form that picks from a
    // grid of cells (its current object is a cell, as a calendar's days) is made active and
    // paged, a step a Page Up or Page Down; any other form, or one that waits, takes nothing.
    // False when nothing was delivered.
    bool wheel(Window& w, int steps);
    void activate(Window& w);  // brings to the front, restoring a minimised window
    void personMinimize(Window& w);
    bool switchWindow();  // the window-switch key; false when there is no other window to reach
    void personClose(Window& w);

    // Runs a nested event loop until target hands back a value (formReturn) and gives it; ""
    // when target closes or the run ends meanwhile. waiter's events are refused meanwhile.
    std::string wait(Window& waiter, Window& target);
    // The window waiter's innermost wait is on; nullptr when it waits on none.
    Window* awaitedBy(const Window& waiter) const;
    // The window at the end of waiter's waits, through waits on waits: the one a person is sent
    // to while waiter waits; nullptr when waiter waits on none.
    Window* awaitedEnd(const Window& waiter) const;
    // With a form waiting on from, ends that wait with value. With none: on the first form it
    // ends the run with value as its result; on any other form it does nothing.
    void formReturn(Window& from, std::string value);

    // Runs a custom method of w's form (its name without regard to case): whether it ran to its
    // end, failed (the failure reported as methodFailed() says), or the form has no such method.
    enum class Called : std::uint8_t { ran, failed, noSuchMethod };
    Called call(Window& w, std::string_view method, const std::string& arg);

    // The top-level event loop: until the run ends or the input does.
    void run();
    bool ended() const { return ended_; }
    const std::optional<std::string>& result() const { return result_; }
    // The run ended with an empty result, or with none where the first form's class declares
    // that it hands one back.
    bool endedWithoutResult() const { return result_ ? result_->empty() : firstHandsBack_; }

    // Screen and user services.
    Frontend& frontend() const { return frontend_; }
    // A value, or the host's last error, shown to the person: in a message box the calling
    // method waits on, where the front end shows boxes, else through Frontend::view/errorShow.
    void view(std::string_view text);
    void errorShow(std::string_view text);
    // The message box on top, while one is open.
    const MessageBox* messageBox() const { return boxes_.empty() ? nullptr : &boxes_.back(); }
    void closeMessageBox();  // the person closed the box on top
    void delayScreenUpdates(bool yes);
    bool screenHeld() const { return held_; }
    void changed();
    const std::string& lastError() const { return lastError_; }

    ModuleLoader& loader() { return loader_; }
    // The clock and settings of this desktop and its forms.
    Services& services() { return services_; }
    const Services& services() const { return services_; }

    // A method of w's form failed (Window::runMethod): the host keeps "FORM: WHAT: WHY" as its
    // last error, shows it, tells the front end, and goes on.
    void methodFailed(const Window& w, MethodCall what, std::string_view why);

  private:
    friend class Window;
    void deliverMouse(Window& w, On kind, int x, int y);
    bool refused(const Window& w);
    void makeActive(Window* w);
    void moveToFront(Window& w);
    void activateNextVisible();
    std::uint64_t runningForm() const;
    void removeWindow(Window& w);
    void focusChanged(Window* previous);
    bool pump(bool liftHold = true);
    void showMessageBox(std::string_view title, std::string_view text);
    void destroyClosed();
    void finishPendingCloses();
    bool closeNow(Window& w);
    struct WaitFrame {
        std::uint64_t waiter;
        std::uint64_t target;
        bool done = false;
        std::string value;
    };

    Frontend& frontend_;
    Services services_;
    ModuleLoader loader_;
    std::map<std::uint64_t, std::unique_ptr<Window>> windows_;
    // Windows closed since the loop last turned: out of every list, not yet destroyed.
    std::vector<std::unique_ptr<Window>> closed_;
    std::vector<Window*> order_;
    std::uint64_t nextId_ = 1;
    std::uint64_t firstId_ = 0;
    bool firstHandsBack_ = false;
    Window* active_ = nullptr;
    bool held_ = false;
    bool ended_ = false;
    bool inputEnded_ = false;
    std::optional<std::string> result_;
    std::string lastError_;
    std::vector<WaitFrame*> waits_;
    std::vector<MessageBox> boxes_;
    int running_ = 0;          // methods of any form that run now
    bool delivering_ = false;  // the front end is delivering input (it may hold windows)
};

inline Window::Busy::Busy(Window& w) : w(w) {
    ++w.busy_;
    ++w.desktop_.running_;
}
inline Window::Busy::~Busy() {
    --w.busy_;
    --w.desktop_.running_;
}

}  // namespace host
