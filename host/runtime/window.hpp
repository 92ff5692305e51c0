// A window of the desktop and the form instance it holds: the objects, the index of their
// names and the form's methods.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/design.hpp"
#include "host/loading/name_index.hpp"
#include "host/object.hpp"
#include "host/poster.hpp"
#include "host/runtime/method_run.hpp"
#include "host/runtime/object_data.hpp"

namespace host {

class FormServices;
class Window;
struct PostBox;

enum class WindowState : std::uint8_t { normal, hidden, minimized };
std::string_view stateName(WindowState s);  // "normal", "hidden", "minimized"

// What a window asks of the desktop it belongs to: to be drawn again, to count the methods of
// any form that run, to report a method that failed, and the services its form reaches.
class WindowOwner {
  public:
    virtual void changed() = 0;
    virtual void methodStarts() = 0;
    virtual void methodEnds() = 0;
    // A method of w's form failed (Window::runMethod), running for what.
    virtual void methodFailed(const Window& w, MethodCall what, std::string_view why) = 0;
    virtual FormServices& formServices() = 0;
    // Work was posted to a window's box from some thread: the loop wakes. Any thread calls it.
    virtual void workPosted() = 0;

  protected:
    WindowOwner() = default;
    ~WindowOwner() = default;
    WindowOwner(const WindowOwner&) = default;
    WindowOwner& operator=(const WindowOwner&) = default;
};

// Only the desktop moves a window between its states and counts its waits: the methods of Window
// that do so take this key, which only the desktop can make.
class DesktopKey {
    friend class Desktop;
    DesktopKey() = default;
};

class Window final : public ObjectOwner {
  public:
    // opener: the window whose form's method opened this one, 0 for none.
    Window(WindowOwner& owner, std::uint64_t id, std::uint64_t opener, std::string formName,
           const FormClass& cls);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    std::uint64_t id() const { return id_; }
    // What the form API of this window's form reaches (Form's services, its handles).
    FormServices& services() { return owner_.formServices(); }
    const std::string& formName() const { return formName_; }  // the module name
    const FormClass& formClass() const { return cls_; }
    Form& form() { return *form_; }
    const Form& form() const { return *form_; }

    const std::string& title() const { return title_; }
    void setTitle(std::string_view title);
    WindowState state() const { return state_; }
    bool visible() const { return state_ == WindowState::normal; }
    // The window whose form's method opened this one (its owner on a desktop); 0 for one the
    // host opened itself.
    std::uint64_t opener() const { return opener_; }

    // Objects in design order; the first is the form, the second its page.
    std::span<const Object> objects() const { return order_; }
    Object page() const { return order_.size() > 1 ? order_[1] : order_.front(); }
    Object find(std::string_view name) const;  // without regard to case
    // The handle of an object that this form does not have (Object::missing).
    Object missing(std::string_view name);
    Object objectAt(int x, int y) const;  // innermost object under the page point

    // Runs the handler for event on target, or on its nearest container that has one.
    // False when no object on the way carries one.
    bool dispatch(Event& event) override;
    bool hasHandler(On event) const;

    // Runs body(form) as a method of this form, for what: the one place where a form's method
    // runs. It counts as running while it runs (Busy: a close asked for meanwhile waits for its
    // end), and a failure (anything it throws) ends it and is reported to the desktop, naming
    // the form and what. False when it failed.
    template <class Body>
    bool runMethod(MethodCall what, Body&& body);

    bool isSuspended() const { return waits_ > 0; }  // a method of this form waits
    bool isBusy() const { return busy_ > 0; }        // a method of this form runs
    // A form without a keyPhysical handler of its own: the host keeps a focus among its
    // buttons and entries, on the first one in design order at opening.
    bool hostMovesFocus() const { return hostFocus_; }
    // The object with the keyboard focus (a button or an entry); unassigned for none. In a form
    // with its own key handling only an entry takes it (a click, Object::focus).
    Object focused() const { return focus_; }
    Object focusedButton() const;  // the focus where it is a button
    Object focusedEntry() const;   // the focus where it is an entry
    // Shown and enabled, with every container: the object takes clicks and keys.
    static bool takesInput(Object o);
    static bool shown(Object o);     // it and every container of it visible
    static bool canFocus(Object o);  // a button or an entry that takes input
    static ObjectData* dataOf(Object o) { return o.data(); }  // for the desktop's editing
    void moveFocus(bool back);  // to the next (previous) one in design order
    void setFocus(Object o);    // false, and no change, where o cannot take it
    // The button Enter pushes while an entry has the focus, and the one Esc pushes.
    Object defaultButton() const;
    Object cancelButton() const;

    // The post box of this window's form; closed with the window.
    Poster poster();
    // Runs the work posted so far, in order; false when there was none.
    bool runPosted();
    void closePosts();  // the window closes: posts from now on are refused
    // The keys this form reads, for a front end to show: its class's hint, or the host's own
    // keys for a form without key handling.
    std::string_view keyHint() const;

    void touch() override;  // the window's look changed: the front end redraws
    bool focusOn(ObjectData& d) override;
    bool hasFocus(const ObjectData& d) const override { return focus_.data() == &d; }
    void focusMayMove() override;
    // Runs work as one of the form's methods (runMethod), a throw reported as what failed:
    // "timer", "posted work".
    void runAsMethod(const std::function<void()>& work, std::string_view what);

    // Counts a running method of this form for as long as it runs, exceptions included, with
    // the desktop's count of every running method.
    class Busy {
      public:
        explicit Busy(Window& w) : w_(w) {
            ++w_.busy_;
            w_.owner_.methodStarts();
        }
        ~Busy() {
            --w_.busy_;
            w_.owner_.methodEnds();
        }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

      private:
        Window& w_;
    };

    // The desktop's bookkeeping. A close asked for while a method of this form runs is pending
    // until the method ends; closing is the close under way (its close handler runs).
    void setState(WindowState s, DesktopKey) { state_ = s; }
    void beginWait(DesktopKey) { ++waits_; }
    void endWait(DesktopKey) { --waits_; }
    bool closePending() const { return closePending_; }
    void setClosePending(bool pending, DesktopKey) { closePending_ = pending; }
    bool closing() const { return closing_; }
    void markClosing(DesktopKey) { closing_ = true; }

  private:
    void build();
    void bindMethods();
    void makeEntryHint();

    WindowOwner& owner_;
    std::uint64_t id_;
    std::uint64_t opener_;
    std::string formName_;
    const FormClass& cls_;
    std::string title_;
    WindowState state_ = WindowState::normal;
    std::vector<std::unique_ptr<ObjectData>> objects_;
    std::vector<Object> order_;
    ObjectData* lookup(std::string_view name) const;
    NameIndex names_;                             // the place in objects_ of each name
    std::set<std::string, std::less<>> missing_;  // why, for each name asked for and not found
    std::unique_ptr<Form> form_;
    int waits_ = 0;
    int busy_ = 0;
    bool closePending_ = false;
    bool closing_ = false;
    Object focus_;
    bool hostFocus_ = false;
    std::string entryHint_;
    std::shared_ptr<PostBox> posts_;
};

template <class Body>
bool Window::runMethod(MethodCall what, Body&& body) {
    const Busy busy(*this);
    const RunningMethod running(formName_);
    try {
        body(*form_);
        return true;
    } catch (const std::exception& e) {
        owner_.methodFailed(*this, what, e.what());
    } catch (...) {  // a form may throw anything; it ends the method all the same
        owner_.methodFailed(*this, what, kNotStdException);
    }
    return false;
}

}  // namespace host
