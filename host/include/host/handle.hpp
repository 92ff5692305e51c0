// A form handle: a variable that refers to an open form (its window), or to none. It names the
// window, it does not own it: when that form closes (the person closes it, or it closes
// itself), the handle refers to none, isOpen() is false and every operation gives false, so a
// handle is safe to use after a wait whatever happened meanwhile.
#pragma once

#include "host/cxx20.hpp"
#if FORMHOST_CXX20

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

class Form;
class FormServices;
class Window;

class FormHandle {
  public:
    // A handle is a variable of owner's variable block; owner is the form whose methods use it.
    explicit FormHandle(Form& owner) : owner_(&owner) {}
    FormHandle(const FormHandle&) = delete;
    FormHandle& operator=(const FormHandle&) = delete;

    // Opens a new instance of the form named name (":priv:calendar") and binds the handle to
    // it; its open handler has run when this returns. False, with the host's last error set,
    // when it cannot be opened; the handle then refers to no form.
    bool open(std::string_view name);
    void attach();  // binds the handle to its owner form

    bool isAssigned() const { return assigned_; }  // opened or attached at least once
    bool isOpen() const { return window() != nullptr; }

    // Each gives false on a handle without an open form.
    bool setTitle(std::string_view title);
    std::string getTitle() const;
    bool hide();
    bool show();
    bool minimize();
    bool bringToTop();
    bool close();

    // Suspends the owner's method until the form calls formReturn and gives that value;
    // "" at once without an open form, and "" when the form closes meanwhile. Other forms'
    // events run meanwhile, the owner's are refused with a beep; the owner and its objects
    // stay valid.
    std::string wait();

    // Calls a custom method of the form (its name without regard to case). True when it ran to
    // its end; false without an open form, when the form has no such method (a notice naming
    // both forms says so), and when the method failed (the host has shown why).
    [[nodiscard]] bool call(std::string_view method, const std::string& arg);

  private:
    // The open form's window, found by id each time: nullptr once it has closed. Never handed
    // to a form, so no form keeps a pointer into another form's window.
    Window* window() const;
    FormServices& desktop() const;  // the owner's
    bool act(bool (FormServices::*operation)(Window&));

    Form* owner_;
    std::uint64_t id_ = 0;
    bool assigned_ = false;
};

}  // namespace host

#endif  // FORMHOST_CXX20
