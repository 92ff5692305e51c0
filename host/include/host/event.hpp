// The event a form's method is running for.
#pragma once

#include "host/cxx20.hpp"
#if FORMHOST_CXX20

#include <string_view>

#include "host/object.hpp"

namespace host {

enum class On : std::uint8_t {
    open,
    close,
    setFocus,
    keyPhysical,
    mouseClick,
    mouseDouble,
    pushButton,
    change,  // the person changed an entry's text (each typed character, each paste, each cut)
};
inline constexpr int kEventKinds = 8;
std::string_view eventName(On e);

class Event {
  public:
    Event(On kind, Object target) : kind_(kind), target_(target) {}

    On kind() const { return kind_; }
    // Always false: this host never delivers pre-filter events (extra runs of a form's open or
    // close handler for its objects' events). Forms written for hosts that do may still test it.
    bool isPreFilter() const { return false; }
    // The key of a keyPhysical event, one of host/keys.hpp (key::left, ...); "" for other events.
    std::string_view vchar() const { return vchar_; }
    bool isShiftKeyDown() const { return shift_; }
    bool isCtrlKeyDown() const { return ctrl_; }
    Object getTarget() const { return target_; }
    Object self() const { return self_; }  // the object whose method runs
    int x() const { return x_; }           // page coordinates of a mouse event, in twips
    int y() const { return y_; }
    // Stops the host's own action for this event. The only such action is the push of the
    // button that a click lands on. Opening, closing and focus have no default action to stop,
    // and a key that reached a keyPhysical handler gets no default handling anyway, so there
    // the call has no effect.
    void disableDefault() { defaultDisabled_ = true; }
    bool defaultDisabled() const { return defaultDisabled_; }

    Event& withKey(std::string_view vchar, bool shift, bool ctrl = false) {
        vchar_ = vchar;
        shift_ = shift;
        ctrl_ = ctrl;
        return *this;
    }
    Event& withPoint(int x, int y) {
        x_ = x;
        y_ = y;
        return *this;
    }
    void setSelf(Object s) { self_ = s; }

  private:
    On kind_;
    Object target_;
    Object self_;
    std::string_view vchar_;
    bool shift_ = false;
    bool ctrl_ = false;
    int x_ = 0, y_ = 0;
    bool defaultDisabled_ = false;
};

}  // namespace host

#endif  // FORMHOST_CXX20
