// The desktop: the open windows front to back, one active, each holding one form instance;
// event delivery and the nested event loops of wait. It shows each of its callers a face of
// its own: front ends a DesktopView (what to show, and the person's input), the form API a
// FormServices, its windows a WindowOwner; the program that runs it (and the tests) the
// Desktop itself: open the first form, run, close, the result.
//
// Lifetimes: a window is destroyed only when control is back in an event loop (pump, at the
// top level or nested in wait), or at once when nothing runs that could hold it (no form
// method, no front end delivering input). A closed window leaves every list at once and find()
// no longer gives it, but a Window& that running code holds stays valid until then. A form's window
// is never closed while one of its methods runs or waits: close() defers it until the method ends.
// Forms reach other forms only through FormHandle, by id, never by pointer.
#pragma once

#include <atomic>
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
#include "host/runtime/desktop_view.hpp"
#include "host/runtime/form_services.hpp"
#include "host/runtime/frontend.hpp"
#include "host/runtime/services.hpp"
#include "host/runtime/timers.hpp"
#include "host/runtime/window.hpp"

namespace host {

class Desktop final : public DesktopView, public FormServices, private WindowOwner {
  public:
    Desktop(Frontend& frontend, ModuleLoader loader, Services services = {});
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // Opens a new instance of the named form in a new window in front; its open handler has
    // run once, for the form's own event (no pre-filter runs for its objects), and the window
    // is active when this returns, whether or not the handler called disableDefault: opening
    // has no default action to stop. nullptr with lastError() when it fails.
    Window* open(std::string_view name) override;
    // Runs a custom method of w's form (its name without regard to case): whether it ran to its
    // end, failed (the failure reported as methodFailed() says), or the form has no such method.
    Called call(Window& w, std::string_view method, const std::string& arg) override;

    // The top-level event loop: until the run ends or the input does.
    void run();
    void closeAll();  // front to back
    bool ended() const { return ended_; }
    const std::optional<std::string>& result() const { return result_; }
    // The run ended with an empty result, or with none where the first form's class declares
    // that it hands one back.
    bool endedWithoutResult() const { return result_ ? result_->empty() : firstHandsBack_; }
    const std::string& lastError() const override { return lastError_; }
    ModuleLoader& loader() { return loader_; }

    // What a front end sees (DesktopView).
    std::span<Window* const> windows() const override { return order_; }
    Window* active() const override { return active_; }
    Window* find(std::uint64_t id) const override;
    Window* findByTitle(std::string_view title) const override;
    Window* awaitedBy(const Window& waiter) const override;
    Window* awaitedEnd(const Window& waiter) const override;
    const MessageBox* messageBox() const override;
    bool screenHeld() const override { return held_; }
    bool deliver(const Input& in) override;
    int nextTimerIn() const override;
    void passTime(int ms) override;
    Services& services() override { return services_; }
    const Services& services() const { return services_; }

  private:
    // What the form API asks for (FormServices): a form's handles and services reach these,
    // the program and the front ends do not.
    bool show(Window& w) override;
    bool hide(Window& w) override;
    bool minimize(Window& w) override;
    bool bringToTop(Window& w) override;
    bool close(Window& w) override;
    std::string wait(Window& waiter, Window& target) override;
    void formReturn(Window& from, std::string value) override;
    void view(std::string_view text) override;
    void errorShow(std::string_view text) override;
    void delayScreenUpdates(bool yes) override;
    Frontend& frontend() const override { return frontend_; }
    TimerId startTimer(Window& w, int ms, std::function<void()> work, Repeat repeat) override;
    void stopTimer(TimerId id) override { timers_.stop(id); }

    // The person's input, one kind each (desktop_input.cpp).
    struct InputVisitor;
    bool deliverInBox(const Input& in);
    void click(Window& w, int x, int y, bool dbl);
    bool key(const KeyPress& k);
    void hostKey(Window& w, const KeyPress& k);
    // Typed or pasted text, and editing keys, to the focused entry of the active window.
    bool type(std::string_view text, bool pasted);
    bool entryKey(Window& w, Object entry, const KeyPress& k);
    void edited(Window& w, Object entry, bool changed);
    bool wheel(Window& w, int steps);
    bool activate(Window& w);
    bool personMinimize(Window& w);
    bool switchWindow();
    bool personClose(Window& w);
    Window* target(std::uint64_t id) const;  // 0 is the active window
    bool refused(const Window& w);

    // What a window asks of its desktop (WindowOwner).
    void changed() override;
    void methodStarts() override { ++running_; }
    void methodEnds() override { --running_; }
    // A method of w's form failed: the host keeps "FORM: WHAT: WHY" as its last error, shows
    // it, tells the front end, and goes on.
    void methodFailed(const Window& w, MethodCall what, std::string_view why) override;
    FormServices& formServices() override { return *this; }
    void workPosted() override;

    // Timers and posted work (desktop_timers.cpp).
    std::int64_t timeline() const;  // now on the timers' timeline
    void runDue();                  // the posted work, then the timers due by now
    void runPosted();
    bool runTimer(std::int64_t now, std::uint64_t startedBefore = UINT64_MAX);

    void makeActive(Window* w);
    void moveToFront(Window& w);
    void activateNextVisible();
    std::uint64_t runningForm() const;
    void removeWindow(Window& w);
    bool pump(bool liftHold = true);
    void showMessageBox(std::string_view title, std::string_view text);
    void closeMessageBox();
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
    std::uint64_t nextBoxId_ = 1;
    Timers timers_;
    std::int64_t simulatedNow_ = 0;    // the timeline of a front end that simulates time
    std::atomic<bool> posted_{false};  // work was posted since the loop last looked
    std::uint64_t deliveries_ = 0;     // inputs the front ends delivered
    int running_ = 0;                  // methods of any form that run now
    bool delivering_ = false;          // the front end is delivering input (it may hold windows)
};

}  // namespace host
