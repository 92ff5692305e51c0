// A window of the desktop and the form instance it holds: the objects, the index of their
// names and the form's methods.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/design.hpp"
#include "host/object.hpp"
#include "host/runtime/method_run.hpp"

namespace host {

class Desktop;

enum class WindowState : std::uint8_t { normal, hidden, minimized };
std::string_view stateName(WindowState s);  // "normal", "hidden", "minimized"

struct ObjectData {
    ObjClass cls = ObjClass::Text;
    std::string name;
    ObjectData* container = nullptr;
    std::vector<ObjectData*> children;
    Rect place;     // inside the container
    Rect pageRect;  // on the page
    std::string text;
    Color color = Transparent;
    Pattern pattern = EmptyPattern;
    Color frame = Transparent;
    Font font;
    std::array<Handler, kEventKinds> handlers{};
    Window* window = nullptr;
};

class Window {
  public:
    Window(Desktop& desktop, std::uint64_t id, std::string formName, const FormClass& cls);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    std::uint64_t id() const { return id_; }
    Desktop& desktop() { return desktop_; }
    const Desktop& desktop() const { return desktop_; }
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
    bool dispatch(Event& event);
    bool hasHandler(On event) const;

    // Runs body(form) as a method of this form, for what: the one place where a form's method
    // runs. It counts as running while it runs (a close asked for meanwhile waits for its end),
    // and a failure (anything it throws) ends it and is reported by the desktop, naming the
    // form and what. False when it failed.
    template <class Body>
    bool runMethod(MethodCall what, Body&& body);

    bool isSuspended() const { return waits_ > 0; }  // a method of this form waits
    bool isBusy() const { return busy_ > 0; }        // a method of this form runs
    // A form without a keyPhysical handler of its own: the host keeps a focus among its
    // buttons, on the first one in design order at opening.
    bool hostMovesFocus() const { return hostFocus_; }
    Object focusedButton() const { return focus_; }
    void moveFocus(bool back);  // to the next (previous) button in design order
    void focusButton(Object button);
    // The keys this form reads, for a front end to show: its class's hint, or the host's own
    // keys for a form without key handling.
    std::string_view keyHint() const;

    void touch();  // the window's look changed: the front end redraws

  private:
    friend class Desktop;
    // Counts a running method of this form for as long as it runs, exceptions included.
    struct Busy {
        Window& w;
        explicit Busy(Window& w);  // defined with Desktop, which counts every running method
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
    };
    void build();
    void bindMethods();
    void methodFailed(MethodCall what, std::string_view why);

    Desktop& desktop_;
    std::uint64_t id_;
    std::string formName_;
    const FormClass& cls_;
    std::string title_;
    WindowState state_ = WindowState::normal;
    std::uint64_t opener_ = 0;
    std::vector<std::unique_ptr<ObjectData>> objects_;
    std::vector<Object> order_;
    // Names are indexed folded to lower case; a lookup folds the name it is given into a
    // buffer on the stack, so finding an object allocates nothing.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    ObjectData* lookup(std::string_view name) const;
    std::unordered_map<std::string, ObjectData*, Hash, std::equal_to<>> index_;
    std::size_t longestName_ = 0;
    std::set<std::string, std::less<>> missing_;  // why, for each name asked for and not found
    std::unique_ptr<Form> form_;
    int waits_ = 0;
    int busy_ = 0;
    bool closePending_ = false;
    bool closing_ = false;
    Object focus_;
    bool hostFocus_ = false;
};

template <class Body>
bool Window::runMethod(MethodCall what, Body&& body) {
    const Busy busy(*this);
    const RunningMethod running(formName_);
    try {
        body(*form_);
        return true;
    } catch (const std::exception& e) {
        methodFailed(what, e.what());
    } catch (...) {  // a form may throw anything; it ends the method all the same
        methodFailed(what, kNotStdException);
    }
    return false;
}

}  // namespace host
