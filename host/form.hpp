// The base of every form: the services a form's methods call on their own form.
#pragma once

#include <string>
#include <string_view>

#include "host/describe.hpp"
#include "host/event.hpp"
#include "host/object.hpp"

namespace host {

class Window;
class Desktop;

enum class MouseShape : std::uint8_t { MouseArrow, MouseWait };
using enum MouseShape;

inline constexpr bool Yes = true;
inline constexpr bool No = false;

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

  protected:
    // Objects of this form, by name without regard to case; unassigned when none has it.
    Object attach(std::string_view name) const;
    std::string getTitle() const;  // the current title of this form's window

    // Hands value to the form waiting on this one (see Desktop::formReturn).
    void formReturn(std::string_view value);

    // Screen and user services.
    void delayScreenUpdates(bool yes);  // a switch, not a counter
    void setMouseShape(MouseShape shape);
    void beep();
    void sleep(int ms = 1);
    void message(std::string_view text);
    void errorShow();  // shows the host's last error
    void view(std::string_view text);

  private:
    friend class Window;
    friend class FormHandle;
    Window* window_ = nullptr;
};

}  // namespace host
